#pragma once

#include "core/graphics/Geometry.h"
#include "support/TestApp.h"
#include "ui/app/Application.h"
#include "ui/platform/WindowId.h"

#include <functional>
#include <memory>
#include <string>

namespace kvtest {

// An Application on the real GTK platform (non-unique, an application id of its own) over
// private user folders, with a watchdog: once it fires, timedOut() is true, the main loop is
// stopped and every modal dialog, the GTK ones and the application's, is cancelled from then on,
// so that a test whose loop would never end fails instead of hanging. It bounds the whole test,
// which under the sanitizers on a loaded machine can take ten times as long as alone, so it is
// generous: it only ends tests that would never end.
class GtkTestApp {
public:
    // The program's name picks its settings file and temporary folder.
    explicit GtkTestApp(int watchdogMs = 30000, std::string program = "KV Librarian");
    ~GtkTestApp();
    GtkTestApp(const GtkTestApp&) = delete;
    GtkTestApp& operator=(const GtkTestApp&) = delete;

    Application& app() { return *m_app; }
    // Ends the application (it writes its settings) and starts a new one over the same user
    // folders, as a user quits and starts the program again.
    void restart();
    bool timedOut() const { return m_timedOut; }
    // Runs a nested loop until done() or the watchdog fires; done()'s last answer.
    bool runNestedUntil(const std::function<bool()>& done);
    // Runs a nested loop until everything posted so far has run.
    void drainQueue();
    // Everything the X server has done so far has reached GTK and been handled: the late focus
    // changes of a window's activation are over.
    static void settleDisplay();
    // Runs a nested loop until the window of the GTK widget (by its id) has drawn a frame begun
    // after the call: whatever the widget left to its next frame (a scroll among it) is done.
    // False when the widget is not realized or the watchdog fired first.
    bool runUntilNextFrame(WidgetId__* widget);
    // Runs a nested loop until GTK has laid the widget out at the frame (in its parent's
    // coordinates) and drawn a frame since, then lets the display settle: its windows stand there
    // on the X server and it takes the pointer there, so a point read from it now is where a
    // click lands. False when the watchdog fired first.
    bool runUntilLaidOut(WidgetId__* widget, ui::Rect frame);

private:
    ScopedUserFolders m_folders;
    std::string m_program;
    std::unique_ptr<Application> m_app;
    unsigned m_watchdog = 0;
    bool m_timedOut = false;
};

} // namespace kvtest
