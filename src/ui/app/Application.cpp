#include "ui/app/Application.h"

#include "core/app/Sleep.h"
#include "core/files/ResourceFiles.h"
#include "midi/services/DeviceServices.h"
#include "ui/app/AppOperations.h"
#include "ui/app/ApplicationDelegate.h"
#include "ui/app/ApplicationPrivate.h"
#include "ui/painting/PaintStyle.h"
#include "ui/services/Processes.h"
#include "ui/themes/Schemes.h"
#include "ui/themes/Theme.h"
#include "ui/windows/Window.h"
#include "ui/windows/WindowHandlerScope.h"

#include <algorithm>

std::atomic<Application*> Application::m_app{nullptr};

namespace {

// The device's fixed waits keep the windows and the queue alive, as the toolkit's own do.
void DeviceWait(int ms) {
    Application::repeatProcessEvents(ms, true);
}

int ApplicationTheme() {
    const Application* app = Application::instance();
    return app != nullptr ? app->theme() : ui::DefaultTheme();
}

// The codes each program is known by: the product code of its update check and its icon.
struct ProductInfo {
    const char* code;
    const char* icon;
};

ProductInfo ProductOf(const std::string& name) {
    if (name == "KV Editor")
        return {"rqzc", "VorelEditKV.icns"};
    return {"rqzb", "VorelLibKV.icns"};
}

} // namespace

Application::Application(std::string name, std::unique_ptr<ui::Platform> platform)
    : CoreApp(std::make_unique<ApplicationPrivate>(std::move(platform)), std::move(name)),
      m_dialogs(*this, [] { AppQuit(); }), m_rights("Copyright \u00A9 " + company()),
      m_url("http://www.edrintalvo.com/"), m_email("support@edrintalvo.com"),
      m_productCode(ProductOf(this->name()).code), m_iconName(ProductOf(this->name()).icon),
      m_theme(ui::DefaultTheme()) {
    m_app.store(this);
    SetProcessDisplayName(this->name());
    SetEventPump(&DeviceWait);
    ui::SetThemeSource(&ApplicationTheme);
    setFont(ui::GetFontScheme(0).font);
    connect(m_versionRequest, *this, &Application::onVersionReply);
    // Every window without an icon of its own, dialogs and boxes too, shows the program's.
    if (const std::string icon = GetAssetPath(m_iconName); !icon.empty())
        this->platform().setProgramIcon(icon);
}

Application::~Application() {
    SetEventPump(nullptr);
    ui::SetThemeSource(nullptr);
    m_handedSplashes.clear();
    m_splash.reset();
    m_delegate.reset();
    m_app.store(nullptr);
}

ui::Platform& Application::platform() {
    return priv().platform();
}

ApplicationPrivate& Application::priv() {
    // The core's queue is the private part this object built.
    return static_cast<ApplicationPrivate&>(queue());
}

const ApplicationPrivate& Application::priv() const {
    return const_cast<Application*>(this)->priv();
}

void Application::setDelegate(std::unique_ptr<ApplicationDelegate> delegate) {
    m_delegate = std::move(delegate);
}

void Application::exec() {
    AppModalLoop();
}

void Application::quit() {
    m_dialogs.requestQuit();
}

bool Application::repeatProcessEvents(int ms, bool pump) {
    Application* app = instance();
    if (app == nullptr || !app->isMainThread()) {
        if (app != nullptr)
            app->priv().sleep(ms);
        else
            SleepMs(ms);
        return false;
    }
    // At least one pass, and one at least every 20 ms: a wait of 45 ms polls four times with
    // sleeps of 20, 20 and 5 ms between.
    for (;;) {
        const bool dispatched = AppProcessEvents(pump);
        if (ms <= 0)
            return dispatched;
        const int slice = std::min(ms, 20);
        app->priv().sleep(slice);
        ms -= slice;
    }
}

void Application::postCommand(ui::Window* window, int id) {
    post(window->guard([window, id] {
        ui::WindowHandlerScope scope(*window);
        window->onCommand(id);
    }));
}

std::vector<ui::Window*> Application::windows() const {
    return AppWindows();
}

std::vector<ui::Window*> Application::mainWindows() const {
    return AppMainWindows();
}

ui::Window* Application::activeWindow() const {
    for (ui::Window* w : windows())
        if (w->isWindowActivated())
            return w;
    return nullptr;
}

ui::Window* Application::activeMainWindow() const {
    for (ui::Window* w : mainWindows())
        if (w->isWindowActivated())
            return w;
    return nullptr;
}

ui::Window* Application::currentMainWindow() const {
    if (ui::Window* active = activeMainWindow())
        return active;
    const auto list = mainWindows();
    return list.empty() ? nullptr : list.front();
}

void Application::showSplash(std::unique_ptr<ui::Window> splash) {
    if (!isMainThread()) {
        {
            const std::lock_guard<std::mutex> lock(m_splashMutex);
            m_handedSplashes.push_back(std::move(splash));
        }
        post([this] { showHandedOverSplash(); });
        return;
    }
    m_splash.reset();
    m_splash = std::move(splash);
    // One native event, a millisecond, and one more, so the splash is drawn before the
    // start-up work goes on.
    AppProcessEvents(true);
    priv().sleep(1);
    AppProcessEvents(true);
}

void Application::showHandedOverSplash() {
    std::vector<std::unique_ptr<ui::Window>> handed;
    {
        const std::lock_guard<std::mutex> lock(m_splashMutex);
        handed.swap(m_handedSplashes);
    }
    if (!handed.empty())
        showSplash(std::move(handed.back()));
}

void Application::closeSplash() {
    m_splash.reset();
}
