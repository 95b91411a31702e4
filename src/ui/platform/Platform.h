#pragma once

#include "ui/platform/WindowId.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ui {

class CalendarViewBackend;
class EditViewBackend;
class FilePanels;
class ListViewBackend;
class ListViewHost;
class Menu;
class MenuBackend;
class NWidget;
class NCalendarCtrl;
class NEdit;
class NTextEdit;
class PlatformServices;
class TextViewBackend;
class TreeViewBackend;
class TreeViewModel;
class Window;
class WindowBackend;

// The platform's application and run loop, as the portable toolkit needs it. The Application
// owns one (the program's main chooses the real one, tests a fake) and reaches it only through
// the App... operations; every call comes on the main thread.
//
// What a platform promises: from init() until shutdown() it calls AppOnAsioTimer every 16 ms
// while its loop (or a nested one) runs, also while that call is itself inside a nested loop;
// runLoop() calls AppWillFinishLaunching and then, once the loop runs, AppDidFinishLaunching;
// files handed over by the system go to AppOpenFile, terminate requests to AppShouldTerminate,
// a change of the system colours to AppColorsChanged.
class Platform {
public:
    virtual ~Platform() = default;

    // Starts the platform application and its poll source (once, before the settings are read).
    // Throws std::runtime_error when the platform cannot start (no display).
    virtual void init() = 0;
    // Stops the poll source; no poll runs afterwards.
    virtual void shutdown() = 0;
    // Takes at most one pending native event, without waiting, and dispatches it; true when
    // there was one.
    virtual bool dispatchEvent() = 0;
    // Runs the main loop until stopLoop(); the launch notifications come from inside it.
    virtual void runLoop() = 0;
    // Ends the main loop once control is back at its level; nothing when it does not run.
    virtual void stopLoop() = 0;
    // Runs a nested loop, native events and queue polls, for as long as running() is true.
    virtual void runModalLoop(const std::function<bool()>& running) = 0;

    // The image file (one picture, or an icon file holding it at several sizes) becomes the
    // icon of every window that has none of its own; a platform without window icons ignores
    // it.
    virtual void setProgramIcon(const std::string& /*imagePath*/) {}

    // True when another instance of the program runs already; its documents go there then.
    virtual bool isRunning() = 0;
    // Hands the documents (none: only a wake-up) to the running instance.
    virtual void passToInstance(const std::vector<std::string>& files) = 0;

    // The native half of a new toolkit window of that type, hidden.
    virtual std::unique_ptr<WindowBackend> createWindow(Window& window, int type,
                                                        WindowId__* parent) = 0;
    // The native half of a new view-hosted window: a client area placed inside the host view,
    // hidden, whose native window is the host view's. Null when the platform cannot host one
    // (the base answer).
    virtual std::unique_ptr<WindowBackend> createHostedWindow(Window& window, WidgetId__* host);
    virtual PlatformServices& services() = 0;
    // The native half of a new menu; a platform without native menus gives none, and such a
    // menu never pops up.
    virtual std::unique_ptr<MenuBackend> createMenu(Menu& menu);
    // The native views of the native controls, on the control's window; a platform without
    // them throws std::logic_error.
    virtual std::unique_ptr<EditViewBackend> createEditView(NEdit& control);
    virtual std::unique_ptr<TextViewBackend> createTextView(NTextEdit& control);
    virtual std::unique_ptr<CalendarViewBackend> createCalendarView(NCalendarCtrl& control);
    // The platform's file panels, owned by the platform; null (the base answer) when it has none,
    // and every file prompt then answers as cancelled.
    virtual FilePanels* filePanels();
    // The native view of a tree control, whose rows the model supplies and draws.
    virtual std::unique_ptr<TreeViewBackend> createTreeView(NWidget& control, TreeViewModel& model);
    // The native table of a list view: the control it belongs to and the host it asks and
    // tells (the same object for every list).
    virtual std::unique_ptr<ListViewBackend> createListView(NWidget& control, ListViewHost& host);
};

} // namespace ui
