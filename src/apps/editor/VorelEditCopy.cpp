/*
 * Copies one part of the sound in the piano's edit buffer into the window's buffers and pastes it
 * into the sound that is there later. Both directions first receive the whole sound into a local
 * dump; a paste then replaces the part, sends the whole sound back and reads it into the panels.
 * The public methods pair a part with its buffers, which partBuffers finds by copy command id.
 * Receiving, sending and the menu may each end the window, so a liveness check follows them before
 * a member is used.
 */
#include "apps/editor/VorelEdit.h"

#include "core/app/Sleep.h"
#include "core/xml/XmlElement.h"
#include "device_kv/SoundDump.h"
#include "editor/panels/panel/Panel.h"
#include "midi/device/MidiDevice.h"
#include "ui/commands/Command.h"
#include "ui/commands/Menu.h"
#include "ui_dialogs/messages/MessageBoxes.h"

#include <optional>

namespace {

// In section order, so that the index found in onPanelMenu is the one SectionPart and partBuffers
// take.
const char* const kPartSections[] = {"Sound:Piano", "Sound:E.Piano", "Sound:Sub"};

// The section name a panel was loaded from; empty for another panel.
std::string SectionName(const IPanel* panel) {
    // The cast gives null for a null panel as well as for another kind of panel, so both end in
    // the empty name.
    const auto* loaded = dynamic_cast<const AbstractPanel*>(panel);
    if (loaded == nullptr || loaded->sectionElement() == nullptr)
        return {};
    return loaded->sectionElement()->attribute("name");
}

} // namespace

std::span<Buffer> VorelEdit::partBuffers(int copyCommand) {
    // Common, the four Zones, then two per section.
    switch (copyCommand) {
    case 14:
        return std::span(m_copyBuffers).subspan(0, 1);
    case 15:
        return std::span(m_copyBuffers).subspan(1, 4);
    default:
        // Command 18 gives 5 + 2 * 1 = 7, so buffers 7 and 8; 19 takes 9 and 10, the last of the
        // 11. Only 17 to 19 may come here: a smaller id would wrap around in the unsigned cast.
        return std::span(m_copyBuffers).subspan(5 + 2 * size_t(copyCommand - 17), 2);
    }
}

bool VorelEdit::copyPart(const SoundPart& part, std::span<Buffer> buffers) {
    MidiDevice* dev = MidiApp::device();
    // The waits for the piano let the event loop run, which may end this window.
    const std::weak_ptr<char> alive = m_windowAlive;
    if (dev == nullptr || !dev->verifyConnection() || alive.expired())
        return false;
    Sound_Dump sound(dev);
    const bool received = sound.fromEditBuffer(false);
    if (alive.expired())
        return false;
    if (!received || !CopyPart(sound, part, buffers)) {
        ui::error("Could not receive the whole sound: nothing was copied");
        return false;
    }
    // Reached only after a complete copy; a later copy that fails leaves the command as it is.
    enableCommand(part.pasteCommand, true);
    return true;
}

bool VorelEdit::pastePart(const SoundPart& part, std::span<const Buffer> buffers) {
    MidiDevice* dev = MidiApp::device();
    if (dev == nullptr)
        return false;
    const std::weak_ptr<char> alive = m_windowAlive;
    // Read afresh at the paste, so that the parts not pasted keep what the edit buffer holds now.
    Sound_Dump sound(dev);
    const bool received = sound.fromEditBuffer(false);
    if (alive.expired())
        return false;
    // Only a complete sound may go back: a part of one would leave the edit buffer half made.
    if (!received || !PastePart(sound, part, buffers)) {
        ui::error("Could not receive the whole sound: nothing was pasted");
        return false;
    }
    const bool sent = sound.toEditBuffer();
    if (alive.expired())
        return false;
    if (!sent) {
        ui::error("Could not send the sound to the edit buffer");
        return false;
    }
    SleepMs(m_pasteWait);
    MidiReceive();
    return true;
}

bool VorelEdit::copyCommon() {
    return copyPart(CommonPart(), partBuffers(14));
}

bool VorelEdit::copyZones() {
    return copyPart(ZonesPart(), partBuffers(15));
}

bool VorelEdit::copySection(int index) {
    return copyPart(SectionPart(index), partBuffers(17 + index));
}

bool VorelEdit::pasteCommon() {
    return pastePart(CommonPart(), partBuffers(14));
}

bool VorelEdit::pasteZones() {
    return pastePart(ZonesPart(), partBuffers(15));
}

bool VorelEdit::pasteSection(int index) {
    return pastePart(SectionPart(index), partBuffers(17 + index));
}

void VorelEdit::showPartMenu(bool common, int section) {
    ui::Menu menu;
    ui::Command* copy = menu.addCommand("Copy");
    ui::Command* paste = menu.addCommand("Paste");
    // The first buffer speaks for the whole part. Section 2 looks at command 19, so at buffer 9;
    // for Common the section number is ignored.
    paste->setEnabled(!partBuffers(common ? 14 : 17 + section).front().empty());
    const std::weak_ptr<char> alive = m_windowAlive;
    const ui::Command* chosen = menu.exec(std::nullopt);
    if (alive.expired() || chosen == nullptr)
        return;
    if (chosen == copy) {
        if (common)
            copyCommon();
        else
            copySection(section);
    } else if (chosen == paste) {
        if (common)
            pasteCommon();
        else
            pasteSection(section);
    }
}

void VorelEdit::onPanelMenu(IPanel* panel) {
    const std::string name = SectionName(panel);
    if (name == "Sound:Common") {
        showPartMenu(true, 0);
        return;
    }
    // The window may have ended in the menu, so afterwards the loop uses only the local name and
    // the constants. The three names differ, so at most one menu opens.
    for (int s = 0; s < 3; ++s)
        if (name == kPartSections[s])
            showPartMenu(false, s);
}
