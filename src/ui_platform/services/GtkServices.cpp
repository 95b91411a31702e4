/*
 * Answers the toolkit's questions about theme colour, fonts, scroll bar width, clipboard and
 * modifier keys by asking GTK, GDK and Pango anew on each call, with nothing cached. The only
 * state used here is the cursor's shape and visibility: both setters store their value and then
 * call applyCursor(), which works out the cursor from the two together. Objects made for one
 * question are released before the answer is returned, except the style context of
 * NewWindowStyleContext(), which passes to the caller.
 */
#include "ui_platform/services/GtkServices.h"

#include <cmath>

namespace ui {
namespace {

// The theme's selection colour when the theme names none.
constexpr GdkRGBA kFallbackAccent{0.208, 0.518, 0.894, 1.0};

// The names are the CSS cursor names that GDK looks up in the cursor theme. The arrow, and a shape
// without a case here, gets "default".
const char* CursorName(MouseCursor shape) {
    switch (shape) {
    case MouseCursor::Wait:
        return "wait";
    case MouseCursor::IBeam:
        return "text";
    case MouseCursor::SizeHorizontal:
        return "ew-resize";
    case MouseCursor::SizeVertical:
        return "ns-resize";
    case MouseCursor::PointingHand:
        return "pointer";
    case MouseCursor::ClosedHand:
        return "grabbing";
    default:
        return "default";
    }
}

} // namespace

GtkStyleContext* NewWindowStyleContext() {
    GtkStyleContext* context = gtk_style_context_new();
    GtkWidgetPath* path = gtk_widget_path_new();
    // A style context without a widget needs a path to say what it styles; this one makes the
    // theme's rules for windows apply.
    gtk_widget_path_append_type(path, GTK_TYPE_WINDOW);
    gtk_style_context_set_path(context, path);
    gtk_style_context_set_screen(context, gdk_screen_get_default());
    gtk_widget_path_unref(path);
    return context;
}

GtkServices::~GtkServices() = default;

Color GtkServices::accentColor() {
    GtkStyleContext* context = NewWindowStyleContext();
    GdkRGBA c{};
    if (!gtk_style_context_lookup_color(context, "theme_selected_bg_color", &c))
        c = kFallbackAccent;
    g_object_unref(context);
    return Color(float(c.red), float(c.green), float(c.blue), float(c.alpha));
}

std::vector<std::string> GtkServices::systemFonts() {
    PangoFontFamily** families = nullptr;
    int count = 0;
    // Pango hands over the array but keeps the families and their names, so the names are copied
    // and only the array is freed.
    pango_font_map_list_families(pango_cairo_font_map_get_default(), &families, &count);
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i)
        names.emplace_back(pango_font_family_get_name(families[i]));
    g_free(families);
    return names;
}

int GtkServices::scrollerWidth() {
    // A scroll bar on its own is drawn as an overlay indicator and measures 0; the width that
    // a list must leave is that of a scrolled window's bar without overlay scrolling.
    GtkWidget* scrolled = gtk_scrolled_window_new(nullptr, nullptr);
    // A new widget has a floating reference; sinking it makes it ours, so the widget outlives
    // gtk_widget_destroy() and goes with the unref after it.
    g_object_ref_sink(scrolled);
    gtk_scrolled_window_set_overlay_scrolling(GTK_SCROLLED_WINDOW(scrolled), FALSE);
    int minimum = 0, natural = 0;
    gtk_widget_get_preferred_width(
        gtk_scrolled_window_get_vscrollbar(GTK_SCROLLED_WINDOW(scrolled)), &minimum, &natural);
    gtk_widget_destroy(scrolled);
    g_object_unref(scrolled);
    return natural;
}

void GtkServices::setPointerVisible(bool visible) {
    // The shape is left alone, so one set while the pointer is hidden shows once it is visible
    // again.
    m_pointerVisible = visible;
    applyCursor();
}

void GtkServices::setCursor(MouseCursor shape) {
    m_shape = shape;
    applyCursor();
}

void GtkServices::applyCursor() {
    GdkDisplay* display = gdk_display_get_default();
    GdkCursor* cursor = m_pointerVisible ? gdk_cursor_new_from_name(display, CursorName(m_shape))
                                         : gdk_cursor_new_for_display(display, GDK_BLANK_CURSOR);
    GList* windows = gtk_window_list_toplevels();
    // Windows not realized have no GdkWindow to take a cursor and are passed over.
    for (GList* w = windows; w != nullptr; w = w->next)
        if (GdkWindow* gdk = gtk_widget_get_window(GTK_WIDGET(w->data)))
            gdk_window_set_cursor(gdk, cursor);
    g_list_free(windows);
    // Each window holds its own reference to the cursor, so ours can go.
    if (cursor != nullptr)
        g_object_unref(cursor);
}

void GtkServices::setClipboardText(const std::string& text) {
    GtkClipboard* clipboard = gtk_clipboard_get(GDK_SELECTION_CLIPBOARD);
    gtk_clipboard_set_text(clipboard, text.data(), static_cast<gint>(text.size()));
}

std::string GtkServices::clipboardText() {
    // Waits for the clipboard's owner in a running main loop, so other events and timeouts may be
    // handled before this returns. Null means there was no text, which becomes an empty string.
    gchar* text = gtk_clipboard_wait_for_text(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD));
    std::string result = text != nullptr ? text : "";
    g_free(text);
    return result;
}

int GtkServices::keyboardState() {
    const guint mask =
        gdk_keymap_get_modifier_state(gdk_keymap_get_for_display(gdk_display_get_default()));
    // Control is the programs' "Ctrl" here (Command on a Mac).
    return ((mask & GDK_CONTROL_MASK) ? kModifierCtrl : 0) |
           ((mask & GDK_MOD1_MASK) ? kModifierAlt : 0) |
           ((mask & GDK_SHIFT_MASK) ? kModifierShift : 0);
}

} // namespace ui
