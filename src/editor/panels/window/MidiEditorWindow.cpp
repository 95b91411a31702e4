#include "editor/panels/window/MidiEditorWindow.h"

#include "core/app/CoreApp.h"
#include "core/app/ProgramArgs.h"
#include "core/text/Format.h"
#include "editor/controls/keyboard/KeyboardDlg.h"
#include "editor/panels/panel/Panel.h"
#include "midi/device/MidiDevice.h"
#include "midi/dumps/PatchDump.h"
#include "ui/app/Application.h"
#include "ui/commands/Command.h"
#include "ui/input/InputState.h"
#include "ui/input/KeyCodes.h"
#include "ui/services/SystemServices.h"
#include "ui/widgets/Widget.h"
#include "ui/windows/WindowHandlerScope.h"
#include "ui_dialogs/geometry/WindowGeometry.h"
#include "ui_dialogs/messages/MessageBoxes.h"
#include "ui_dialogs/status/StatusBar.h"

#include <algorithm>

namespace {

constexpr const char* kShowKeyboard = "ShowKeyboard";
constexpr int kIdleMs = 250;

} // namespace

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
    // The read it starts waits for the piano: as a handler of the window, which it needs.
    m_receive_timer.connect([this] {
        ui::WindowHandlerScope scope(*this);
        onReceiveTimer();
    });
    // A window dismissed without a close request (its native window went) is deleted later,
    // when its derived parts go first: a bank receive ends before that.
    m_endRunAtCleanup = cleanupSignal.connect([this] { endBankRun(); });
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

void MidiEditorWindow::onInitWindow() {
    ui::Window::onInitWindow();
    PersistWindowPos(*this, "MainWindow");
    MidiDevice* piano = MidiApp::device();
    if (piano) {
        connect(piano->connectionChanged,
                [this](bool connected, bool first) { onConnect(connected, first); });
        connect(piano->runReleased, [this] { onRunReleased(); });
        m_status_bar->setText(0, piano->connectionStatus());
        if (piano->hasPorts())
            piano->deviceConnect();
    }
    const CoreApp* core = CoreApp::instance();
    if (core && core->readProfileInt({}, kShowKeyboard, 0) != 0) {
        showKeyboard();
        activateWindow();
    }
    startIdle(kIdleMs);
}

void MidiEditorWindow::onConnect(bool connected, bool first) {
    MidiDevice* piano = MidiApp::device();
    if (!piano)
        return;
    m_status_bar->setText(0, piano->connectionStatus());
    // The pump may run anything queued, this window's end included.
    const std::weak_ptr<char> alive = m_alive.watch();
    Application::repeatProcessEvents(1, true);
    if (alive.expired() || !connected)
        return;
    m_connecting = true;
    onConnecting(first);
    if (alive.expired())
        return;
    if (first) {
        const std::string file = AppShellFilename();
        if (!file.empty()) {
            const bool opened = openFile(file);
            if (alive.expired())
                return;
            if (opened) {
                m_connecting = false;
                return;
            }
        }
    }
    onConnected(first);
    if (!alive.expired())
        m_connecting = false;
}

void MidiEditorWindow::onConnected(bool /*first*/) {
    const std::weak_ptr<char> alive = m_alive.watch();
    MidiChangeMode();
    if (!alive.expired())
        MidiReceive();
}

bool MidiEditorWindow::onCloseWindow() {
    // A bank receive's worker sends through this window's hooks and uses the device that the
    // close disconnects: it ends first.
    endBankRun();
    if (MidiDevice* piano = MidiApp::device()) {
        piano->deviceDisconnect();
        piano->toRegistry();
    }
    if (CoreApp* core = CoreApp::instance())
        core->writeProfileInt({}, kShowKeyboard, keyboardVisible() ? 1 : 0);
    return true;
}

void MidiEditorWindow::runPosted(const std::function<void()>& work) {
    // The work may wait for the piano (the connection's probe, a read of the edit buffer) while
    // the loop runs: this window and its device stay until it has returned, and a quit or the
    // close button waits for it.
    ui::WindowHandlerScope scope(*this);
    work();
}

void MidiEditorWindow::onIdle() {
    if (!m_keyboard_command)
        return;
    // Emits the command's changed signal only when the state differs.
    m_keyboard_command->setChecked(keyboardVisible());
}

int MidiEditorWindow::nextPanel(bool backwards) {
    const int count = static_cast<int>(m_panels.size());
    if (count == 0)
        return -1;
    int next = 0;
    for (int k = 0; k < count; ++k) {
        if (m_panels[static_cast<size_t>(k)]->hasFocus()) {
            next = (k + (backwards ? count - 1 : 1)) % count;
            break;
        }
    }
    m_panels[static_cast<size_t>(next)]->setFocus(0);
    return next;
}

Panel* MidiEditorWindow::activePanel() const {
    for (Panel* panel : m_panels)
        if (panel->hasFocus())
            return panel;
    return nullptr;
}

void MidiEditorWindow::onKeyDown(const KeyEvent& event) {
    const ui::KeyboardState keys;
    if (keys.ctrl() && (event.key == ui::Key_Tab || event.key == ui::Key_Backtab)) {
        nextPanel(event.key == ui::Key_Backtab || keys.shift());
        event.handled = true;
        return;
    }
    if (keys.none()) {
        // A copy: a panel's key may open or close panel dialogs, which register and unregister.
        const std::vector<IPanel*> registered = panels();
        for (IPanel* panel : registered) {
            const auto& now = panels();
            if (std::find(now.begin(), now.end(), panel) == now.end())
                continue;
            if (auto* abstract = dynamic_cast<AbstractPanel*>(panel))
                abstract->onKey(event.key);
        }
    }
    ui::Window::onKeyDown(event);
}

void MidiEditorWindow::copySysexToClipboard() const {
    MidiDevice* piano = MidiApp::device();
    // The message sent last before the check, which sends messages of its own.
    const std::string text = m_last_sysex;
    // The check waits for the piano, which may end this window.
    const std::weak_ptr<char> alive = m_alive.watch();
    if (!piano || !piano->verifyConnection() || alive.expired())
        return;
    if (text.empty()) {
        ui::info(qv::sprintf("Nothing to copy\n\nNo parameter change has been sent to the %s "
                             "yet: its message is what this copies.",
                             piano->modelName()));
        return;
    }
    CopyToClipboard(text);
}

bool MidiEditorWindow::askToSwitch(int mode) {
    MidiDevice* piano = MidiApp::device();
    if (!piano)
        return false;
    const std::weak_ptr<char> alive = m_alive.watch();
    const bool ok =
        ui::okCancel(qv::sprintf("Do you want to switch to %s mode?", piano->printMode(mode)));
    if (ok && !alive.expired())
        MidiChangeMode();
    return ok;
}

bool MidiEditorWindow::onMainThread(const std::function<void()>& fn) {
    CoreApp* core = CoreApp::instance();
    if (!core || core->isMainThread()) {
        fn();
        return true;
    }
    core->post(m_alive.guard(fn));
    return false;
}
