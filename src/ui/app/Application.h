#pragma once

#include "core/app/CoreApp.h"
#include "ui/platform/Platform.h"
#include "ui/platform/WindowId.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

class ApplicationDelegate;
class ApplicationPrivate;

namespace ui {
class Window;
}

// The one application object of a program: the application core with the platform it runs
// on, the program's delegate, the window lists, the modal dialog stack, the pop-up and splash
// windows, event pumping for fixed waits, the main loop and quitting. Built as a local object by
// RunApplication (or a test); everything runs on the main thread except repeatProcessEvents.
class Application : public CoreApp {
public:
    // Starts the platform (AppInit), then the core (which reads the settings file). Throws what
    // the platform throws when it cannot start.
    Application(std::string name, std::unique_ptr<ui::Platform> platform);
    // Deletes the splash, then the delegate; the core then writes the settings file, and the
    // private part stops the poll source and the queue.
    ~Application();

    // The application object, or null outside its lifetime. Any thread.
    static Application* instance() { return m_app.load(); }

    ui::Platform& platform();
    ApplicationPrivate& priv();
    const ApplicationPrivate& priv() const;

    ApplicationDelegate* delegate() const { return m_delegate.get(); }
    // Takes the delegate; a previous one is deleted.
    void setDelegate(std::unique_ptr<ApplicationDelegate> delegate);

    // Runs the main loop until the last main window has closed (or appInit failed), pumps the
    // queue once more and calls the delegate's appShutdown.
    void exec();
    // Asks every main window to close as its close button would; the windows decide.
    void quit();

    // A fixed wait of ms milliseconds. On the main thread the queue is polled (with pump, also
    // one native event per pass) at once and then after each sleep of at most 20 ms until the
    // time is used up; on any other thread (or without an Application) it only sleeps. The
    // result is the last pass's: true when it dispatched a native event.
    static bool repeatProcessEvents(int ms, bool pump);
    // Posts a call of the window's onCommand with the id; dropped if the window dies first.
    void postCommand(ui::Window* window, int id);
    void showProgressInTaskBar(int /*value*/, int /*maximum*/) {}

    std::vector<ui::Window*> windows() const;
    std::vector<ui::Window*> mainWindows() const;
    // The first window (of all, or of the main windows) that is the key window; null if none.
    ui::Window* activeWindow() const;
    ui::Window* activeMainWindow() const;
    // The active main window, else the first main window, else null. Documents handed over
    // after launch go to it.
    ui::Window* currentMainWindow() const;

    // The modal dialog stack, the innermost dialog last. Every modal run pushes before it
    // starts and pops after it ends. While it is not empty terminate requests are refused.
    void pushDialog(WindowId__* dialog);
    // Removes the last dialog; nothing when the stack is empty.
    void popDialog();
    // The innermost modal dialog, or null.
    WindowId__* activeDialogId() const;

    ui::Window* popup() const { return m_popup; }
    void setPopup(ui::Window* popup) { m_popup = popup; }

    // Shows the splash window, deleting an earlier one, and lets it draw at once.
    void showSplash(std::unique_ptr<ui::Window> splash);
    // Deletes the splash window, if any.
    void closeSplash();
    ui::Window* splash() const { return m_splash.get(); }

    // The program's name, the title of its main window.
    std::string title() const { return name(); }

private:
    static std::atomic<Application*> m_app;

    std::deque<WindowId__*> m_dialogs;
    ui::Window* m_popup = nullptr;
    std::unique_ptr<ApplicationDelegate> m_delegate;
    std::unique_ptr<ui::Window> m_splash;
};
