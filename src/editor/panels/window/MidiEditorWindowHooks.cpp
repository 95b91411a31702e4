#include "editor/panels/window/MidiEditorWindow.h"
#include "midi/device/MidiDevice.h"
#include "midi/messages/Sysex.h"
#include "ui_dialogs/status/RichText.h"
#include "ui_dialogs/status/StatusBar.h"

#include <algorithm>

// The send hooks run on the sending thread: the bank receive's worker sends from its own. What
// they change of the window, the keyboard dialog or the panels happens on the main thread, from
// copies of the message, while the window lives.

bool MidiEditorWindow::canSend(MidiOutPort& /*port*/, MidiMessage& /*message*/,
                               SendMethod /*method*/) {
    return true;
}

bool MidiEditorWindow::canSend(MidiOutPort& /*port*/, Sysex& /*message*/, SendMethod /*method*/) {
    return true;
}

bool MidiEditorWindow::canSend(MidiOutPort& port, Patch& patch, int& channel, SendMethod method) {
    keyboardCanSend(port, patch, channel, method);
    return true;
}

void MidiEditorWindow::onSend(MidiOutPort& port, MidiMessage message) {
    keyboardSend(port, message);
    MidiApp::onSend(port, message);
}

void MidiEditorWindow::onSend(MidiOutPort& port, const Sysex& message) {
    MidiDevice* piano = MidiApp::device();
    if (piano && &port == &piano->MidiOut)
        onMainThread([this, message] { showSentSysex(message); });
    MidiApp::onSend(port, message);
}

void MidiEditorWindow::onSend(MidiOutPort& port, Patch patch, int& channel) {
    keyboardSend(port, patch, channel);
    MidiApp::onSend(port, patch, channel);
}

void MidiEditorWindow::onReceive(MidiInPort& port, MidiMessage message) {
    keyboardReceive(port, message);
    MidiApp::onReceive(port, message);
}

void MidiEditorWindow::onReceive(MidiInPort& port, const Sysex& message) {
    MidiApp::onReceive(port, message);
}

void MidiEditorWindow::onReceive(MidiInPort& port, Patch patch, int& channel) {
    keyboardReceive(port, patch, channel);
    MidiApp::onReceive(port, patch, channel);
}

void MidiEditorWindow::showSentSysex(const Sysex& message) {
    const SysexColorText runs = message.printColored();
    if (runs.empty())
        return;
    RichText text;
    for (const SysexColorRun& run : runs) {
        const uint32_t rgb = run.color;
        text.addColorText(run.text, [rgb] {
            return Color::fromRgb(int(rgb >> 16 & 0xFF), int(rgb >> 8 & 0xFF), int(rgb & 0xFF));
        });
    }
    if (text.blocks.empty() || std::all_of(text.blocks.begin(), text.blocks.end(),
                                           [](const RichText::Block& b) { return b.text.empty(); }))
        return;
    m_last_sysex = message.toString();
    m_status_bar->setText(1, text);
}
