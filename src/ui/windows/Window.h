#pragma once

#include "core/app/Liveness.h"
#include "core/app/Signal.h"
#include "core/graphics/Geometry.h"
#include "ui/platform/WindowId.h"

#include <memory>
#include <string>
#include <string_view>

namespace ui {

class WindowBackend;

// Kinds of top-level window (windowType()).
enum WindowType {
    NormalWindow = 0,
    ViewHostedWindow = 1,
    PopupWindowType = 2,
    SplashWindow = 3,
    DialogWindow = 4
};

// A top-level window of the toolkit: a native window (its WindowBackend, made by the
// Application's platform) with the window lists, life cycle and close handling. Built and used
// on the main thread while an Application exists; a normal window is a main window. A window
// marked auto-delete is deleted by a posted function after it is dismissed, and nobody else
// may delete it.
class Window : public Connector {
public:
    // A normal (main) window, hidden. Throws std::logic_error without an Application.
    explicit Window(WindowId__* parent = nullptr);
    // Leaves the window lists, destroys the native window, then pumps the queue once so that
    // work posted for this window runs while it still exists.
    virtual ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Called once on the main window after the program created it: shows it.
    virtual bool startup();
    // A document handed over by the system: openFile.
    virtual void onInstanceData(const std::string& path);
    // The first show's set-up; overrides call the base.
    virtual void onInitWindow();
    // Asked before a close; false refuses it.
    virtual bool onCloseWindow() { return true; }
    // The window became the key window.
    virtual void onActivateWindow() {}
    // The system's colours or the theme changed.
    virtual void onColorsChanged() {}
    virtual void onCommand(int /*id*/) {}
    // Opens a document in this window; false when it cannot.
    virtual bool openFile(const std::string& /*path*/) { return false; }

    int windowType() const { return m_type; }
    WindowId__* windowId() const;
    WindowId__* parentWindowId() const { return m_parent; }
    bool isWindowVisible() const;
    bool isWindowActivated() const;
    bool isInitialized() const { return m_initialized; }
    bool isDismissed() const { return m_dismissed; }

    // Hides, or shows (the first time after onInitWindow) ordered to the front and key.
    void showWindow(bool show);
    void activateWindow();
    // Closes as the close button would (through onCloseWindow); a pop-up is only hidden.
    void closeWindow();
    void setAutoDelete() { m_autoDelete = true; }
    // Leaves the window lists, hides the window and, when auto-delete, posts its deletion.
    void dismissWindow();

    void setWindowTitle(std::string_view title);
    std::string windowTitle() const;
    // The window's frame in screen coordinates.
    Rect windowRect() const;
    void setClientSize(Size size);
    void colorsChanged();

    // The native window was destroyed from outside: the window is dismissed.
    void onNativeDestroyed();
    // fn wrapped so that it does nothing once this window has died.
    std::function<void()> guard(std::function<void()> fn) const {
        return m_alive.guard(std::move(fn));
    }

protected:
    // A window of another type (dialogs, pop-ups, the splash); only normal windows are main
    // windows.
    Window(WindowId__* parent, int type);

private:
    // Leaves the window lists; the last main window to leave stops the main loop.
    void cleanupWindow();

    int m_type;
    WindowId__* m_parent;
    std::unique_ptr<WindowBackend> m_backend;
    bool m_initialized = false;
    bool m_dismissed = false;
    bool m_autoDelete = false;
    qv::liveness m_alive;
};

// A close request for the window: ignored before its first show, refused by onCloseWindow,
// else the window is dismissed.
void Window_onClose(Window* window);
// The close button (or the window manager) asks the window to close: refused while a modal
// dialog other than this window is up, else Window_onClose.
void Window_onCloseButton(Window* window);

} // namespace ui
