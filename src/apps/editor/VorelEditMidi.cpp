/*
 * Brings the piano's state into the window and sends section voice choices out. MidiReceive reads
 * the whole sound and passes each message to the same Sysex hook that takes single ones, then
 * updates the section selectors. Controllers lead to a delayed read or to single parameter
 * requests, and onValueChanged turns a selector's choice into parameter changes. The panel hooks
 * keep the two zone panel pointers, which are null while no such panel is loaded.
 */
#include "apps/editor/VorelEdit.h"

#include "apps/editor/ControllerRequests.h"
#include "core/xml/XmlElement.h"
#include "device_kv/Vorel.h"
#include "editor/controls/edit/MidiEdit.h"
#include "editor/controls/params/CommonInfo.h"
#include "editor/panels/panel/AbstractPanel.h"
#include "midi/device/MidiDevice.h"
#include "midi/dumps/PatchDump.h"
#include "midi/messages/MidiParam.h"
#include "ui/input/WaitCursor.h"

namespace {

constexpr uint32_t kZonesChoice = 0x460012; // 0 the plain Zones panel, 1 the advanced one
constexpr int kControllerRereadMs = 250;
// Same order as m_sectionSelectors and m_sectionVoices, which share one index; onValueChanged
// relies on there being no more than three section voices.
const char* const kSelectorIds[] = {"piano_select", "epiano_select", "sub_select"};

std::string LoadedSection(const AbstractPanel* panel) {
    if (panel == nullptr || panel->sectionElement() == nullptr)
        return {};
    return panel->sectionElement()->attribute("name");
}

void ShowPanel(AbstractPanel* panel, bool visible) {
    if (panel == nullptr)
        return;
    panel->setVisible(visible);
    panel->parent()->updateLayout();
}

} // namespace

void VorelEdit::MidiReceive() {
    MidiDevice* dev = MidiApp::device();
    // Without a connected model the read ends silently, so callers need no check of their own.
    if (dev == nullptr || dev->m_connectedModel.empty() || !m_receive_dump)
        return;
    const WaitCursor wait;
    // The wait for the piano lets the event loop run, which may end this window.
    const std::weak_ptr<char> alive = m_windowAlive;
    if (!m_receive_dump->receiveFrom(editBuffer()) || alive.expired())
        return;
    // A copy: the hooks below may start another read into the window's dump.
    const BulkDump sound = *m_receive_dump;
    for (const Sysex& message : sound) {
        // Called directly, so that the panels and the zones choice react as they do to a message
        // that arrives by itself.
        onReceive(dev->MidiIn, message);
        if (alive.expired())
            return;
        for (size_t s = 0; s < m_sectionVoices.size(); ++s) {
            if (m_sectionSelectors[s] == nullptr)
                continue;
            if (const std::optional<int> shown = m_sectionVoices[s].shownFor(message))
                m_sectionSelectors[s]->setData(*shown);
        }
    }
}

void VorelEdit::onReceive(MidiInPort& port, MidiMessage message) {
    MidiDevice* dev = MidiApp::device();
    // The mask drops the channel: 0xB3 & 0xF0 is 0xB0, a control change. Controllers on a channel
    // other than the device's still go on to the base class.
    const bool controller = (message.status() & 0xF0) == 0xB0;
    if (dev != nullptr && controller && message.channel() == dev->rcvChannel()) {
        const int number = message.data1();
        if (ControllerRereadsSound(number))
            initiateMidiReceive(kControllerRereadMs);
        for (uint32_t address : ControllerRequests(number))
            dev->paramRequest(MidiParam(address, 1, false));
    }
    MidiEditorWindow::onReceive(port, message);
}

void VorelEdit::onReceive(MidiInPort& port, const Sysex& message) {
    const int zones = message.getParameterData(MidiParam(kZonesChoice, 1, false));
    // -1 means that the message does not carry the zones choice, and both panels stay as they are.
    // 0 shows the plain panel and hides the advanced one, 1 does the reverse, and another value
    // hides both.
    if (zones != -1) {
        ShowPanel(m_zones, zones == 0);
        ShowPanel(m_zonesAdv, zones == 1);
    }
    MidiEditorWindow::onReceive(port, message);
}

void VorelEdit::onReceive(MidiInPort& port, Patch patch, int& channel) {
    const Patch sound = Vorel::encodePatch(patch);
    // Only a sound of the user bank is selected, but the base class gets the encoded patch in
    // either case.
    if (sound.bank() == Vorel::USER_BANK)
        selectPatch(sound);
    MidiEditorWindow::onReceive(port, sound, channel);
}

void VorelEdit::onValueChanged(IMidiCtrl* ctrl, int value, int /*flags*/) {
    MidiDevice* dev = MidiApp::device();
    if (ctrl == nullptr || ctrl->gInfo() == nullptr || dev == nullptr)
        return;
    const std::string& id = ctrl->gInfo()->id;
    if (id == "live_select") {
        if (Patch(uint32_t(value)).bank() == Vorel::USER_BANK)
            initiateMidiReceive(0);
        return;
    }
    for (size_t s = 0; s < m_sectionVoices.size(); ++s) {
        if (id != kSelectorIds[s] || m_sectionSelectors[s] == nullptr)
            continue;
        // The choice is taken from the selector itself, not from the value argument, and may need
        // several parameters, sent one by one.
        for (const SectionVoices::Change& change :
             m_sectionVoices[s].changesFor(m_sectionSelectors[s]->getData()))
            dev->paramChange(MidiParam(change.address, 1, false), change.value, SendMethod::Normal);
    }
}

// Reads on later connections too, since the edit buffer may have changed while the piano was away.
void VorelEdit::onConnected(bool /*first*/) {
    MidiReceive();
}

void VorelEdit::onPanelLoad(AbstractPanel* panel) {
    const std::string name = LoadedSection(panel);
    if (name == "Sound:Zones")
        m_zones = panel;
    else if (name == "Sound:ZonesAdv")
        m_zonesAdv = panel;
}

void VorelEdit::onPanelUnload(AbstractPanel* panel) {
    // Without the reset, the next zones choice would call into a panel that has been unloaded.
    if (panel != nullptr && panel == m_zones)
        m_zones = nullptr;
    if (panel != nullptr && panel == m_zonesAdv)
        m_zonesAdv = nullptr;
}

void VorelEdit::onPanelClose(AbstractPanel* panel) {
    // Other panels close without a store; toggleSystemSettings and onCloseWindow rely on this hook
    // to keep the settings.
    if (LoadedSection(panel) != "System:Settings")
        return;
    if (MidiDevice* dev = MidiApp::device())
        dev->storeGlobal();
}
