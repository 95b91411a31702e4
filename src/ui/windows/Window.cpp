/*
 * Carries a top-level window through its life: native creation, first show, close request,
 * dismissal and deletion. State sits in WindowPrivate, and native work goes to its backend. Each
 * constructor ends in init, and the first show runs onInitWindow before the backend is made
 * visible. Close requests reach Window_onClose, which asks the window and then dismisses it or
 * ends a dialog. Dismissal takes the window off the lists without freeing it; an auto-delete
 * window is freed later by deleteWhenIdle, once no handler of it runs.
 */
#include "ui/windows/Window.h"

#include "core/app/CoreApp.h"
#include "core/files/Files.h"
#include "core/files/ResourceFiles.h"
#include "ui/app/Application.h"
#include "ui/app/ApplicationPrivate.h"
#include "ui/dialogs/Dialog.h"
#include "ui/platform/Platform.h"
#include "ui/widgets/NWidgetGlue.h"
#include "ui/windows/WindowHandlerScope.h"
#include "ui/windows/WindowPrivate.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace ui {
namespace {

// Removes w from the list; true when it was there.
bool Remove(std::vector<Window*>& list, Window* w) {
    // Erases the first match only and keeps the order of the rest. cleanupWindow relies on the
    // result to tell a first removal from a repeated one.
    const auto it = std::find(list.begin(), list.end(), w);
    if (it == list.end())
        return false;
    list.erase(it);
    return true;
}

Application& RequireApplication() {
    Application* app = Application::instance();
    if (app == nullptr)
        throw std::logic_error("a window needs an Application");
    return *app;
}

// The milliseconds from b to a.
double MillisecondsBetween(std::chrono::steady_clock::time_point a,
                           std::chrono::steady_clock::time_point b) {
    // Fractions of a millisecond survive: 49,600,000 ns gives about 49.6, which still counts as
    // under the 50 in showWindow.
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(a - b).count();
    return static_cast<double>(ns) / 1e9 * 1000;
}

// The private part's timers need the application's queue: check first.
std::unique_ptr<WindowPrivate> NewPrivate(int type, WindowId__* parent, AcrylicStyle style) {
    RequireApplication();
    return std::make_unique<WindowPrivate>(type, parent, style);
}

} // namespace

Window::Window(WindowId__* parent, AcrylicStyle style)
    : Window(NewPrivate(NormalWindow, parent, style)) {}

Window::Window(WindowId__* parent, int type)
    : Window(NewPrivate(type, parent, AcrylicStyle::Window)) {}

// Subclasses that bring their own private part enter here without passing NewPrivate, so the
// Application is checked again before init uses it unchecked.
Window::Window(std::unique_ptr<WindowPrivate> d) : m_d(std::move(d)) {
    RequireApplication();
    init();
}

void Window::init() {
    // The owner is set before the native window is created. The serial registered here is the one
    // cleanupWindow unregisters.
    WindowPrivate& d = *m_d;
    d.owner = this;
    d.createWindow();
    updateUIX();
    Application::instance()->priv().windows.push_back(this);
    RegisterLiveWindow(d.serial, this);
    d.painter.bindScaler(this);
    if (d.backgroundStyle == AcrylicStyle::Window)
        d.windowColor = [this] {
            // Evaluated at each call, so a theme change shows at the next use without setting the
            // function again.
            return windowType() == DialogWindow ? colorSettings().dialogColor()
                                                : colorSettings().windowColor();
        };
    else if (d.backgroundStyle == AcrylicStyle::Popover)
        d.windowColor = [this] {
            Color c = colorSettings().dialogColor();
            // The cast truncates: an alpha of 128 gives 76.8 and becomes 76.
            c.setAlpha(static_cast<int>(c.alpha() * 0.6));
            return c;
        };
    connect(d.idleTimer.timeout, [this] {
        WindowHandlerScope scope(*this);
        onIdle();
    });
    d.moveTimer.connect([this] {
        // Copied before the handler runs, because onMouseMove may run code that replaces the
        // pending event or deletes the window.
        const MouseEvent move = m_d->pendingMove;
        WindowHandlerScope scope(*this);
        onMouseMove(move);
    });
}

Window::~Window() {
    // Runs while the backend and layout still exist, so cleanupSignal listeners can read the
    // window. After a dismissal the signal stays silent here.
    cleanupWindow();
    // Native controls close first (an in-place editor reports its text and deletes itself).
    NWidget_destroyControlsOf(this);
    // The widgets go first: their destructors still reach this window.
    m_d->rootLayout.reset();
    // Reset explicitly after the layout, so that widget destructors never find the backend gone.
    m_d->backend.reset();
}

bool Window::startup() {
    showWindow(true);
    return true;
}

void Window::onInstanceData(const std::string& path) {
    openFile(path);
}

void Window::onDropFiles(const std::vector<std::string>& paths) {
    for (const std::string& path : paths)
        onInstanceData(path);
}

void Window::onInitWindow() {
    WindowPrivate& d = *m_d;
    populateMenu();
    if (d.windowLayout != nullptr) {
        d.windowLayout->resize(clientSize());
        const int type = windowType();
        if ((type == NormalWindow || type == SplashWindow || type == DialogWindow) &&
            d.focusWidget == nullptr)
            d.windowLayout->selectFirstItem();
    }
    d.initialised = true;
    Application* app = Application::instance();
    // The splash goes a moment after the program's window is ready.
    if (windowType() != SplashWindow && app != nullptr && app->splash() != nullptr &&
        app->currentMainWindow() == this)
        app->shot(650, [] {
            // Looked up afresh: the timer fires 650 ms later, and the function captures neither
            // this window nor the application, as either may be gone by then.
            if (Application* a = Application::instance())
                a->closeSplash();
        });
    d.tip.setParent(this);
}

int Window::windowType() const {
    return m_d->type;
}

WindowBackend& Window::backend() const {
    return *m_d->backend;
}

WindowId__* Window::windowId() const {
    return m_d->backend->windowId();
}

WidgetId__* Window::widgetId() const {
    return m_d->backend->viewId();
}

WindowId__* Window::parentWindowId() const {
    return m_d->parent;
}

Painter& Window::painter() {
    return m_d->painter;
}

WidgetList::View Window::widgets() const {
    return m_d->widgets.items();
}

bool Window::isWindowVisible() const {
    return m_d->backend->isVisible();
}

bool Window::isWindowActivated() const {
    return m_d->backend->isActive();
}

bool Window::isMaximized() const {
    return m_d->backend->isMaximized();
}

bool Window::isInitialized() const {
    return m_d->initialised;
}

bool Window::isDismissed() const {
    return m_d->dismissed;
}

void Window::showWindow(bool show) {
    WindowPrivate& d = *m_d;
    Application* app = Application::instance();
    if (d.type == PopupWindowType) {
        // Every call on a pop-up moves the clock, refused ones too. Hidden at 1000 ms, a show at
        // 1030 is refused (30 ms), one at 1070 as well (40 ms since the last attempt), and one at
        // 1130 succeeds (60 ms). A refused show leaves the registered pop-up alone and emits no
        // visibilitySignal.
        d.previousShow = d.lastShow;
        d.lastShow = d.showClock ? d.showClock() : std::chrono::steady_clock::now();
        // The click that hid a pop-up must not show it again at once.
        if (show && MillisecondsBetween(d.lastShow, d.previousShow) < 50)
            return;
        if (app != nullptr)
            app->setPopup(show ? this : nullptr);
    }
    if (!show) {
        d.backend->setVisible(false);
    } else {
        if (!d.initialised) {
            // Set before the call, so a showWindow made from within onInitWindow does not start
            // the set-up again.
            d.initialised = true;
            onInitWindow();
        }
        d.backend->setVisible(true);
        d.backend->invalidate();
        if (d.rootLayout) {
            d.rootLayout->reposition();
            d.backend->invalidate();
        }
    }
    visibilitySignal(show);
}

void Window::activateWindow() {
    m_d->backend->activate();
}

void Window::bringWindowToTop() {
    m_d->backend->activate();
}

void Window::setFocused() {
    m_d->backend->focusView();
}

// Bypasses the modal-dialog and running-handler checks of Window_onCloseButton, so a handler can
// close its own window at once; only the deletion waits for it.
void Window::closeWindow() {
    if (windowType() == PopupWindowType)
        showWindow(false);
    else
        Window_onClose(this);
}

void Window::setAutoDelete() {
    m_d->autoDelete = true;
}

void Window::dismissWindow() {
    WindowPrivate& d = *m_d;
    // Must come before dismissed is set, since cleanupWindow emits cleanupSignal only while that
    // flag is false.
    cleanupWindow();
    if (d.type != ViewHostedWindow)
        d.backend->setVisible(false);
    d.dismissed = true;
    if (d.autoDelete) {
        // Cleared so that a second dismissal cannot post a second deletion.
        d.autoDelete = false;
        // Never inside the close request that got here: the native callback returns into it.
        if (Application* app = Application::instance())
            app->post(guard([this] { deleteWhenIdle(); }));
    }
}

void Window::deleteWhenIdle() {
    if (m_handlerDepth == 0) {
        // No member may be touched after this.
        delete this;
        return;
    }
    // A handler of this window waits in a nested loop whose poll got here. Posted again it
    // would run again in this very poll, so it waits for the next one.
    if (Application* app = Application::instance())
        app->priv().deferToNextPoll(guard([this] { deleteWhenIdle(); }));
}

void Window::closeAfterHandlers() {
    // Clearing the flag while reading it turns several presses during one handler into a single
    // close.
    if (!std::exchange(m_d->closeWaits, false))
        return;
    // The code after the handler returns first, as for a waiting quit.
    if (Application* app = Application::instance())
        app->priv().deferToNextPoll(guard([this] {
            // The state is tested again because the window may have been dismissed or hidden
            // since. Going through Window_onCloseButton also repeats the dialog and handler
            // checks.
            if (!isDismissed() && isWindowVisible())
                Window_onCloseButton(this);
        }));
}

void Window::setWindowTitle(std::string_view title) {
    m_d->backend->setTitle(title);
}

std::string Window::windowTitle() const {
    return m_d->backend->title();
}

void Window::setDocumentTitle(const std::string& path) {
    setWindowTitle(GetFileName(path));
    m_d->backend->setRepresentedFile(path);
}

void Window::setWindowIcon(const std::string& name) {
    const std::string path = GetAssetPath(name);
    if (!path.empty())
        m_d->backend->setIcon(path);
}

void Window::setDocumentModified(bool modified) {
    m_d->documentModified = modified;
    m_d->backend->setDocumentEdited(modified);
}

bool Window::isDocumentModified() const {
    return m_d->documentModified;
}

void Window::removeWindowTitle() {
    m_d->backend->removeTitleBar();
    m_d->titleRemoved = true;
}

void Window::setPersistKey(const std::string& key) {
    m_d->persistKey = key;
}

const std::string& Window::persistKey() const {
    return m_d->persistKey;
}

void Window::onNativeDestroyed() {
    // Keeps a native window that goes away after a dismissal from starting a second one.
    if (!m_d->dismissed)
        dismissWindow();
}

void Window::cleanupWindow() {
    WindowPrivate& d = *m_d;
    // An auto-delete window passes here twice, at its dismissal and in its destructor. The steps
    // below tolerate the repeat; the signal needs this test.
    if (!d.dismissed)
        cleanupSignal();
    d.idleTimer.stop();
    disconnectAll();
    UnregisterLiveWindow(d.serial);
    Application* app = Application::instance();
    if (app == nullptr)
        return;
    Remove(app->priv().windows, this);
    // The loop stops only when this call removed the last entry. With main windows A and B,
    // closing A leaves B and the loop runs on; closing B stops it. A window not in the list never
    // stops it, nor does a repeated clean-up.
    if (Remove(app->priv().mainWindows, this) && app->priv().mainWindows.empty())
        app->platform().stopLoop();
}

void Window_onClose(Window* window) {
    if (!window->isInitialized())
        return;
    // The window may ask the user (a nested loop) before it agrees.
    WindowHandlerScope scope(*window);
    // alive() is asked second because onCloseWindow can run a nested loop in which the window is
    // deleted; after that the pointer must not be used.
    if (!window->onCloseWindow() || !scope.alive())
        return;
    // A dialog's close button is its Cancel.
    if (auto* dialog = dynamic_cast<Dialog*>(window)) {
        dialog->endDialog(ModalCancel);
        return;
    }
    window->dismissWindow();
}

void Window_onCloseButton(Window* window) {
    const Application* app = Application::instance();
    // The active dialog itself passes this test. A press refused here is dropped, not remembered,
    // unlike one that arrives during a handler.
    WindowId__* dialog = app != nullptr ? app->activeDialogId() : nullptr;
    if (dialog != nullptr && dialog != window->windowId())
        return;
    // Closed under a running command, the window would take the device or the document from
    // it midway (a store would be lost).
    if (window->m_handlerDepth > 0) {
        // Only noted here; closeAfterHandlers picks it up when the last handler returns.
        window->m_d->closeWaits = true;
        return;
    }
    Window_onClose(window);
}

} // namespace ui
