#include "support/gtk/WindowPicture.h"

#include "ui_platform/GtkHandles.h"
#include "ui_platform/menus/GtkMenuBackend.h"

#include <gtk/gtk.h>

#include <cstdio>

namespace kvtest {

namespace {

// Lets the window map and draw: a few frames' worth of the display's round trips.
void Settle() {
    for (int frame = 0; frame < 10; ++frame) {
        gdk_display_sync(gdk_display_get_default());
        for (int i = 0; i < 200 && gtk_events_pending(); ++i)
            gtk_main_iteration_do(FALSE);
        g_usleep(20000);
    }
}

// Saves the image (taken: released here) as a PNG file; false, with a message, when there is no
// image or it cannot be written.
bool SavePng(GdkPixbuf* image, const std::string& path) {
    const bool ok =
        image != nullptr && gdk_pixbuf_save(image, path.c_str(), "png", nullptr, nullptr);
    if (image != nullptr)
        g_object_unref(image);
    if (!ok)
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
    return ok;
}

// Reads the window back from the display: the native lists draw into their own surfaces, which
// painting the widget tree into an image does not always reach.
bool WritePng(ui::Window& w, const std::string& path) {
    GtkWidget* window = GTK_WIDGET(ui::ToGtkWindow(w.windowId()));
    GdkWindow* surface = gtk_widget_get_window(window);
    GdkPixbuf* image =
        surface == nullptr
            ? nullptr
            : gdk_pixbuf_get_from_window(surface, 0, 0, gtk_widget_get_allocated_width(window),
                                         gtk_widget_get_allocated_height(window));
    return SavePng(image, path);
}

bool WriteScreenPng(const std::string& path) {
    GdkWindow* root = gdk_get_default_root_window();
    GdkPixbuf* image = gdk_pixbuf_get_from_window(root, 0, 0, gdk_window_get_width(root),
                                                  gdk_window_get_height(root));
    return SavePng(image, path);
}

struct PopupShot {
    ui::Menu* menu;
    std::string path;
    bool ok = false;
};

gboolean ShootPopup(gpointer data) {
    auto* shot = static_cast<PopupShot*>(data);
    ui::GtkMenuBackend* native = ui::GtkMenuBackend::of(*shot->menu);
    if (native == nullptr || !gtk_widget_get_visible(GTK_WIDGET(native->gtkMenu())))
        return G_SOURCE_CONTINUE;
    Settle();
    shot->ok = WriteScreenPng(shot->path);
    gtk_menu_shell_deactivate(GTK_MENU_SHELL(native->gtkMenu()));
    return G_SOURCE_REMOVE;
}

} // namespace

bool RenderPopupMenu(ui::Menu& menu, const std::function<void()>& open, const std::string& path) {
    PopupShot shot{&menu, path};
    const guint source = g_timeout_add(200, ShootPopup, &shot);
    open();
    // The pop-up never showed: the poll must not outlive the shot it points at.
    if (!shot.ok)
        g_source_remove(source);
    Settle();
    if (!shot.ok)
        std::fprintf(stderr, "the pop-up menu for %s did not show\n", path.c_str());
    return shot.ok;
}

bool RenderScreen(const std::string& path, const std::function<bool()>& ready) {
    Settle();
    for (int i = 0; i < 25 && !ready(); ++i)
        Settle();
    for (int i = 0; i < 4; ++i)
        Settle();
    return WriteScreenPng(path);
}

bool RenderWindow(std::unique_ptr<ui::Window> dialog, const std::string& path,
                  const std::function<bool()>& ready) {
    dialog->showWindow(true);
    Settle();
    for (int i = 0; i < 25 && !ready(); ++i)
        Settle();
    // A few more frames for what the last events laid out to be drawn.
    for (int i = 0; i < 4; ++i)
        Settle();
    const bool ok = WritePng(*dialog, path);
    dialog->showWindow(false);
    Settle();
    return ok;
}

} // namespace kvtest
