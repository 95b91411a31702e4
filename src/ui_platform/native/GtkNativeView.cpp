/*
 * Puts a GTK widget on its window's control layer, holds it at the control's frame and turns its
 * focus and press signals into glue calls on the control. The signal handlers carry the core as
 * their data, so its destructor cuts them off before it takes the widget apart. Style text runs
 * the other way: FontCss and CssColor write pieces of a sheet, and setCss loads a finished sheet
 * into the provider the core owns.
 */
#include "ui_platform/native/GtkNativeView.h"

#include "core/app/VDebug.h"
#include "ui/widgets/NWidget.h"
#include "ui/widgets/NWidgetGlue.h"
#include "ui/windows/Window.h"
#include "ui_platform/windows/GdkInput.h"
#include "ui_platform/windows/GtkWindowBackend.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace ui {
namespace {

// The control must already have a parent, as the layer is found through the parent's backend.
GtkFixed* ControlLayerOf(const NWidget& control) {
    auto* backend = dynamic_cast<GtkWindowBackend*>(&control.parent()->backend());
    if (backend == nullptr)
        throw std::logic_error("a native control needs a GTK window");
    return backend->controlLayer();
}

// The text as a quoted CSS string: quotes and backslashes escaped, control characters as
// hexadecimal escapes, so no name from the settings can end the string, the rule or the text.
std::string CssString(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        // Unsigned, so that UTF-8 bytes from 0x80 up are not negative and taken for control
        // characters.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20 || byte == 0x7F) {
            char escape[8];
            // The space ends the escape and CSS swallows it: a newline before "a" gives "\A a",
            // where "\Aa" would read as one other character.
            std::snprintf(escape, sizeof escape, "\\%X ", unsigned(byte));
            out += escape;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

void OnCssError(GtkCssProvider*, GtkCssSection* section, GError* error, gpointer css) {
    VDebug() << "Style sheet error at character "
             << (section != nullptr ? gtk_css_section_get_start_position(section) : 0u) << ": "
             << (error != nullptr ? error->message : "") << " in \""
             << *static_cast<const std::string*>(css) << "\"";
}

} // namespace

GtkViewCore::GtkViewCore(NWidget& c, GtkWidget* o, GtkWidget* f)
    : control(c), outer(o), focusWidget(f), m_css(gtk_css_provider_new()) {
    // The core's own reference, beside the layer's, keeps the pointer valid until the destructor.
    g_object_ref_sink(outer);
    // A provider added to a style context styles that widget alone, not its children, so the rules
    // must match the focus widget.
    gtk_style_context_add_provider(gtk_widget_get_style_context(focusWidget),
                                   GTK_STYLE_PROVIDER(m_css),
                                   GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    gtk_widget_add_events(focusWidget, GDK_FOCUS_CHANGE_MASK | GDK_BUTTON_PRESS_MASK);
    g_signal_connect(focusWidget, "focus-in-event", G_CALLBACK(onFocusIn), this);
    g_signal_connect(focusWidget, "focus-out-event", G_CALLBACK(onFocusOut), this);
    g_signal_connect(focusWidget, "button-press-event", G_CALLBACK(onPress), this);
    gtk_fixed_put(ControlLayerOf(control), outer, 0, 0);
    gtk_widget_show_all(outer);
}

GtkViewCore::~GtkViewCore() {
    // Comes first, since destroying a focused widget can still send focus-out, and the focus
    // widget may go with the outer one.
    g_signal_handlers_disconnect_by_data(focusWidget, this);
    gtk_widget_destroy(outer);
    g_object_unref(outer);
    g_object_unref(m_css);
}

void GtkViewCore::setFrame(Rect rect) {
    frame = rect;
    GtkWidget* layer = gtk_widget_get_parent(outer);
    if (layer != nullptr)
        gtk_fixed_move(GTK_FIXED(layer), outer, int(std::lround(rect.x)), int(std::lround(rect.y)));
    // GtkFixed sizes a child by its request. The floor of 1 keeps out -1, which GTK reads as
    // "natural size"; a width of 0.3 rounds to 0 and becomes 1.
    gtk_widget_set_size_request(outer, std::max(int(std::lround(rect.width)), 1),
                                std::max(int(std::lround(rect.height)), 1));
}

void GtkViewCore::setCss(const std::string& css) {
    LoadCss(m_css, css);
}

gboolean GtkViewCore::onFocusIn(GtkWidget*, GdkEventFocus*, gpointer self) {
    NWidget_onFocusIn(&static_cast<GtkViewCore*>(self)->control);
    // FALSE lets GTK's own focus handling run as well.
    return FALSE;
}

gboolean GtkViewCore::onFocusOut(GtkWidget*, GdkEventFocus*, gpointer self) {
    // The control may close and delete this view here: nothing of it is touched afterwards.
    NWidget_onFocusOut(&static_cast<GtkViewCore*>(self)->control);
    return FALSE;
}

gboolean GtkViewCore::onPress(GtkWidget* widget, GdkEventButton* event, gpointer self) {
    auto* core = static_cast<GtkViewCore*>(self);
    // GTK sends a plain press for the second click too, before the double one, so a double click
    // reaches the control as 1, 1, 2.
    if (event->type != GDK_BUTTON_PRESS && event->type != GDK_2BUTTON_PRESS)
        return FALSE;
    MouseEvent press;
    press.button = get_MouseButton(event->button);
    // The event's own coordinates are those of whichever GDK window of the widget it hit (an
    // entry's text area has one): the view's come from the root position.
    GtkWidget* toplevel = gtk_widget_get_toplevel(widget);
    GdkWindow* topWindow = gtk_widget_get_window(toplevel);
    int viewX = 0, viewY = 0, originX = 0, originY = 0;
    gtk_widget_translate_coordinates(core->outer, toplevel, 0, 0, &viewX, &viewY);
    if (topWindow != nullptr)
        gdk_window_get_origin(topWindow, &originX, &originY);
    // With the pointer at root x 500, the window's origin at 300 and the view 50 into the window,
    // x is 150.
    press.x = int(event->x_root) - originX - viewX;
    press.y = int(event->y_root) - originY - viewY;
    const int clicks = event->type == GDK_2BUTTON_PRESS ? 2 : 1;
    return NWidget_onMouseDown(&core->control, press, clicks) ? TRUE : FALSE;
}

std::string FontCss(const Font& font) {
    // CSS knows the weights 100 to 900 in hundreds.
    const int weight = std::clamp((font.weight + 50) / 100 * 100, 100, 900);
    // These are bare declarations: the caller puts the selector and braces around them.
    return "font-family: " + CssString(font.family) + "; font-size: " + std::to_string(font.size) +
           "pt; font-weight: " + std::to_string(weight) + ";";
}

void LoadCss(GtkCssProvider* provider, const std::string& css) {
    // A handler of our own also keeps GTK from warning on the standard error; a GError instead
    // would make GTK drop the rules that did parse.
    const gulong handler = g_signal_connect(provider, "parsing-error", G_CALLBACK(OnCssError),
                                            const_cast<std::string*>(&css));
    gtk_css_provider_load_from_data(provider, css.c_str(), gssize(css.size()), nullptr);
    // The handler points at the caller's string, which may be gone by the provider's next load.
    g_signal_handler_disconnect(provider, handler);
}

// Opaque colours take the rgba form too; alpha is scaled from 0-255 to 0-1, so 128 becomes 0.502.
std::string CssColor(Color color) {
    char text[64];
    std::snprintf(text, sizeof text, "rgba(%d,%d,%d,%.3f)", color.red(), color.green(),
                  color.blue(), double(color.alpha()) / 255.0);
    return text;
}

GtkWidget* NewVerticalScroller(GtkWidget* view) {
    GtkWidget* scrolled = gtk_scrolled_window_new(nullptr, nullptr);
    // Without horizontal scrolling the scroller asks for at least the view's own minimum width.
    gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(scrolled), GTK_POLICY_NEVER,
                                   GTK_POLICY_AUTOMATIC);
    gtk_scrolled_window_set_shadow_type(GTK_SCROLLED_WINDOW(scrolled), GTK_SHADOW_NONE);
    gtk_container_add(GTK_CONTAINER(scrolled), view);
    return scrolled;
}

// Gives the direct child, with no reference added. For a view that is not scrollable by itself,
// that is the GtkViewport GTK puts around it.
GtkWidget* ScrolledView(GtkWidget* scrolled) {
    return gtk_bin_get_child(GTK_BIN(scrolled));
}

} // namespace ui
