#pragma once

#include "ui/platform/NativeViews.h"

#include <gtk/gtk.h>

#include <string>

namespace ui {

class NWidget;

// The GTK half shared by every native view: the outer widget sits on the window's control
// layer at its frame; the focus widget (the outer one or a child of it) runs the focus and
// press glue. Once the view is gone no GTK callback reaches its control.
class GtkViewCore {
public:
    GtkViewCore(NWidget& control, GtkWidget* outer, GtkWidget* focusWidget);
    ~GtkViewCore();
    GtkViewCore(const GtkViewCore&) = delete;
    GtkViewCore& operator=(const GtkViewCore&) = delete;

    void setFrame(Rect rect);
    // The view's own style (colours, font, frame), replacing the previous one.
    void setCss(const std::string& css);

    NWidget& control;
    GtkWidget* outer;
    GtkWidget* focusWidget;
    Rect frame;

private:
    static gboolean onFocusIn(GtkWidget*, GdkEventFocus*, gpointer self);
    static gboolean onFocusOut(GtkWidget*, GdkEventFocus*, gpointer self);
    static gboolean onPress(GtkWidget*, GdkEventButton* event, gpointer self);

    GtkCssProvider* m_css;
};

// The view operations of NativeViewBackend on a GtkViewCore, for each kind of view.
template <class Interface>
class GtkView : public Interface {
public:
    GtkView(NWidget& control, GtkWidget* outer, GtkWidget* focusWidget)
        : m_core(control, outer, focusWidget) {}

    WidgetId__* viewId() const override { return reinterpret_cast<WidgetId__*>(m_core.outer); }
    void setFrame(Rect rect) override { m_core.setFrame(rect); }
    Rect frame() const override { return m_core.frame; }
    void setVisible(bool visible) override { gtk_widget_set_visible(m_core.outer, visible); }
    bool isVisible() const override { return gtk_widget_get_visible(m_core.outer) != FALSE; }
    void setEnabled(bool enabled) override { gtk_widget_set_sensitive(m_core.outer, enabled); }
    bool isEnabled() const override { return gtk_widget_get_sensitive(m_core.outer) != FALSE; }
    void focus() override { gtk_widget_grab_focus(m_core.focusWidget); }
    bool hasFocus() const override { return gtk_widget_is_focus(m_core.focusWidget) != FALSE; }
    void invalidate() override { gtk_widget_queue_draw(m_core.outer); }

protected:
    GtkViewCore m_core;
};

// The CSS of a font: family (as a quoted, escaped CSS string), size and weight.
std::string FontCss(const Font& font);
// Loads the style sheet into the provider, replacing what it held. A parse error goes to the
// debug output; the rules that parsed still apply.
void LoadCss(GtkCssProvider* provider, const std::string& css);
// "#rrggbb" or "rgba(...)" of a colour.
std::string CssColor(Color color);
// A frameless scrolled window around the view, scrolling vertically only, with the scroll bar
// shown when needed.
GtkWidget* NewVerticalScroller(GtkWidget* view);
// The view a scrolled window holds.
GtkWidget* ScrolledView(GtkWidget* scrolled);

} // namespace ui
