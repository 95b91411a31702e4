#include "ui/app/AppOperations.h"

#include "core/app/ProgramArgs.h"
#include "ui/app/Application.h"
#include "ui/app/ApplicationDelegate.h"
#include "ui/app/ApplicationPrivate.h"
#include "ui/app/HandOverReport.h"
#include "ui/platform/Platform.h"
#include "ui/windows/Window.h"
#include "ui/windows/WindowHandlerScope.h"

#include <algorithm>
#include <memory>
#include <utility>

void AppInit(ui::Platform& platform) {
    platform.init();
}

bool AppProcessEvents(bool pump) {
    Application* app = Application::instance();
    if (app == nullptr)
        return false;
    app->processAsioEvents();
    return pump && app->platform().dispatchEvent();
}

void AppModalLoop() {
    Application* app = Application::instance();
    if (app == nullptr)
        return;
    app->platform().runLoop();
    // Posted deletions of the closed windows run before the program shuts down.
    Application::repeatProcessEvents(1, false);
    if (ApplicationDelegate* delegate = app->delegate())
        delegate->appShutdown();
}

void AppRunModal(const std::function<bool()>& running) {
    if (Application* app = Application::instance())
        app->platform().runModalLoop(running);
}

void AppQuit() {
    for (ui::Window* window : AppMainWindows()) {
        // A window closed meanwhile (by another one's close) is not asked again.
        const auto mains = AppMainWindows();
        if (std::find(mains.begin(), mains.end(), window) == mains.end() ||
            !window->isInitialized())
            continue;
        const std::weak_ptr<char> alive = window->lifeToken();
        window->closeWindow();
        // A window that stays has refused (the user cancelled its save question): that ends
        // the whole quit, so the windows after it keep their changes without being asked.
        if (!alive.expired() && !window->isDismissed())
            return;
    }
}

void AppShutdown(ui::Platform& platform) {
    platform.shutdown();
}

std::vector<ui::Window*> AppWindows() {
    const Application* app = Application::instance();
    return app != nullptr ? app->priv().windows : std::vector<ui::Window*>();
}

std::vector<ui::Window*> AppMainWindows() {
    const Application* app = Application::instance();
    return app != nullptr ? app->priv().mainWindows : std::vector<ui::Window*>();
}

void AppOnAsioTimer() {
    AppProcessEvents(false);
}

bool AppTakesOwnReports() {
    const Application* app = Application::instance();
    return app != nullptr && !app->dialogs().quitUnderWay() && !app->priv().mainWindows.empty();
}

void AppWillFinishLaunching() {
    Application* app = Application::instance();
    if (app == nullptr)
        return;
    app->priv().launching = true;
    // A terminate signal may come before the launch has made the main window: its quit would
    // find no window to close and be spent. The launch holds it as a handler under way does.
    if (!std::exchange(app->priv().launchHoldsQuit, true))
        app->dialogs().handlerStarted();
}

namespace {

// Ends the launch's hold on a quit request however the launch ends: a quit asked meanwhile
// runs from the next poll, once the first window is up.
class LaunchHold {
public:
    explicit LaunchHold(Application& app) : m_app(app) {}
    ~LaunchHold() {
        if (std::exchange(m_app.priv().launchHoldsQuit, false))
            m_app.dialogs().handlerEnded();
    }
    LaunchHold(const LaunchHold&) = delete;
    LaunchHold& operator=(const LaunchHold&) = delete;

private:
    Application& m_app;
};

} // namespace

void AppDidFinishLaunching() {
    Application* app = Application::instance();
    if (app == nullptr)
        return;
    app->priv().launching = false;
    const LaunchHold hold(*app);
    ApplicationDelegate* delegate = app->delegate();
    if (delegate == nullptr)
        return;
    if (!delegate->appInit()) {
        app->platform().stopLoop();
        return;
    }
    ui::Window* window = delegate->createWindow();
    if (window == nullptr) {
        // Without a main window nothing could ever end the loop.
        app->platform().stopLoop();
        return;
    }
    window->setAutoDelete();
    window->startup();
}

namespace {

// AppOpenFile, the loads started for the path joining the report when there is one.
bool OpenHandedFile(const std::string& path, const std::shared_ptr<HandOverReport>& report) {
    Application* app = Application::instance();
    if (app == nullptr || path.find("-psn_") != std::string::npos)
        return false;
    if (app->priv().launching) {
        g_app_shell_filename = path;
        return true;
    }
    app->post([path, report] {
        const Application* a = Application::instance();
        if (ui::Window* window = a != nullptr ? a->currentMainWindow() : nullptr) {
            const HandOverReport::Scope reporting(report);
            ui::WindowHandlerScope scope(*window);
            window->onInstanceData(path);
        }
    });
    return true;
}

} // namespace

bool AppOpenFile(const std::string& path) {
    return OpenHandedFile(path, nullptr);
}

void AppOpenFiles(const std::vector<std::string>& paths) {
    // The failures of several files are told together once their loads have ended.
    const std::shared_ptr<HandOverReport> report =
        paths.size() > 1 ? std::make_shared<HandOverReport>(paths) : nullptr;
    for (const std::string& path : paths)
        OpenHandedFile(path, report);
}

void AppShouldTerminate() {
    if (Application* app = Application::instance())
        app->quit();
}

void AppColorsChanged() {
    if (Application* app = Application::instance())
        app->post([] {
            for (ui::Window* window : AppWindows())
                window->colorsChanged();
        });
}
