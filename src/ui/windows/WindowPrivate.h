#pragma once

#include "core/app/Timer.h"
#include "core/graphics/Color.h"
#include "core/graphics/Geometry.h"
#include "ui/layout/BoxLayout.h"
#include "ui/painting/Painter.h"
#include "ui/platform/WindowBackend.h"
#include "ui/windows/SteadyTip.h"
#include "ui/windows/WidgetList.h"
#include "ui/windows/Window.h"
#include "ui/windows/WindowInput.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace ui {

class ApplicationMenu;
class Command;
class Menu;
class NWidget;
class WidgetGuard;

// The state of a window behind its public face. Subclasses of Window with more state (dialogs,
// pop-ups) derive their own and set the type before the window is built. Main thread only.
class WindowPrivate {
public:
    WindowPrivate(int type, WindowId__* parent, AcrylicStyle style);
    virtual ~WindowPrivate();
    WindowPrivate(const WindowPrivate&) = delete;
    WindowPrivate& operator=(const WindowPrivate&) = delete;

    // Makes the native window for the type through the platform; a normal window also enters
    // the main-window list.
    virtual void createWindow();

    // Registration of the window's widgets, in creation order. A widget that leaves is no
    // longer the hover, focus, pressed or drag-source widget.
    void addWidget(Widget* widget) { widgets.add(widget); }
    void removeWidget(Widget* widget);
    // A native control that dies is no longer the stored focus.
    void removeNWidget(NWidget* control);

    // Input routing.
    // Recomputes the hover widget at the client point (none: the pointer's position now); the
    // widget left and the widget entered are told and repainted.
    void checkHoveredWidget(std::optional<Point> at);
    // Delivers a mouse move: dropped while input is blocked; while a widget holds the press,
    // kept as the pending move for the 0 ms move timer, so that the widget sees only the
    // latest of several moves.
    void onMouseMove(const MouseEvent& event);
    // The focus to give back when the window becomes key again.
    void storeFocus();
    void restoreFocus();
    // The program gives a widget of the window the focus: while the window is not key (a menu
    // holds the keyboard, or another window is key), that focus is newer than the stored one
    // and stays when the window becomes key.
    void onFocusGiven();
    // The window became key: the stored focus comes back, unless one was given since the
    // window stopped being key and is still held, and the hover is recomputed.
    void onWindowSetFocus();
    // The window stopped being key: hover and toolkit focus end, the focus is stored.
    void onWindowKillFocus();
    // A native control took the focus from the toolkit.
    void onWindowKillFocusFromNWidget(NWidget* control);
    void killWidgetHover();
    void killWidgetFocus();
    // The press ends: no pressed widget, then the cursor rule.
    void endDragging();
    // The arrow cursor unless a widget holds the press or the hover widget sets its own.
    void updateCursor();
    // A press in this window hides the application's pop-up, unless it is this window.
    void popup_onWindowClicked();

    // Tool tips: the widget's rectangle is registered while it is visible with a positive size.
    void updateTip(Widget* widget);
    // The registered tip under the client point (the later-created widget first); its text is
    // empty for a hidden or disabled widget.
    std::optional<ToolTip> toolTipAt(Point p) const;

    // The in-window tip, drawn last over the widgets.
    SteadyTip tip;
    SingleShotTimer moveTimer;
    MouseEvent pendingMove;

    Timer idleTimer;
    WindowAnimation animation = WindowAnimation::Default;
    std::map<int, std::unique_ptr<Command>> commands;
    Widget* hoverWidget = nullptr;
    Widget* focusWidget = nullptr;
    Widget* pressedWidget = nullptr;
    Widget* dragSource = nullptr;
    std::optional<AnyWidget> storedFocus;
    // A focus was given while the window was not key (onFocusGiven), later than the stored one.
    bool focusGivenWhileInactive = false;
    std::set<std::string> acceptedExtensions;
    std::function<Color()> windowColor;
    bool inputBlocked = false;
    bool dropEnabled = false;
    bool acceptsText = false;
    bool dismissed = false;
    Window* owner = nullptr;
    // The frame before zoom or full screen; width 0: none.
    Rect normalRect;
    // The top-left corner where the program last centred the window; none once it was placed
    // otherwise. A window still there was put there by the program, not moved by the user.
    std::optional<Point> centredAt;
    WindowId__* parent;
    std::unique_ptr<WindowBackend> backend;
    std::function<Size()> clientSize;
    Painter painter;
    AcrylicStyle backgroundStyle;
    int type;
    bool initialised = false;
    bool documentModified = false;
    bool autoDelete = false;
    // The close button was pressed while a handler of the window ran: carried out once none
    // runs.
    bool closeWaits = false;
    bool titleRemoved = false;
    // The name the window's place and size are kept under; empty: not kept.
    std::string persistKey;
    WidgetList widgets;
    // The guards of the handlers running now; a widget that dies nulls its own.
    std::vector<WidgetGuard*> guards;
    std::map<Widget*, Rect> tipRects;
    std::unique_ptr<BoxLayout> rootLayout;
    BoxLayout* windowLayout = nullptr;
    std::function<void(Painter&, Rect)> overlay;
    std::chrono::steady_clock::time_point lastShow{};
    std::chrono::steady_clock::time_point previousShow{};
    // The clock of the pop-up debounce; empty: the steady clock. Tests hold the time with it.
    std::function<std::chrono::steady_clock::time_point()> showClock;
    float uiScale = 1.0f;
    // The window's number in the registry of live windows, fixed at construction: work
    // posted from other threads names the window by it, never by its address.
    const uint64_t serial;
    // Whether the focused native control keeps menu shortcuts away; none: it does not.
    std::function<bool()> menuShortcutBlocker;
    std::unique_ptr<ApplicationMenu> applicationMenu;
    // Declared after the commands it refers to, so that it dies first.
    std::unique_ptr<Menu> mainMenu;
};

// A widget pointer that becomes null when the widget dies. Event routing holds one across every
// handler it calls, since a handler may destroy widgets (its own included), or even the window,
// whose widgets all die with it.
class WidgetGuard {
public:
    WidgetGuard(WindowPrivate& window, Widget* widget);
    ~WidgetGuard();
    WidgetGuard(const WidgetGuard&) = delete;
    WidgetGuard& operator=(const WidgetGuard&) = delete;

    Widget* get() const { return m_widget; }
    Widget* operator->() const { return m_widget; }
    Widget& operator*() const { return *m_widget; }
    explicit operator bool() const { return m_widget != nullptr; }
    void clear() { m_widget = nullptr; }

private:
    WindowPrivate& m_window;
    std::weak_ptr<char> m_windowAlive;
    Widget* m_widget;
};

// Hides the application's pop-up when the native focus moved in a window that is not a pop-up;
// with no window (a window stopped being key), always.
void Popup_onNativeFocusChanged(Window* window);

// The registry of live windows, main thread only: a window is in it from its construction
// until it is cleaned up (closed or destroyed).
void RegisterLiveWindow(uint64_t serial, Window* window);
void UnregisterLiveWindow(uint64_t serial);
// The live window of the number, or null.
Window* FindLiveWindow(uint64_t serial);
// Any thread: posts the work to the main thread, where it runs on the window of the number if
// that is still live, and is dropped otherwise.
void PostToLiveWindow(uint64_t serial, std::function<void(Window&)> work);

} // namespace ui
