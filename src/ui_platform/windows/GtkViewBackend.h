#pragma once

#include "ui/platform/WindowBackend.h"
#include "ui_platform/windows/GdkInput.h"

#include <gtk/gtk.h>

#include <string>

namespace ui {

class Window;

// The native half of a view-hosted window on GTK: a drawing area of its own placed inside the
// host view, instead of a GtkWindow. The host is a GtkFixed or GtkLayout (the area sits at its
// top-left corner), a toolkit window's drawing area (the area goes on that window's control
// layer), or any other container (the area is added to it). The native window is the host's
// top-level window; showing and hiding concern the area only. Main thread only.
class GtkViewBackend final : public WindowBackend {
public:
    GtkViewBackend(Window& owner, WidgetId__* host);
    ~GtkViewBackend() override;
    GtkViewBackend(const GtkViewBackend&) = delete;
    GtkViewBackend& operator=(const GtkViewBackend&) = delete;

    WindowId__* windowId() const override;
    WidgetId__* viewId() const override;
    void setVisible(bool visible) override;
    bool isVisible() const override;
    // The host's window is its owner's business: nothing.
    void activate() override {}
    bool isActive() const override;
    void focusView() override;
    bool isMaximized() const override { return false; }
    void setTitle(std::string_view title) override { m_title = title; }
    std::string title() const override { return m_title; }
    void setRepresentedFile(const std::string&) override {}
    void setDocumentEdited(bool) override {}
    void removeTitleBar() override {}
    void setFixedSize(bool) override {}
    Size clientSize() const override { return m_clientSize; }
    Size frameForClientSize(Size client) const override { return client; }
    // Only the size counts: the area keeps its place in the host.
    void setFrame(Rect frame) override;
    void setTopLeft(Point) override {}
    Point clientOrigin() const override;
    void invalidateRect(Rect rect) override;
    void invalidate() override;
    void displayNow() override;

private:
    static gboolean onDraw(GtkWidget*, cairo_t* cr, gpointer self);
    static void onAllocate(GtkWidget*, GdkRectangle* allocation, gpointer self);
    static gboolean onInput(GtkWidget*, GdkEvent* event, gpointer self);
    static void onDestroy(GtkWidget*, gpointer self);

    Window& m_owner;
    GdkInputTranslator m_input;
    GtkWidget* m_area;
    std::string m_title;
    Size m_clientSize;
    // Set when the area was destroyed with its host; nothing touches it then.
    bool m_gone = false;
};

} // namespace ui
