#include "ui_platform/app/GtkApplication.h"

#include "core/app/VDebug.h"
#include "ui/app/AppOperations.h"
#include "ui/painting/UiUnits.h"
#include "ui_platform/menus/GtkMenuBackend.h"
#include "ui_platform/painting/InstallPainting.h"
#include "ui_platform/services/GtkServices.h"
#include "ui_platform/windows/GtkViewBackend.h"
#include "ui_platform/windows/GtkWindowBackend.h"
#include "ui_platform/windows/GtkWindowIcons.h"

#include <csignal>
#include <exception>
#include <glib-unix.h>
#include <gtk/gtk.h>
#include <stdexcept>

namespace ui {
namespace {

// Posted work and timers run at most this late while the loop is idle.
constexpr guint kPollMs = 16;

// Runs our work for a GLib source. An exception must not unwind through GLib's C frames, nor
// out of a modal run whose loop dispatched the source: it is told here and goes no further.
void RunFromSource(void (*work)(), const char* failed) {
    try {
        work();
    } catch (const std::exception& e) {
        VDebug() << failed << e.what();
    }
}

gboolean OnPoll(gpointer) {
    // The handlers not yet run stay queued for the next poll.
    RunFromSource(AppOnAsioTimer, "Posted work failed: ");
    return G_SOURCE_CONTINUE;
}

gboolean OnTerminateSignal(gpointer) {
    // A dialog the quit asks may throw from its done; it then decides nothing and stays.
    RunFromSource(AppShouldTerminate, "The quit's request failed: ");
    return G_SOURCE_CONTINUE;
}

gboolean OnLaunched(gpointer) {
    AppDidFinishLaunching();
    return G_SOURCE_REMOVE;
}

void OnThemeChanged(GObject*, GParamSpec*, gpointer) {
    AppColorsChanged();
}

} // namespace

GtkPlatform::GtkPlatform(GtkPlatformOptions options) : m_options(std::move(options)) {}

GtkPlatform::~GtkPlatform() {
    shutdown();
    m_services.reset();
    if (m_loop != nullptr)
        g_main_loop_unref(m_loop);
    if (m_app != nullptr)
        g_object_unref(m_app);
}

void GtkPlatform::init() {
    // Stored window positions and pointer warping need X11; Wayland only where X11 is missing.
    // GTK starts once per process; later platforms find it started.
    static const bool backendsChosen = (gdk_set_allowed_backends("x11,wayland"), true);
    (void)backendsChosen;
    if (!gtk_init_check(nullptr, nullptr))
        throw std::runtime_error("Cannot open the display");
    GtkSettings* settings = gtk_settings_get_default();
    // The programs are drawn for a light appearance, whatever the desktop prefers.
    g_object_set(settings, "gtk-application-prefer-dark-theme", FALSE, nullptr);
    m_themeHandler =
        g_signal_connect(settings, "notify::gtk-theme-name", G_CALLBACK(OnThemeChanged), nullptr);
    m_services = std::make_unique<GtkServices>();
    // Text is measured from here on: the painting services and the shipped font come first,
    // then the UI unit is measured with them.
    InstallGtkPainting();
    InitUIX();

    m_poll = g_timeout_source_new(kPollMs);
    // Modal loops are started from inside a poll; without recursion the source would stay
    // silent in them.
    g_source_set_can_recurse(m_poll, TRUE);
    g_source_set_callback(m_poll, OnPoll, nullptr, nullptr);
    g_source_attach(m_poll, nullptr);

    m_signalSources = {g_unix_signal_add(SIGINT, OnTerminateSignal, nullptr),
                       g_unix_signal_add(SIGTERM, OnTerminateSignal, nullptr)};
    m_loop = g_main_loop_new(nullptr, FALSE);
    createApplication();
}

void GtkPlatform::shutdown() {
    if (m_poll != nullptr) {
        g_source_destroy(m_poll);
        g_source_unref(m_poll);
        m_poll = nullptr;
    }
    for (guint id : m_signalSources)
        g_source_remove(id);
    m_signalSources.clear();
    if (m_themeHandler != 0) {
        g_signal_handler_disconnect(gtk_settings_get_default(), m_themeHandler);
        m_themeHandler = 0;
    }
}

void GtkPlatform::setProgramIcon(const std::string& imagePath) {
    if (GList* icons = LoadIconList(imagePath)) {
        gtk_window_set_default_icon_list(icons);
        FreeIconList(icons);
    }
}

bool GtkPlatform::dispatchEvent() {
    return g_main_context_iteration(nullptr, FALSE) != FALSE;
}

void GtkPlatform::runLoop() {
    AppWillFinishLaunching();
    g_idle_add(OnLaunched, nullptr);
    g_main_loop_run(m_loop);
}

void GtkPlatform::stopLoop() {
    if (m_loop != nullptr && g_main_loop_is_running(m_loop))
        g_main_loop_quit(m_loop);
}

void GtkPlatform::runModalLoop(const std::function<bool()>& running) {
    // Blocks for the next event; the poll source wakes it at least every 16 ms.
    while (running())
        g_main_context_iteration(nullptr, TRUE);
}

std::unique_ptr<WindowBackend> GtkPlatform::createWindow(Window& window, int type,
                                                         WindowId__* parent) {
    return std::make_unique<GtkWindowBackend>(window, type, parent);
}

std::unique_ptr<WindowBackend> GtkPlatform::createHostedWindow(Window& window, WidgetId__* host) {
    return std::make_unique<GtkViewBackend>(window, host);
}

PlatformServices& GtkPlatform::services() {
    return *m_services;
}

std::unique_ptr<MenuBackend> GtkPlatform::createMenu(Menu& menu) {
    return std::make_unique<GtkMenuBackend>(menu);
}

std::unique_ptr<Platform> CreateGtkPlatform(const GtkPlatformOptions& options) {
    return std::make_unique<GtkPlatform>(options);
}

} // namespace ui
