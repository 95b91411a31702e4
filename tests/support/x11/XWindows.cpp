/*
 * Lets tests find, create, inspect and drive X11 windows through one connection of their own,
 * opened on first use. Lookups run under IgnoreXErrors, so a window that vanishes reads as not
 * found, process id 0 or empty names. Calls that change something end with XSync, which waits
 * until the server has processed the request, or XFlush, which only sends it. Neither waits for
 * the window's own program to react.
 */
#include "support/x11/XWindows.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <chrono>
#include <thread>

namespace kvtest {
namespace {

// The test's own connection: the window may belong to another process or to this one.
Display* TestDisplay() {
    // The static is initialized once, so a failed open leaves null for the rest of the process.
    static Display* display = XOpenDisplay(nullptr);
    return display;
}

void SendDelete(Display* display, Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the server delivers the event to the client that created the
    // window. It is a request to close, which that program may decline.
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
}

// Windows of other processes come and go while the test looks at them (a splash screen, a menu):
// a request about one that has just gone fails with BadWindow, which Xlib's default handler
// turns into the end of the test. While this lives such errors are ignored and the request
// reads as failed.
class IgnoreXErrors {
public:
    explicit IgnoreXErrors(Display* display) : m_display(display) {
        // Xlib reports errors asynchronously, so those of earlier requests are drawn out first and
        // still reach the previous handler.
        XSync(m_display, False);
        m_previous = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    }
    ~IgnoreXErrors() {
        // Errors of requests made in this scope must arrive before the old handler is back, or it
        // would get them.
        XSync(m_display, False);
        XSetErrorHandler(m_previous);
    }
    IgnoreXErrors(const IgnoreXErrors&) = delete;
    IgnoreXErrors& operator=(const IgnoreXErrors&) = delete;

private:
    Display* m_display;
    XErrorHandler m_previous = nullptr;
};

bool IsViewableAndNamed(Display* display, Window window, const std::string& name) {
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable)
        return false;
    char* title = nullptr;
    const bool named = XFetchName(display, window, &title) && title != nullptr && name == title;
    if (title != nullptr)
        XFree(title);
    return named;
}

} // namespace

void SendDeleteRequest(unsigned long xid) {
    SendDelete(TestDisplay(), xid);
}

unsigned long FindViewableWindow(const std::string& name, int timeoutMs) {
    return FindOtherViewableWindow(name, 0, timeoutMs);
}

unsigned long FindOtherViewableWindow(const std::string& name, unsigned long except,
                                      int timeoutMs) {
    Display* display = TestDisplay();
    if (display == nullptr)
        return 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    // A timeout of 0 returns 0 without looking; 120 ms allows looks at about 0, 50 and 100 ms.
    while (std::chrono::steady_clock::now() < deadline) {
        Window found = 0;
        {
            // This scope ends before the sleep: the handler is process-wide and would otherwise
            // swallow unrelated X errors while waiting.
            const IgnoreXErrors ignore(display);
            Window root = 0, parent = 0, *children = nullptr;
            unsigned int count = 0;
            // Only direct children of the root are examined. They come bottom-most first, so of
            // two matches the lower one wins.
            if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children,
                           &count)) {
                for (unsigned int i = 0; i < count && found == 0; ++i)
                    if (children[i] != except && IsViewableAndNamed(display, children[i], name))
                        found = children[i];
                if (children != nullptr)
                    XFree(children);
            }
        }
        if (found != 0)
            return found;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return 0;
}

unsigned long CreateForeignWindow() {
    Display* display = TestDisplay();
    if (display == nullptr)
        return 0;
    const Window window =
        XCreateSimpleWindow(display, DefaultRootWindow(display), 900, 700, 60, 40, 0, 0, 0);
    XMapWindow(display, window);
    // The server has created the window before its id is handed out, so another connection can use
    // it at once.
    XSync(display, False);
    return window;
}

void DestroyForeignWindow(unsigned long xid) {
    if (Display* display = TestDisplay(); display != nullptr && xid != 0) {
        XDestroyWindow(display, xid);
        XSync(display, False);
    }
}

long WindowProcessId(unsigned long xid) {
    Display* display = TestDisplay();
    if (display == nullptr)
        return 0;
    const IgnoreXErrors ignore(display);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    long pid = 0;
    // Xlib returns format 32 data as an array of long, even where long has 64 bits, hence the
    // cast. The type, format and count checks leave pid at 0 for an absent or different property.
    if (XGetWindowProperty(display, xid, XInternAtom(display, "_NET_WM_PID", False), 0, 1, False,
                           XA_CARDINAL, &type, &format, &count, &after, &data) == Success &&
        type == XA_CARDINAL && format == 32 && count == 1 && data != nullptr)
        pid = *reinterpret_cast<long*>(data);
    if (data != nullptr)
        XFree(data);
    return pid;
}

WindowClassHint WindowClass(unsigned long xid) {
    Display* display = TestDisplay();
    WindowClassHint hint;
    if (display == nullptr)
        return hint;
    const IgnoreXErrors ignore(display);
    XClassHint raw{};
    if (XGetClassHint(display, xid, &raw) != 0) {
        hint.instance = raw.res_name != nullptr ? raw.res_name : "";
        hint.className = raw.res_class != nullptr ? raw.res_class : "";
    }
    if (raw.res_name != nullptr)
        XFree(raw.res_name);
    if (raw.res_class != nullptr)
        XFree(raw.res_class);
    return hint;
}

void FocusWindow(unsigned long xid) {
    Display* display = TestDisplay();
    if (display == nullptr)
        return;
    // The server rejects focus for a window that is not viewable, so it must be mapped first. If
    // the window later goes, focus reverts to the pointer root.
    XSetInputFocus(display, xid, RevertToPointerRoot, CurrentTime);
    XSync(display, False);
}

bool HasXTest() {
    Display* display = TestDisplay();
    int event = 0, error = 0, major = 0, minor = 0;
    return display != nullptr && XTestQueryExtension(display, &event, &error, &major, &minor);
}

void FakePointerMove(int x, int y) {
    Display* display = TestDisplay();
    XTestFakeMotionEvent(display, DefaultScreen(display), x, y, CurrentTime);
    XSync(display, False);
}

void FakeButton(unsigned button, bool press) {
    Display* display = TestDisplay();
    XTestFakeButtonEvent(display, button, press ? True : False, CurrentTime);
    XSync(display, False);
}

void FakeKey(unsigned long keysym, bool press) {
    Display* display = TestDisplay();
    // The keysym only selects a physical key; a shifted character needs its modifier pressed by a
    // separate call.
    XTestFakeKeyEvent(display, XKeysymToKeycode(display, keysym), press ? True : False,
                      CurrentTime);
    XSync(display, False);
}

} // namespace kvtest
