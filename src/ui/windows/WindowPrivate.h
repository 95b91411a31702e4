#pragma once

#include "core/app/Timer.h"
#include "core/graphics/Color.h"
#include "core/graphics/Geometry.h"
#include "ui/layout/BoxLayout.h"
#include "ui/painting/Painter.h"
#include "ui/platform/WindowBackend.h"
#include "ui/windows/Window.h"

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

class Command;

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
    void addWidget(Widget* widget) { widgets.push_back(widget); }
    void removeWidget(Widget* widget);

    Timer idleTimer;
    WindowAnimation animation = WindowAnimation::Default;
    std::map<int, std::unique_ptr<Command>> commands;
    Widget* hoverWidget = nullptr;
    Widget* focusWidget = nullptr;
    Widget* pressedWidget = nullptr;
    Widget* dragSource = nullptr;
    std::optional<AnyWidget> storedFocus;
    std::set<std::string> acceptedExtensions;
    std::function<Color()> windowColor;
    bool inputBlocked = false;
    bool dropEnabled = false;
    bool acceptsText = false;
    bool dismissed = false;
    Window* owner = nullptr;
    // The frame before zoom or full screen; width 0: none.
    Rect normalRect;
    WindowId__* parent;
    std::unique_ptr<WindowBackend> backend;
    std::function<Size()> clientSize;
    Painter painter;
    AcrylicStyle backgroundStyle;
    int type;
    bool initialised = false;
    bool documentModified = false;
    bool autoDelete = false;
    bool titleRemoved = false;
    std::vector<Widget*> widgets;
    std::unique_ptr<BoxLayout> rootLayout;
    BoxLayout* windowLayout = nullptr;
    std::function<void(Painter&, Rect)> overlay;
    std::chrono::steady_clock::time_point lastShow{};
    std::chrono::steady_clock::time_point previousShow{};
    float uiScale = 1.0f;
    // The window's number in the registry of live windows, fixed at construction: work
    // posted from other threads names the window by it, never by its address.
    const uint64_t serial;
};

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
