#pragma once

#include <string>

namespace kvtest {

// Real X11 requests on the test's display, as a window manager or a user would make them.

// The window manager's close request (WM_DELETE_WINDOW) sent to a top-level X window.
void SendDeleteRequest(unsigned long xid);
// The first viewable top-level X window named name, waiting up to timeoutMs for it; 0 when
// there is none (or no display).
unsigned long FindViewableWindow(const std::string& name, int timeoutMs);

} // namespace kvtest
