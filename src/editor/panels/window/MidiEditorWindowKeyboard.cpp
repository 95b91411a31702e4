/*
 * Passes the window's MIDI traffic on to a keyboard dialog that may or may not exist, and shows,
 * queries and stops that dialog. The forwarding methods hand a lambda to onMainThread and test
 * m_keyboard_dlg inside it, since the dialog can go between the hook's call and the lambda's run.
 * Messages and patches travel by value but ports by reference, so a port must outlive the call.
 */
#include "editor/controls/keyboard/KeyboardDlg.h"
#include "editor/panels/window/MidiEditorWindow.h"
#include "midi/device/MidiDevice.h"
#include "ui/dialogs/ToggleModeless.h"

// The keyboard dialog hears what the window hears; a hook called on another thread reaches it
// on the main thread with a copy of the message, when the window and the dialog are still
// there.

void MidiEditorWindow::showKeyboard() {
    ui::ToggleModeless(m_keyboard_dlg, MidiApp::device(), windowId(), m_keyboard_recorder);
    // The toggle may just as well have closed the dialog, so the tempo is asked for only when it
    // ended up visible.
    if (keyboardVisible())
        requestTempo();
}

bool MidiEditorWindow::keyboardVisible() const {
    return m_keyboard_dlg && m_keyboard_dlg->isWindowVisible();
}

void MidiEditorWindow::stopKeyboard() {
    if (m_keyboard_dlg)
        m_keyboard_dlg->stop();
}

void MidiEditorWindow::keyboardCanSend(MidiOutPort& port, Patch patch, int channel,
                                       SendMethod method) {
    onMainThread([this, &port, patch, channel, method] {
        if (!m_keyboard_dlg)
            return;
        // Captures of a non-mutable lambda are const, so the dialog gets writable locals; what it
        // changes in them ends here and does not reach the sender.
        Patch asked = patch;
        int on = channel;
        m_keyboard_dlg->canSend(port, asked, on, method);
    });
}

void MidiEditorWindow::keyboardSend(MidiOutPort& port, MidiMessage message) {
    onMainThread([this, &port, message] {
        if (m_keyboard_dlg)
            m_keyboard_dlg->onSend(port, message);
    });
}

void MidiEditorWindow::keyboardSend(MidiOutPort& port, Patch patch, int channel) {
    onMainThread([this, &port, patch, channel] {
        if (!m_keyboard_dlg)
            return;
        int on = channel;
        m_keyboard_dlg->onSend(port, patch, on);
    });
}

void MidiEditorWindow::keyboardReceive(MidiInPort& port, MidiMessage message) {
    onMainThread([this, &port, message] {
        if (m_keyboard_dlg)
            m_keyboard_dlg->onReceive(port, message);
    });
}

void MidiEditorWindow::keyboardReceive(MidiInPort& port, Patch patch, int channel) {
    onMainThread([this, &port, patch, channel] {
        if (!m_keyboard_dlg)
            return;
        int on = channel;
        m_keyboard_dlg->onReceive(port, patch, on);
    });
}
