#pragma once

#include "ui/platform/WindowBackend.h"

#include <gtk/gtk.h>

namespace ui {

class Window;

// One toolkit window on GTK: a GtkWindow holding the drawing area the toolkit paints. The
// native close is always refused: the close button becomes the toolkit's close request. A
// GtkWindow destroyed from outside dismisses its toolkit window.
class GtkWindowBackend final : public WindowBackend {
public:
    GtkWindowBackend(Window& owner, int type, WindowId__* parent);
    ~GtkWindowBackend() override;
    GtkWindowBackend(const GtkWindowBackend&) = delete;
    GtkWindowBackend& operator=(const GtkWindowBackend&) = delete;

    WindowId__* windowId() const override;
    void setVisible(bool visible) override;
    bool isVisible() const override;
    void activate() override;
    bool isActive() const override;
    void setTitle(std::string_view title) override;
    std::string title() const override;
    void setClientSize(Size size) override;
    void invalidate() override;

private:
    static gboolean onDelete(GtkWidget*, GdkEvent*, gpointer self);
    static void onActiveChanged(GObject*, GParamSpec*, gpointer self);
    static void onDestroy(GtkWidget*, gpointer self);

    Window& m_owner;
    GtkWidget* m_window;
    GtkWidget* m_area;
    // Set when the GtkWindow was destroyed from outside; nothing touches it then.
    bool m_gone = false;
};

} // namespace ui
