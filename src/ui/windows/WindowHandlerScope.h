#pragma once

#include <memory>

namespace ui {

class Window;

// Marks a handler of the window as running for as long as the scope lives. A handler may run a
// nested loop (a modal dialog, a menu, a device wait) whose polls would run the window's posted
// deletion: while a scope is open the deletion waits for a later poll, so that the handler
// returns into a living window. An owner may still delete a window outright from a handler:
// after any call that may have done so, alive() is asked before the window is touched again.
// A quit request that waits for dialogs also waits until no handler of any window runs
// (DialogStack). Main thread only.
class WindowHandlerScope {
public:
    explicit WindowHandlerScope(Window& window);
    ~WindowHandlerScope();
    WindowHandlerScope(const WindowHandlerScope&) = delete;
    WindowHandlerScope& operator=(const WindowHandlerScope&) = delete;

    // False once the window has been destroyed.
    bool alive() const { return !m_token.expired(); }

private:
    Window& m_window;
    std::weak_ptr<char> m_token;
};

} // namespace ui
