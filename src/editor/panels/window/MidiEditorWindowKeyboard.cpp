#include "editor/panels/window/MidiEditorWindow.h"
#include "midi/device/MidiDevice.h"
#include "midi/dumps/PatchDump.h"
#include "ui/app/Application.h"
#include "ui/dialogs/ToggleModeless.h"
#include "ui/widgets/Widget.h"
#include "ui_dialogs/status/StatusBar.h"

#if __has_include("editor/controls/keyboard/KeyboardDlg.h")
#include "editor/controls/keyboard/KeyboardDlg.h"
#define KV_HAS_KEYBOARD_DLG 1
#else
// Until the keyboard dialog joins the controls the window never opens one.
class KeyboardDlg {};
#endif
#if __has_include("editor/controls/patch/MidiPatchEdit.h")
#include "editor/controls/patch/MidiPatchEdit.h"
#define KV_HAS_PATCH_EDIT 1
#endif

// The constructor and the destructor live here, where the keyboard dialog's type is whole.

MidiEditorWindow::MidiEditorWindow(std::unique_ptr<MidiDevice> device)
    : MidiApp(std::move(device)), ui::Window(nullptr) {
    m_status_bar = new StatusBar(*this);
    if (const Application* app = Application::instance()) {
        setWindowIcon(app->iconName());
        setWindowTitle(app->title());
    }
    if (MidiDevice* piano = MidiApp::device())
        piano->fromRegistry();
    m_status_bar->addPane(100);
    m_status_bar->addPane(80);
    m_receive_timer.connect([this] { onReceiveTimer(); });
    setDragDropEnabled(true);
}

MidiEditorWindow::~MidiEditorWindow() {
    endBankRun();
    m_last_sysex.clear();
    m_receive_timer.stop();
    m_receive_dump.reset();
    m_keyboard_dlg.reset();
    // A placed status bar goes with the window's layout; one the derived window left out is
    // this window's to delete.
    if (m_status_bar && !m_status_bar->layoutItem())
        delete m_status_bar;
}

// The keyboard dialog hears what the window hears; a hook called on another thread reaches it
// on the main thread with a copy of the message, when the window and the dialog are still
// there.

void MidiEditorWindow::showKeyboard() {
#ifdef KV_HAS_KEYBOARD_DLG
    ui::ToggleModeless(m_keyboard_dlg, MidiApp::device(), windowId(), m_keyboard_recorder);
    if (keyboardVisible())
        requestTempo();
#endif
}

bool MidiEditorWindow::keyboardVisible() const {
#ifdef KV_HAS_KEYBOARD_DLG
    return m_keyboard_dlg && m_keyboard_dlg->isWindowVisible();
#else
    return false;
#endif
}

void MidiEditorWindow::stopKeyboard() {
#ifdef KV_HAS_KEYBOARD_DLG
    if (m_keyboard_dlg)
        m_keyboard_dlg->stop();
#endif
}

void MidiEditorWindow::keyboardCanSend(MidiOutPort& port, Patch patch, int channel,
                                       SendMethod method) {
#ifdef KV_HAS_KEYBOARD_DLG
    onMainThread([this, &port, patch, channel, method] {
        if (!m_keyboard_dlg)
            return;
        Patch asked = patch;
        int on = channel;
        m_keyboard_dlg->canSend(port, asked, on, method);
    });
#else
    (void)port, (void)patch, (void)channel, (void)method;
#endif
}

void MidiEditorWindow::keyboardSend(MidiOutPort& port, MidiMessage message) {
#ifdef KV_HAS_KEYBOARD_DLG
    onMainThread([this, &port, message] {
        if (m_keyboard_dlg)
            m_keyboard_dlg->onSend(port, message);
    });
#else
    (void)port, (void)message;
#endif
}

void MidiEditorWindow::keyboardSend(MidiOutPort& port, Patch patch, int channel) {
#ifdef KV_HAS_KEYBOARD_DLG
    onMainThread([this, &port, patch, channel] {
        if (!m_keyboard_dlg)
            return;
        int on = channel;
        m_keyboard_dlg->onSend(port, patch, on);
    });
#else
    (void)port, (void)patch, (void)channel;
#endif
}

void MidiEditorWindow::keyboardReceive(MidiInPort& port, MidiMessage message) {
#ifdef KV_HAS_KEYBOARD_DLG
    onMainThread([this, &port, message] {
        if (m_keyboard_dlg)
            m_keyboard_dlg->onReceive(port, message);
    });
#else
    (void)port, (void)message;
#endif
}

void MidiEditorWindow::keyboardReceive(MidiInPort& port, Patch patch, int channel) {
#ifdef KV_HAS_KEYBOARD_DLG
    onMainThread([this, &port, patch, channel] {
        if (!m_keyboard_dlg)
            return;
        int on = channel;
        m_keyboard_dlg->onReceive(port, patch, on);
    });
#else
    (void)port, (void)patch, (void)channel;
#endif
}

Patch MidiEditorWindow::selectorPatch(MidiPatchEdit& selector) {
#ifdef KV_HAS_PATCH_EDIT
    return selector.m_patch;
#else
    (void)selector;
    return Patch::kNone;
#endif
}

void MidiEditorWindow::setSelectorPatch(MidiPatchEdit& selector, Patch patch) {
#ifdef KV_HAS_PATCH_EDIT
    selector.setPatch(patch);
#else
    (void)selector, (void)patch;
#endif
}
