#pragma once

#include "core/app/CoreApp.h"
#include "core/net/HttpRequest.h"
#include "ui/dialogs/DialogStack.h"
#include "ui/painting/Font.h"
#include "ui/platform/Platform.h"
#include "ui/platform/WindowId.h"
#include "ui/themes/SystemColorSettings.h"
#include "ui/themes/UserColorSettings.h"

#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

class ApplicationDelegate;
class ApplicationPrivate;

namespace ui {
class Window;
}

// The one application object of a program: the application core with the platform it runs
// on, the program's delegate, the appearance (theme, font, colour sets), the window lists, the
// modal dialog stack, the pop-up and splash windows, event pumping for fixed waits, the main
// loop and quitting, the about box and the update check. Built as a local object by
// RunApplication (or a test); everything runs on the main thread except repeatProcessEvents.
class Application : public CoreApp {
public:
    // The settings of the update check: the host of the update server ("name" or "name:port"),
    // empty (the default) when the program never asks.
    static constexpr const char* UpdateSection = "Update";
    static constexpr const char* UpdateHostKey = "host";

    // Starts the platform (AppInit), then the core (which reads the settings file); the theme
    // is the default one, the font that of font scheme 0, and the application becomes the
    // source of the current theme. Throws what the platform throws when it cannot start.
    Application(std::string name, std::unique_ptr<ui::Platform> platform);
    // Deletes the splash, the version request, the colour sets and then the delegate; the core
    // then writes the settings file, and the private part stops the poll source and the queue.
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
    // A quit asked for by the system or the user (a signal, the session's end, Exit): every
    // main window is asked to close as its close button would, and the windows decide. While
    // a modal dialog runs or a handler of a window is under way, the quit waits: the toolkit's
    // dialogs end through their own Cancel (done decides), innermost first; one whose done
    // refuses (a progress sheet, which asks its run to stop), a dialog of the system's own (a
    // file chooser) and the handlers under way (a command waiting for the device) are waited
    // for, and an open pop-up menu closes choosing nothing. Then the windows are asked from
    // the queue, and their questions about unsaved changes are asked as usual. A request while
    // the windows are asked joins that quit. DialogStack states the rules.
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

    // The modal dialog stack, the innermost dialog last, with the quit that waits for it. Every
    // modal run pushes before it starts and leaves after it ends. While it is not empty a quit
    // request waits (see quit).
    ui::DialogStack& dialogs() { return m_dialogs; }
    const ui::DialogStack& dialogs() const { return m_dialogs; }
    void pushDialog(WindowId__* dialog) { m_dialogs.push(dialog); }
    // Removes the last dialog; nothing when the stack is empty.
    void popDialog() { m_dialogs.pop(); }
    // The innermost modal dialog, or null.
    WindowId__* activeDialogId() const { return m_dialogs.top(); }

    ui::Window* popup() const { return m_popup; }
    void setPopup(ui::Window* popup) { m_popup = popup; }

    // Shows the splash window, deleting an earlier one, and lets it draw at once. Any thread:
    // off the main thread the splash is handed over there and shown by a posted call, since
    // windows are made, shown and deleted only on the main thread.
    void showSplash(std::unique_ptr<ui::Window> splash);
    // Deletes the splash window, if any.
    void closeSplash();
    ui::Window* splash() const { return m_splash.get(); }

    // The program's name, the title of its main window.
    std::string title() const { return name(); }

    // Appearance. The theme is read at every paint.
    int theme() const { return m_theme; }
    void setTheme(int theme) { m_theme = theme; }
    const ui::Font& font() const { return m_font; }
    // Makes the font the application font and the font of the native tool tips; true when its
    // UI unit differs from the previous font's in width or height.
    bool setFont(const ui::Font& font);
    void setFontScheme(int scheme);
    // Takes the stored theme ("Appearance"/"theme") when it is a listed one, else the default;
    // for a font scheme 0 to 4 also the stored font ("Appearance"/"font", the scheme's font by
    // default), applied with setFont, whose result it returns. A scheme of 5 or more leaves the
    // font alone and gives false.
    bool loadAppearance(int defaultTheme, int fontScheme);
    void storeAppearance();
    // Shows the appearance dialog modally.
    void setupAppearance();

    const ui::SystemColorSettings& systemColors() const { return m_systemColors; }
    // Appends a set "Main" (number 0) loaded from the scheme, then one set per pair, numbered
    // from 1, named and loaded from the pair's scheme; each takes the user's stored colours.
    void loadColors(int scheme, const std::vector<std::pair<std::string, int>>& sets);
    // The user colour set of the index (below userColorCount()).
    ui::UserColorSettings& userColors(int index) { return m_userColors[size_t(index)]; }
    const ui::UserColorSettings& userColors(int index) const { return m_userColors[size_t(index)]; }
    int userColorCount() const { return int(m_userColors.size()); }
    const std::vector<std::string>& userColorNames() const { return m_userColorNames; }

    // Fonts and colours in the settings file, in the forms of ProfileForms.h.
    ui::Font readProfileFont(const std::string& section, const std::string& key,
                             const ui::Font& fallback) const;
    void writeProfileFont(const std::string& section, const std::string& key, const ui::Font& font);
    Color readProfileColor(const std::string& section, const std::string& key,
                           Color fallback) const;
    void writeProfileColor(const std::string& section, const std::string& key, Color color);

    // The folder the file dialog of the key ("app" for an empty key) starts in: the stored one,
    // its parent when it is a file or gone, else the Desktop.
    std::string readFileDialogPath(const std::string& key) const;
    // Remembers the absolute form of the path for the key; nothing for an empty path.
    void writeFileDialogPath(const std::string& key, const std::string& path);

    // The about box, its texts and the program's codes.
    void about();
    std::string url() const { return m_url; }
    const std::string& rights() const { return m_rights; }
    const std::string& email() const { return m_email; }
    // "rqzb" in KV Librarian, "rqzc" in KV Editor.
    const std::string& productCode() const { return m_productCode; }
    const std::string& iconName() const { return m_iconName; }
    // Replaces the product code; an empty code turns the update check of the about box off.
    void setProductCode(std::string code) { m_productCode = std::move(code); }

    // Starts the update check and returns at once: a GET of the version page for the product
    // code on the update host of the settings (nothing when none is set). A reply that names a
    // later version than this program's shows "New version %s is available!" in an
    // information box, unless it comes once a quit is under way or no main window is left
    // (AppTakesOwnReports); any failure shows nothing.
    void requestVersion();

private:
    void onVersionReply(const std::string& reply);
    // Main thread: the splash handed over last from another thread becomes the splash; the
    // others handed over meanwhile are deleted here.
    void showHandedOverSplash();

    static std::atomic<Application*> m_app;

    ui::DialogStack m_dialogs;
    ui::Window* m_popup = nullptr;
    std::string m_rights;
    std::string m_url;
    std::string m_email;
    std::string m_productCode;
    std::string m_iconName;
    std::unique_ptr<ApplicationDelegate> m_delegate;
    int m_theme;
    ui::Font m_font;
    ui::SystemColorSettings m_systemColors;
    std::deque<ui::UserColorSettings> m_userColors;
    std::vector<std::string> m_userColorNames;
    std::unique_ptr<ui::Window> m_splash;
    // Splash windows handed over from other threads, waiting for the main thread.
    std::mutex m_splashMutex;
    std::vector<std::unique_ptr<ui::Window>> m_handedSplashes;
    // The update server's reply is a few bytes of XML.
    HttpRequest m_versionRequest{HttpRequest::DefaultConnectTimeout, 64 * 1024};
};
