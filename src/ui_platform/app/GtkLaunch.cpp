// The GApplication half of the GTK platform: documents handed over by a second launch (or by
// the desktop) and the check for a running instance.
#include "core/app/VDebug.h"
#include "ui/app/AppDialogs.h"
#include "ui/app/AppOperations.h"
#include "ui/app/Application.h"
#include "ui/windows/Window.h"
#include "ui_platform/app/GtkApplication.h"

#include <string>
#include <vector>

namespace ui {
namespace {

// A file the programs cannot read as a path (another computer's, as the desktop hands over an
// sftp:// location) is told to the user instead of being opened as a name that leads nowhere.
void RefuseFile(const std::string& uri) {
    VDebug() << "Handed-over file without a local path refused: " << uri;
    Application* app = Application::instance();
    if (app == nullptr)
        return;
    // Told from the queue: a modal box has no place inside the hand-over's signal.
    app->post([uri] {
        const Application* a = Application::instance();
        const Window* window = a != nullptr ? a->currentMainWindow() : nullptr;
        ShowInfoBox("Can't open \"" + uri + "\": only files on this computer can be opened.", "",
                    window != nullptr ? window->windowId() : nullptr);
    });
}

void OnOpen(GApplication*, GFile** files, gint count, gchar*, gpointer) {
    std::vector<std::string> paths;
    for (gint i = 0; i < count; ++i) {
        if (gchar* path = g_file_get_path(files[i])) {
            paths.emplace_back(path);
            g_free(path);
            continue;
        }
        gchar* uri = g_file_get_uri(files[i]);
        RefuseFile(uri != nullptr ? uri : "");
        g_free(uri);
    }
    AppOpenFiles(paths);
}

// A second launch without documents brings the running program to the front.
void OnActivate(GApplication*, gpointer) {
    const Application* app = Application::instance();
    if (Window* window = app != nullptr ? app->currentMainWindow() : nullptr)
        window->activateWindow();
}

} // namespace

void GtkPlatform::createApplication() {
    const char* id = g_application_id_is_valid(m_options.applicationId.c_str())
                         ? m_options.applicationId.c_str()
                         : nullptr;
    auto flags = static_cast<GApplicationFlags>(G_APPLICATION_HANDLES_OPEN);
    // An application without a valid id cannot be unique.
    if (!m_options.unique || id == nullptr)
        flags = static_cast<GApplicationFlags>(flags | G_APPLICATION_NON_UNIQUE);
    m_app = g_application_new(id, flags);
    g_signal_connect(m_app, "open", G_CALLBACK(OnOpen), nullptr);
    g_signal_connect(m_app, "activate", G_CALLBACK(OnActivate), nullptr);
}

bool GtkPlatform::isRunning() {
    GError* error = nullptr;
    // Without a session bus the registration succeeds as a program on its own.
    if (!g_application_register(m_app, nullptr, &error)) {
        VDebug() << "Cannot register the application: " << (error ? error->message : "");
        g_clear_error(&error);
        return false;
    }
    return g_application_get_is_remote(m_app) != FALSE;
}

void GtkPlatform::passToInstance(const std::vector<std::string>& files) {
    if (files.empty()) {
        g_application_activate(m_app);
    } else {
        std::vector<GFile*> list;
        for (const std::string& file : files)
            list.push_back(g_file_new_for_commandline_arg(file.c_str()));
        g_application_open(m_app, list.data(), static_cast<gint>(list.size()), "");
        for (GFile* file : list)
            g_object_unref(file);
    }
    // The request is sent asynchronously; it must leave before this process ends.
    if (GDBusConnection* bus = g_application_get_dbus_connection(m_app))
        g_dbus_connection_flush_sync(bus, nullptr, nullptr);
}

} // namespace ui
