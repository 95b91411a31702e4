// What the diagnostics of the platform read: the theme's colours and what GTK knows of a view.
#include "core/text/Format.h"
#include "ui_platform/services/GtkServices.h"
#include "ui_platform/windows/GtkAreaOps.h"

#include <cmath>

namespace ui {
namespace {

// The colours every GTK 3 theme is asked to name.
constexpr const char* kThemeColors[] = {
    "theme_fg_color",
    "theme_bg_color",
    "theme_text_color",
    "theme_base_color",
    "theme_selected_bg_color",
    "theme_selected_fg_color",
    "insensitive_bg_color",
    "insensitive_fg_color",
    "insensitive_base_color",
    "theme_unfocused_fg_color",
    "theme_unfocused_bg_color",
    "borders",
    "unfocused_borders",
    "warning_color",
    "error_color",
    "success_color",
};

Color ColorOf(const GdkRGBA& c) {
    return Color(float(c.red), float(c.green), float(c.blue), float(c.alpha));
}

// A menu item's colour in the state as the theme styles it inside a menu: its background, or
// its text colour.
Color MenuItemColor(GtkStateFlags state, bool background) {
    GtkWidget* menu = gtk_menu_new();
    // A new menu has only a floating reference. Sinking it gives this function a real one, which
    // keeps the menu valid until the final unref, after gtk_widget_destroy has taken down the menu
    // and its item.
    g_object_ref_sink(menu);
    GtkWidget* item = gtk_menu_item_new_with_label("Item");
    gtk_menu_shell_append(GTK_MENU_SHELL(menu), item);
    GtkStyleContext* context = gtk_widget_get_style_context(item);
    // The state is changed only between save and restore, so the item's own context ends as it
    // began.
    gtk_style_context_save(context);
    gtk_style_context_set_state(context, state);
    // Opaque black is the answer if the theme yields no background value.
    GdkRGBA c{0, 0, 0, 1};
    if (background) {
        GdkRGBA* fill = nullptr;
        // This getter hands out an allocated copy of the colour, which has to be freed after it is
        // read.
        gtk_style_context_get(context, state, GTK_STYLE_PROPERTY_BACKGROUND_COLOR, &fill, nullptr);
        if (fill != nullptr) {
            c = *fill;
            gdk_rgba_free(fill);
        }
    } else {
        gtk_style_context_get_color(context, state, &c);
    }
    gtk_style_context_restore(context);
    gtk_widget_destroy(menu);
    g_object_unref(menu);
    return ColorOf(c);
}

} // namespace

std::vector<std::pair<std::string, Color>> GtkServices::systemColors() {
    GtkStyleContext* context = NewWindowStyleContext();
    std::vector<std::pair<std::string, Color>> colors;
    for (const char* name : kThemeColors) {
        GdkRGBA c{};
        // A name the theme does not define is left out, so the list can be shorter than
        // kThemeColors but keeps its order.
        if (gtk_style_context_lookup_color(context, name, &c))
            colors.emplace_back(name, ColorOf(c));
    }
    g_object_unref(context);
    return colors;
}

Color GtkServices::selectedMenuItemColor() {
    // Prelight is the state GTK gives the item under the pointer or reached by the keyboard.
    return MenuItemColor(GTK_STATE_FLAG_PRELIGHT, true);
}

Color GtkServices::menuItemTextColor() {
    return MenuItemColor(GTK_STATE_FLAG_NORMAL, false);
}

std::string GtkServices::describeView(WidgetId__* view) {
    if (view == nullptr)
        return "no view";
    // The view handle is the widget's own pointer under another type.
    GtkWidget* widget = reinterpret_cast<GtkWidget*>(view);
    int x = 0, y = 0;
    // This fails for a widget that is not realized. Nothing is stored then, so x and y stay 0 and
    // the text says "not placed".
    const bool placed = gtk_widget_translate_coordinates(widget, gtk_widget_get_toplevel(widget), 0,
                                                         0, &x, &y) != FALSE;
    const Point screen = AreaScreenOrigin(widget);
    // A result reads like "GtkLabel (8, 40, 100, 20) in its window, at (208, 140) on the screen,
    // shown, focused": position, then size. "shown" also requires every parent to be visible, so a
    // visible widget in a hidden window counts as hidden.
    return qv::sprintf("%s (%d, %d, %d, %d) in its window%s, at (%d, %d) on the screen, %s%s",
                       G_OBJECT_TYPE_NAME(widget), x, y, gtk_widget_get_allocated_width(widget),
                       gtk_widget_get_allocated_height(widget), placed ? "" : " (not placed)",
                       int(std::lround(screen.x)), int(std::lround(screen.y)),
                       gtk_widget_is_visible(widget) ? "shown" : "hidden",
                       gtk_widget_has_focus(widget) ? ", focused" : "");
}

} // namespace ui
