#pragma once

#include "ui/platform/WindowBackend.h"
#include "ui_platform/windows/GdkInput.h"

#include <gtk/gtk.h>

#include <memory>
#include <string>

namespace ui {

class GtkModalBlock;
class Window;

// One toolkit window on GTK: a GtkWindow holding a vertical box with room for the window's menu
// bar above the client area; the client area is an overlay whose main child is the one drawing
// area the toolkit paints, with a fixed layer above it (input passes through) for native
// controls. The native close is always refused: the close button becomes the toolkit's close
// request. A GtkWindow destroyed from outside dismisses its toolkit window; once this object
// is gone no GTK callback reaches the toolkit window. A main window and a pop-up each start a
// window group of their own (GtkWindowGroups.h).

class GtkWindowBackend final : public WindowBackend {
public:
    GtkWindowBackend(Window& owner, int type, WindowId__* parent);
    ~GtkWindowBackend() override;
    GtkWindowBackend(const GtkWindowBackend&) = delete;
    GtkWindowBackend& operator=(const GtkWindowBackend&) = delete;

    WindowId__* windowId() const override;
    WidgetId__* viewId() const override;
    void setVisible(bool visible) override;
    bool isVisible() const override;
    void activate() override;
    bool isActive() const override;
    void focusView() override;
    bool isMaximized() const override;
    void setTitle(std::string_view title) override;
    std::string title() const override { return m_title; }
    void setRepresentedFile(const std::string& path) override;
    void setDocumentEdited(bool edited) override;
    void setIcon(const std::string& imagePath) override;
    void removeTitleBar() override;
    void setFixedSize(bool minimizable) override;
    Size clientSize() const override;
    Size frameForClientSize(Size client) const override;
    void setFrame(Rect frame) override;
    void setTopLeft(Point p) override;
    Point clientOrigin() const override;
    void invalidateRect(Rect rect) override;
    void invalidate() override;
    void displayNow() override;
    // Modal dialogs and sheets are modal GTK windows, a sheet also in its parent's window group
    // and centred on it, so that it holds only its parent; a modal dialog holds every main
    // window (GtkModalBlock). Floating dialogs are utility windows that stay above the active
    // main window and hide while the program is inactive (GtkFloatingDialogs.h).
    void setDialogMode(DialogMode mode) override;
    NWidget* focusedNWidget() const override;
    bool beginDrag(Size imageSize, std::function<void(Painter&)> draw, Point offset) override;
    // A pop-up asks its window manager (a compositing one) for a shadow through its type hint.
    void setShadow(bool shadow) override;
    void showToolTipNow() override;

    // The layer native controls are placed on, in client coordinates.
    GtkFixed* controlLayer() const { return GTK_FIXED(m_controls); }

private:
    static gboolean onDelete(GtkWidget*, GdkEvent*, gpointer self);
    static void onActiveChanged(GObject*, GParamSpec*, gpointer self);
    static void onDestroy(GtkWidget*, gpointer self);
    static gboolean onDraw(GtkWidget*, cairo_t* cr, gpointer self);
    static void onAllocate(GtkWidget*, GdkRectangle* allocation, gpointer self);
    static gboolean onConfigure(GtkWidget*, GdkEventConfigure*, gpointer self);
    static gboolean onWindowState(GtkWidget*, GdkEventWindowState* event, gpointer self);
    // Keys, buttons, moves and the wheel of the client area.
    static gboolean onInput(GtkWidget*, GdkEvent* event, gpointer self);
    static gboolean onFocusOut(GtkWidget*, GdkEventFocus*, gpointer self);
    static gboolean onQueryTooltip(GtkWidget*, gint x, gint y, gboolean keyboard,
                                   GtkTooltip* tooltip, gpointer self);
    void showTitle();
    void connectInput();
    // What the window manager adds around the GtkWindow (0 by 0 without one).
    Size decorations() const;

    Window& m_owner;
    int m_type = 0;
    GdkInputTranslator m_input;
    GtkWidget* m_window;
    GtkWidget* m_box;
    GtkWidget* m_area;
    GtkWidget* m_controls;
    std::string m_title;
    std::string m_representedFile;
    bool m_edited = false;
    Size m_clientSize;
    // The frame while neither maximized nor full screen: the frame before a zoom.
    Rect m_normalFrame;
    bool m_zoomed = false;
    // Set when the GtkWindow was destroyed from outside; nothing touches it then.
    bool m_gone = false;
    // While the window runs as an application-modal dialog.
    std::unique_ptr<GtkModalBlock> m_modalBlock;
};

} // namespace ui
