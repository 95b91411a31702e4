#pragma once

#include <functional>
#include <string>
#include <vector>

namespace ui {
class Platform;
class Window;
} // namespace ui

// The operations through which the Application reaches its platform, and the notifications the
// platform gives back. All on the main thread; without an Application they do nothing (and the
// lists are empty).

// Starts the platform application and its 16 ms poll source.
void AppInit(ui::Platform& platform);
// Polls the core event queue once without waiting; with pump, then dispatches at most one
// pending native event. True when a native event was dispatched.
bool AppProcessEvents(bool pump);
// Runs the main loop until it is stopped, polls the queue once more and calls the delegate's
// appShutdown.
void AppModalLoop();
// Runs a nested loop that keeps polling the queue while running() is true.
void AppRunModal(const std::function<bool()>& running);
// Asks every main window in turn to close as its close button would; the first one that
// refuses (its user cancelled) ends the quit, and the windows after it are not asked.
void AppQuit();
// Stops the poll source; no poll runs afterwards.
void AppShutdown(ui::Platform& platform);
// Copies of the lists of all open toolkit windows and of the main windows, in creation order.
std::vector<ui::Window*> AppWindows();
std::vector<ui::Window*> AppMainWindows();
// The work of each tick of the poll source: one poll of the queue.
void AppOnAsioTimer();
// Whether a report the program makes on its own, not in answer to the user (a started program
// that failed later), may be shown now: not once a quit waits or runs, nor once no main window
// is left. Its box would be taken for the user's own dialog, which a waiting quit leaves alone,
// or stand alone after the last window, and either way keep the program running. False without
// an Application.
bool AppTakesOwnReports();

// The platform is about to finish launching: documents handed over from now on are kept as the
// start-up document, and a quit request waits until the launch has run.
void AppWillFinishLaunching();
// Launching has finished: the delegate's appInit (false stops the loop), then its first main
// window, marked auto-delete, and that window's startup; a quit asked before then runs from the
// next poll.
void AppDidFinishLaunching();
// A document the system asks the program to open: refused (false) when the path holds "-psn_";
// while launching it becomes the start-up document (g_app_shell_filename), afterwards it is
// posted to the current main window's onInstanceData (dropped when there is none).
bool AppOpenFile(const std::string& path);
// The documents of one hand-over (a second launch's command line), each as AppOpenFile; the
// failed loads of two or more are told in one box (HandOverReport).
void AppOpenFiles(const std::vector<std::string>& paths);
// The system asks the program to end: a quit request (Application::quit), which waits for the
// dialogs and handlers under way.
void AppShouldTerminate();
// The system's colours changed: every window is told (posted) and repainted.
void AppColorsChanged();
