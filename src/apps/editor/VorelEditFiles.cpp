#include "apps/editor/VorelEdit.h"

#include "core/files/Files.h"
#include "core/files/WriteProbe.h"
#include "core/text/StringUtils.h"
#include "device_kv/SoundDump.h"
#include "device_kv/Vorel.h"
#include "editor/controls/menus/BankMenu.h"
#include "editor/controls/patch/MidiPatchEdit.h"
#include "editor/panels/panel/Panel.h"
#include "midi/banks/BankSet.h"
#include "midi/device/MidiDevice.h"
#include "midi/services/Prompts.h"
#include "ui/input/WaitCursor.h"
#include "ui/services/Pointer.h"
#include "ui_dialogs/messages/MessageBoxes.h"

int VorelEdit::soundOpen() {
    const std::weak_ptr<char> alive = m_windowAlive;
    const std::string path = PromptFileOpen(vx<char>::join(m_filters, "|"), "Open File", {});
    if (alive.expired() || path.empty())
        return 0;
    return openFile(path) ? 1 : 0;
}

bool VorelEdit::openFile(const std::string& path) {
    const std::weak_ptr<char> alive = m_windowAlive;
    const bool opened = MidiEditorWindow::openFile(path);
    if (opened && !alive.expired())
        addToMru(path);
    return opened;
}

bool VorelEdit::soundSave() {
    const DocTemplate* kind = findDocTemplate(0);
    if (kind == nullptr || !m_receive_dump)
        return false;
    const std::weak_ptr<char> alive = m_windowAlive;
    const std::string path =
        PromptFileSave(kind->buildFilter(), "Save File", ValidFilename(soundName()), {});
    if (alive.expired() || path.empty())
        return false;
    bool received = false;
    {
        const WaitCursor wait;
        received = m_receive_dump->fromEditBuffer(false);
    }
    if (alive.expired())
        return false;
    if (!received) {
        // The receive's reason: a silent piano and a sound that arrived damaged call for
        // different mends.
        ui::error(WithReason("Could not receive data to save", m_receive_dump->lastError()));
        return false;
    }
    // The failed write's own reason: a full disk passes any check of the folder made before.
    std::string reason;
    if (!m_receive_dump->toFile(path, &reason)) {
        ui::error(WithReason("Could not write the file\n\n" + path, reason));
        return false;
    }
    addToMru(path);
    return true;
}

bool VorelEdit::soundStoreToPatch(Patch patch) {
    MidiDevice* dev = MidiApp::device();
    // Without the selector and the name field the sound's place and name are unknown.
    if (dev == nullptr || !m_receive_dump || patchEdit() == nullptr ||
        panel(0)->itemFromId("live_name", int(ItemType::String), 0) == nullptr)
        return false;
    // The waits for the piano let the event loop run, which may end this window.
    const std::weak_ptr<char> alive = m_windowAlive;
    std::string failure;
    {
        const WaitCursor wait;
        if (!m_receive_dump->fromEditBuffer(false))
            failure = "Could not receive the sound to store";
        else if (alive.expired())
            return false;
        else if (!m_receive_dump->toPatch(patch))
            failure = "Could not send the sound to " + dev->printPatch(patch);
        else if (alive.expired())
            return false;
        else {
            dev->storePatchName(patch, m_receive_dump->fullName());
            dev->storePatch(patch);
        }
    }
    if (alive.expired())
        return false;
    if (!failure.empty()) {
        ui::error(failure);
        return false;
    }
    return true;
}

bool VorelEdit::pianoAnswers() {
    MidiDevice* dev = MidiApp::device();
    // The check waits for the piano, which may end this window.
    const std::weak_ptr<char> alive = m_windowAlive;
    return dev != nullptr && dev->verifyConnection() && !alive.expired();
}

void VorelEdit::soundStoreTo() {
    if (pianoAnswers())
        storeToChosenPatch();
}

void VorelEdit::storeToChosenPatch() {
    MidiDevice* dev = MidiApp::device();
    if (dev == nullptr)
        return;
    const ui::Point at = GetMousePos();
    const BankSet banks(dev, "SOUNDS_ALL");
    // The menu runs a loop of its own, which may end this window.
    const std::weak_ptr<char> alive = m_windowAlive;
    Patch chosen = BankMenu::getPatch(*this, at, dev, banks, selectedPatch(), false, {}, nullptr);
    if (alive.expired() || chosen == Patch::kNone)
        return;
    if (!soundStoreToPatch(chosen) || alive.expired())
        return;
    // The send turns its patch into the piano's own numbering; the selector keeps the chosen one.
    Patch sent = chosen;
    int channel = -1;
    dev->MidiOut.sendPatch(sent, channel, SendMethod::Quiet);
    if (MidiPatchEdit* selector = patchEdit())
        selector->setPatch(chosen);
}

void VorelEdit::soundStore() {
    if (!pianoAnswers())
        return;
    MidiPatchEdit* selector = patchEdit();
    if (selector == nullptr)
        return;
    const Patch patch = selector->patch();
    if (patch == Patch::kNone)
        storeToChosenPatch();
    else
        soundStoreToPatch(patch);
}

void VorelEdit::soundReceive() {
    if (pianoAnswers())
        MidiReceive();
}

void VorelEdit::readSoundNames() {
    if (pianoAnswers())
        receiveBanks("Read Sound Names", BankSet(MidiApp::device(), "SOUNDS_ALL"), false);
}

void VorelEdit::soundInit() {
    if (Vorel* kv = piano())
        kv->initSound();
    MidiReceive();
}

void VorelEdit::onBanksReceived() {
    if (MidiPatchEdit* selector = patchEdit())
        selector->changePatch(Patch(kFirstSound), SendMethod::Normal);
}
