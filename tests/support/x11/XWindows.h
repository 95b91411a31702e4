#pragma once

#include <string>

namespace kvtest {

// Real X11 requests on the test's display, as a window manager or a user would make them.

// The window manager's close request (WM_DELETE_WINDOW) sent to a top-level X window.
void SendDeleteRequest(unsigned long xid);
// The first viewable top-level X window named name, waiting up to timeoutMs for it; 0 when
// there is none (or no display).
unsigned long FindViewableWindow(const std::string& name, int timeoutMs);
// The same, passing over the window except (a program's second window of the same name).
unsigned long FindOtherViewableWindow(const std::string& name, unsigned long except, int timeoutMs);

// A small mapped top-level X window of another client than the program's, as another
// program's window; 0 without a display. Destroyed by DestroyForeignWindow.
unsigned long CreateForeignWindow();
void DestroyForeignWindow(unsigned long xid);

// The id of the process that owns the top-level X window, as its toolkit gives it
// (_NET_WM_PID); 0 when it gives none.
long WindowProcessId(unsigned long xid);
// The top-level X window's WM_CLASS: its instance name and its class name, as a dock matches a
// window to a desktop entry; both empty when it has none.
struct WindowClassHint {
    std::string instance;
    std::string className;
};
WindowClassHint WindowClass(unsigned long xid);

// Gives the top-level X window the keyboard focus, as a window manager does when the user
// clicks it, and waits until the server has done so; keys then reach it wherever the pointer is.
void FocusWindow(unsigned long xid);

// Real input through the X server's test extension (XTest), as a user's mouse and keyboard
// give it. Each call returns once the server has carried the request out: its events are on
// their way to the windows, and a sync of the program's own connection then finds them there
// (the test's requests go through a connection of their own, which a flush alone leaves
// unprocessed for as long as the server is busy). False when the server lacks the extension.
bool HasXTest();
// Moves the pointer to the point of the root window.
void FakePointerMove(int x, int y);
// Presses or releases the mouse button (1 left, 2 middle, 3 right).
void FakeButton(unsigned button, bool press);
// Presses or releases the key that gives the X keysym.
void FakeKey(unsigned long keysym, bool press);

} // namespace kvtest
