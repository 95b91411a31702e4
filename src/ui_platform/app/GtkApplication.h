#pragma once

#include "ui/platform/NativeViews.h"
#include "ui/platform/TreeViewBackend.h"
#include "ui_platform/GtkPlatform.h"

#include <gio/gio.h>
#include <glib.h>
#include <memory>
#include <vector>

namespace ui {

class GtkServices;

// The platform application on GTK: a GApplication for the hand-over of documents, a GMainLoop
// as the main loop, and a recursive 16 ms GLib source that polls the core queue, so that the
// polling goes on inside nested loops started from a poll. SIGINT and SIGTERM are terminate
// requests.
class GtkPlatform final : public Platform {
public:
    explicit GtkPlatform(GtkPlatformOptions options);
    ~GtkPlatform() override;

    void init() override;
    void shutdown() override;
    bool dispatchEvent() override;
    void runLoop() override;
    void stopLoop() override;
    void runModalLoop(const std::function<bool()>& running) override;
    // The icon list of every GTK window that has none of its own.
    void setProgramIcon(const std::string& imagePath) override;
    bool isRunning() override;
    void passToInstance(const std::vector<std::string>& files) override;
    std::unique_ptr<WindowBackend> createWindow(Window& window, int type,
                                                WindowId__* parent) override;
    std::unique_ptr<WindowBackend> createHostedWindow(Window& window, WidgetId__* host) override;
    PlatformServices& services() override;
    std::unique_ptr<MenuBackend> createMenu(Menu& menu) override;
    std::unique_ptr<EditViewBackend> createEditView(NEdit& control) override;
    std::unique_ptr<TextViewBackend> createTextView(NTextEdit& control) override;
    std::unique_ptr<CalendarViewBackend> createCalendarView(NCalendarCtrl& control) override;
    FilePanels* filePanels() override;
    std::unique_ptr<TreeViewBackend> createTreeView(NWidget& control,
                                                    TreeViewModel& model) override;
    std::unique_ptr<ListViewBackend> createListView(NWidget& control, ListViewHost& host) override;

private:
    void createApplication();

    GtkPlatformOptions m_options;
    GApplication* m_app = nullptr;
    GMainLoop* m_loop = nullptr;
    GSource* m_poll = nullptr;
    std::vector<guint> m_signalSources;
    gulong m_themeHandler = 0;
    std::unique_ptr<GtkServices> m_services;
};

} // namespace ui
