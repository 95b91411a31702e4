#include "ui/dialogs/Dialog.h"

#include "ui/app/AppOperations.h"
#include "ui/app/Application.h"
#include "ui/dialogs/SystemDialogRun.h"
#include "ui/input/KeyCodes.h"
#include "ui/windows/CurrentWindow.h"

#include <memory>
#include <stdexcept>
#include <utility>

namespace ui {
namespace {

// The private part's timers need the application's queue: check first. A dialog without a
// parent belongs to the current main window.
std::unique_ptr<WindowPrivate> NewDialogPrivate(WindowId__* parent, AcrylicStyle style) {
    if (Application::instance() == nullptr)
        throw std::logic_error("a dialog needs an Application");
    return std::make_unique<DialogPrivate>(parent != nullptr ? parent : GetCurrentMainWindowId(),
                                           style);
}

} // namespace

DialogPrivate::DialogPrivate(WindowId__* parentId, AcrylicStyle style)
    : WindowPrivate(DialogWindow, parentId, style) {}

DialogPrivate::~DialogPrivate() = default;

Dialog::Dialog(std::string_view title, WindowId__* parent, AcrylicStyle style)
    : Window(NewDialogPrivate(parent, style)) {
    setWindowTitle(title);
}

Dialog::~Dialog() {
    m_callback = nullptr;
    if (priv().modal || priv().sheet)
        leaveModalState(ModalCancel);
}

void Dialog::onKeyDown(const KeyEvent& event) {
    Window::onKeyDown(event);
    if (event.handled)
        return;
    const DialogPrivate& d = priv();
    if ((event.key == Key_Return || event.key == Key_Enter) && d.initialised &&
        (d.modal || d.sheet)) {
        event.handled = true;
        endDialog(ModalOk);
    } else if (event.key == Key_Escape && d.initialised) {
        event.handled = true;
        endDialog(ModalCancel);
    }
}

namespace {

// Resets a piece of the dialog's private state when the frame that set it goes, however it is
// left (an exception among the ways). The dialog may be gone by then (deleted inside a loop the
// frame ran); then there is nothing to reset.
class DialogFrame {
public:
    DialogFrame(Dialog& dialog, void (*reset)(DialogPrivate&))
        : m_dialog(dialog), m_alive(dialog.lifeToken()), m_reset(reset) {}
    ~DialogFrame() {
        if (!m_alive.expired())
            m_reset(m_dialog.priv());
    }
    DialogFrame(const DialogFrame&) = delete;
    DialogFrame& operator=(const DialogFrame&) = delete;

private:
    Dialog& m_dialog;
    std::weak_ptr<char> m_alive;
    void (*m_reset)(DialogPrivate&);
};

} // namespace

int Dialog::doModal() {
    Application* app = Application::instance();
    DialogPrivate& d = priv();
    app->closeSplash();
    startRun();
    d.modal = true;
    app->pushDialog(windowId());
    blockParent(true);
    // The loop keeps its state here: the dialog may be deleted inside the loop (an auto-delete
    // one is, once dismissed). Set before the show, which may already end the dialog.
    bool running = true;
    int result = 0;
    d.running = true;
    d.finishRun = [&running, &result](int value) {
        running = false;
        result = value;
    };
    // However the run is left, nothing points into this frame afterwards: a loop that ends
    // before the dialog did (a test platform gives up after a while), and an exception from
    // work run inside the loop, leave the dialog running for a later end.
    const DialogFrame frame(*this, [](DialogPrivate& d) { d.finishRun = nullptr; });
    d.backend->setDialogMode(DialogMode::Modal);
    centerToParent();
    showWindow(true);
    // The platform's loop waits for events and keeps polling the queue, so posted work and
    // timers run inside it without the loop spinning.
    AppRunModal([&running] { return running; });
    return result;
}

void Dialog::beginModal(std::function<void(int)> callback) {
    Application* app = Application::instance();
    app->closeSplash();
    startRun();
    m_callback = std::move(callback);
    app->pushDialog(windowId());
    blockParent(true);
    priv().sheet = true;
    priv().backend->setDialogMode(DialogMode::Sheet);
    showWindow(true);
}

void Dialog::showModeless() {
    startRun();
    m_callback = nullptr;
    // A dialog with a persistence key has restored its own position.
    if (persistKey().empty())
        centerToParent();
    priv().backend->setDialogMode(DialogMode::Floating);
    showWindow(true);
}

void Dialog::endDialog(int result) {
    if (priv().deciding || priv().answered)
        return;
    const std::weak_ptr<char> alive = lifeToken();
    bool accepted = false;
    {
        // The done decides for as long as it runs: one that throws decides nothing any more,
        // and the dialog is asked again (a second Escape, a quit).
        priv().deciding = true;
        const DialogFrame deciding(*this, [](DialogPrivate& d) { d.deciding = false; });
        accepted = done(result);
    }
    if (alive.expired())
        return;
    if (accepted)
        finish(result);
    else if (Application* app = Application::instance())
        app->dialogs().refused(windowId());
}

void Dialog::cancel() {
    if (!isDismissed() && !priv().answered)
        finish(ModalCancel);
}

void Dialog::startRun() {
    priv().answered = false;
}

void Dialog::onNativeDestroyed() {
    cancel();
}

void Dialog::finish(int result) {
    if (std::exchange(priv().answered, true))
        return;
    // The callback may delete the dialog; then nothing more is done with it.
    const std::function<void()> end = guard([this, result] { endModal(result); });
    if (m_callback) {
        const std::function<void(int)> callback = m_callback;
        callback(result);
    }
    end();
}

void Dialog::endModal(int result) {
    DialogPrivate& d = priv();
    if (d.modal || d.sheet)
        leaveModalState(result);
    else
        d.backend->setVisible(false);
    dismissWindow();
    if (Window* parent = getWindow(d.parent))
        parent->activateWindow();
}

void Dialog::blockParent(bool block) {
    if (Window* parent = getWindow(priv().parent))
        parent->priv().inputBlocked = block;
}

void Dialog::leaveModalState(int result) {
    DialogPrivate& d = priv();
    d.running = false;
    d.result = result;
    blockParent(false);
    d.backend->setVisible(false);
    d.modal = false;
    d.sheet = false;
    d.backend->setDialogMode(DialogMode::None);
    if (Application* app = Application::instance())
        app->dialogs().leave(windowId());
    if (d.finishRun)
        std::exchange(d.finishRun, nullptr)(result);
}

Window* getWindow(WindowId__* id) {
    if (id == nullptr)
        return nullptr;
    for (Window* window : AppWindows())
        if (window->windowId() == id)
            return window;
    return nullptr;
}

WindowId__* WindowRunsOver(WindowId__* id) {
    if (const Window* window = getWindow(id))
        return window->parentWindowId();
    return SystemDialogOwner(id);
}

bool HasDialogOver(WindowId__* window) {
    const Application* app = Application::instance();
    if (app == nullptr || window == nullptr)
        return false;
    // Each step of a chain after the first goes to another open window, so none is longer than
    // their count and one.
    const size_t longest = AppWindows().size() + 1;
    for (WindowId__* running : app->dialogs().running()) {
        WindowId__* over = WindowRunsOver(running);
        for (size_t step = 0; over != nullptr && step < longest; ++step) {
            if (over == window)
                return true;
            over = WindowRunsOver(over);
        }
    }
    return false;
}

} // namespace ui
