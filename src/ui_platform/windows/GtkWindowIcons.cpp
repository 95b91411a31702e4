#include "ui_platform/windows/GtkWindowIcons.h"

#include <algorithm>

namespace ui {
namespace {

// The sides, in pixels, of the smaller copies.
constexpr int kSides[] = {16, 24, 32, 48, 64, 128};

} // namespace

GList* LoadIconList(const std::string& path) {
    GdkPixbuf* picture = gdk_pixbuf_new_from_file(path.c_str(), nullptr);
    if (picture == nullptr)
        return nullptr;
    const int width = gdk_pixbuf_get_width(picture);
    const int height = gdk_pixbuf_get_height(picture);
    const int longer = std::max(width, height);
    GList* icons = nullptr;
    for (const int side : kSides) {
        if (side >= longer)
            break;
        // The aspect is kept: the longer edge takes the side.
        GdkPixbuf* copy =
            gdk_pixbuf_scale_simple(picture, std::max(1, width * side / longer),
                                    std::max(1, height * side / longer), GDK_INTERP_HYPER);
        if (copy != nullptr)
            icons = g_list_append(icons, copy);
    }
    return g_list_append(icons, picture);
}

void FreeIconList(GList* icons) {
    g_list_free_full(icons, g_object_unref);
}

} // namespace ui
