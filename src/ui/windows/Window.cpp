#include "ui/windows/Window.h"

#include "core/app/CoreApp.h"
#include "ui/app/Application.h"
#include "ui/app/ApplicationPrivate.h"
#include "ui/platform/Platform.h"
#include "ui/platform/WindowBackend.h"
#include "ui/services/Screens.h"

#include <algorithm>
#include <stdexcept>

namespace ui {
namespace {

// Removes w from the list; true when it was there.
bool Remove(std::vector<Window*>& list, Window* w) {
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

} // namespace

Window::Window(WindowId__* parent) : Window(parent, NormalWindow) {}

Window::Window(WindowId__* parent, int type) : m_type(type), m_parent(parent) {
    Application& app = RequireApplication();
    m_backend = app.platform().createWindow(*this, type, parent);
    if (type == NormalWindow)
        app.priv().mainWindows.push_back(this);
    app.priv().windows.push_back(this);
}

Window::~Window() {
    cleanupWindow();
    m_backend.reset();
    Application::repeatProcessEvents(1, false);
}

bool Window::startup() {
    showWindow(true);
    return true;
}

void Window::onInstanceData(const std::string& path) {
    openFile(path);
}

void Window::onInitWindow() {
    m_initialized = true;
    Application* app = Application::instance();
    // The splash goes a moment after the program's window is ready.
    if (m_type != SplashWindow && app != nullptr && app->splash() != nullptr &&
        app->currentMainWindow() == this)
        app->shot(650, [] {
            if (Application* a = Application::instance())
                a->closeSplash();
        });
}

WindowId__* Window::windowId() const {
    return m_backend->windowId();
}

bool Window::isWindowVisible() const {
    return m_backend->isVisible();
}

bool Window::isWindowActivated() const {
    return m_backend->isActive();
}

void Window::showWindow(bool show) {
    if (!show) {
        m_backend->setVisible(false);
        return;
    }
    if (!m_initialized) {
        m_initialized = true;
        onInitWindow();
    }
    m_backend->setVisible(true);
    m_backend->invalidate();
}

void Window::activateWindow() {
    m_backend->activate();
}

void Window::closeWindow() {
    if (m_type == PopupWindowType)
        showWindow(false);
    else
        Window_onClose(this);
}

void Window::dismissWindow() {
    cleanupWindow();
    m_backend->setVisible(false);
    m_dismissed = true;
    if (m_autoDelete) {
        m_autoDelete = false;
        // Never inside the close request that got here: the native callback returns into it.
        if (Application* app = Application::instance())
            app->post([this] { delete this; });
    }
}

void Window::setWindowTitle(std::string_view title) {
    m_backend->setTitle(title);
}

std::string Window::windowTitle() const {
    return m_backend->title();
}

Rect Window::windowRect() const {
    return GetWindowRect(windowId());
}

void Window::setClientSize(Size size) {
    m_backend->setClientSize(size);
}

void Window::colorsChanged() {
    onColorsChanged();
    m_backend->invalidate();
}

void Window::onNativeDestroyed() {
    if (!m_dismissed)
        dismissWindow();
}

void Window::cleanupWindow() {
    Application* app = Application::instance();
    if (app == nullptr)
        return;
    Remove(app->priv().windows, this);
    if (Remove(app->priv().mainWindows, this) && app->priv().mainWindows.empty())
        app->platform().stopLoop();
}

void Window_onClose(Window* window) {
    if (!window->isInitialized() || !window->onCloseWindow())
        return;
    window->dismissWindow();
}

void Window_onCloseButton(Window* window) {
    const Application* app = Application::instance();
    WindowId__* dialog = app != nullptr ? app->activeDialogId() : nullptr;
    if (dialog != nullptr && dialog != window->windowId())
        return;
    Window_onClose(window);
}

} // namespace ui
