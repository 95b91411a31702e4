#include "core/files/ResourceFiles.h"
#include "support/gtk/GtkTestApp.h"
#include "ui/windows/Window.h"
#include "ui_platform/GtkHandles.h"

#include <gtest/gtest.h>

#include <cstring>
#include <gtk/gtk.h>
#include <vector>

namespace {

// The sides of the pictures of an icon list, which it frees.
std::vector<int> Sides(GList* icons) {
    std::vector<int> sides;
    for (GList* item = icons; item != nullptr; item = item->next) {
        auto* picture = GDK_PIXBUF(item->data);
        EXPECT_EQ(gdk_pixbuf_get_width(picture), gdk_pixbuf_get_height(picture));
        sides.push_back(gdk_pixbuf_get_width(picture));
    }
    g_list_free(icons);
    return sides;
}

std::vector<int> WindowIconSides(const ui::Window& window) {
    return Sides(gtk_window_get_icon_list(ui::ToGtkWindow(window.windowId())));
}

// The sizes a window manager or task bar picks from, up to the icon file's largest picture.
const std::vector<int> kProgramIconSides = {16, 24, 32, 48, 64, 128, 256};

TEST(GtkWindowIcon, ANamedResourcePictureBecomesTheWindowsIcon) {
    kvtest::GtkTestApp testApp;
    ui::Window window;
    window.setWindowIcon("searchfile.png");
    EXPECT_EQ(WindowIconSides(window), std::vector<int>{16});
    // An icon file gives its picture at every size.
    window.setWindowIcon("VorelLibKV.icns");
    EXPECT_EQ(WindowIconSides(window), kProgramIconSides);
    // A name the resources lack leaves the icon as it was.
    window.setWindowIcon("no-such-picture.png");
    EXPECT_EQ(WindowIconSides(window), kProgramIconSides);
}

// Whether two pictures have the same size and pixels.
bool SamePicture(GdkPixbuf* a, GdkPixbuf* b) {
    if (gdk_pixbuf_get_width(a) != gdk_pixbuf_get_width(b) ||
        gdk_pixbuf_get_height(a) != gdk_pixbuf_get_height(b) ||
        gdk_pixbuf_get_rowstride(a) != gdk_pixbuf_get_rowstride(b) ||
        gdk_pixbuf_get_n_channels(a) != gdk_pixbuf_get_n_channels(b))
        return false;
    const gsize length = gdk_pixbuf_get_byte_length(a);
    return length == gdk_pixbuf_get_byte_length(b) &&
           std::memcmp(gdk_pixbuf_read_pixels(a), gdk_pixbuf_read_pixels(b), length) == 0;
}

TEST(GtkWindowIcon, EveryWindowWithoutAnIconOfItsOwnShowsTheProgramsIcon) {
    for (const char* program : {"KV Librarian", "KV Editor"}) {
        SCOPED_TRACE(program);
        kvtest::GtkTestApp testApp(30000, program);
        GList* icons = gtk_window_get_default_icon_list();
        ASSERT_NE(icons, nullptr);
        // The largest is the program's own picture as its icon file holds it.
        GdkPixbuf* own =
            gdk_pixbuf_new_from_file(GetAssetPath(testApp.app().iconName()).c_str(), nullptr);
        ASSERT_NE(own, nullptr);
        EXPECT_TRUE(SamePicture(GDK_PIXBUF(g_list_last(icons)->data), own));
        g_object_unref(own);
        EXPECT_EQ(Sides(icons), kProgramIconSides);
    }
}

} // namespace
