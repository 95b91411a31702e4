/*
 * Implements a toolkit window as a GTK window with a vertical box, in which an overlay puts a
 * layer of native controls above the drawing area that the toolkit paints. The owner's calls act
 * on the window or the area, and GTK's signals come back through static handlers that get the
 * backend as their data and notify the owner. Three sizes are kept apart: that of the drawing
 * area, that of the GTK window, and that of the frame with the window manager's decorations. The
 * window can be destroyed from outside; m_gone is then set, and methods that need a live window do
 * nothing or return an empty value.
 */
#include "ui_platform/windows/GtkWindowBackend.h"

#include "ui/services/Screens.h"
#include "ui/widgets/NWidget.h"
#include "ui/windows/Window.h"
#include "ui/windows/WindowInput.h"
#include "ui/windows/WindowTitle.h"
#include "ui_platform/GtkHandles.h"
#include "ui_platform/GtkShownText.h"
#include "ui_platform/painting/CairoPainter.h"
#include "ui_platform/services/GtkServices.h"
#include "ui_platform/windows/GtkAreaOps.h"
#include "ui_platform/windows/GtkControlLayer.h"
#include "ui_platform/windows/GtkDrop.h"
#include "ui_platform/windows/GtkFloatingDialogs.h"
#include "ui_platform/windows/GtkWindowGroups.h"
#include "ui_platform/windows/GtkWindowIcons.h"

#include <algorithm>
#include <cmath>

namespace ui {
namespace {

// GTK fixes at creation whether a window is a popup, which the window manager leaves alone, so the
// type has to be known here.
GtkWidget* NewToplevel(int type) {
    GtkWidget* window =
        gtk_window_new(type == PopupWindowType ? GTK_WINDOW_POPUP : GTK_WINDOW_TOPLEVEL);
    if (type == SplashWindow) {
        gtk_window_set_decorated(GTK_WINDOW(window), FALSE);
        gtk_window_set_type_hint(GTK_WINDOW(window), GDK_WINDOW_TYPE_HINT_SPLASHSCREEN);
        // Above the other windows while the program starts, and slightly translucent.
        gtk_window_set_keep_above(GTK_WINDOW(window), TRUE);
        gtk_widget_set_opacity(window, 0.98);
    } else if (type == DialogWindow) {
        gtk_window_set_type_hint(GTK_WINDOW(window), GDK_WINDOW_TYPE_HINT_DIALOG);
    }
    return window;
}

// Moves the window so that its middle is the parent's middle. GTK's own centring on the parent
// gives way to any earlier move, so the position is set here.
void CentreOn(GtkWindow* window, GtkWindow* parent) {
    int px = 0, py = 0, pw = 0, ph = 0, w = 0, h = 0;
    gtk_window_get_position(parent, &px, &py);
    gtk_window_get_size(parent, &pw, &ph);
    gtk_window_get_size(window, &w, &h);
    // A parent at (100, 100) of 800 by 600 and a window of 300 by 200 give (350, 300). A window
    // larger than its parent sticks out evenly on both sides: 1000 wide, it starts at x = 0.
    gtk_window_move(window, px + (pw - w) / 2, py + (ph - h) / 2);
}

} // namespace

GtkWindowBackend::GtkWindowBackend(Window& owner, int type, WindowId__* parent)
    : m_owner(owner), m_window(NewToplevel(type)), m_box(gtk_box_new(GTK_ORIENTATION_VERTICAL, 0)),
      m_area(gtk_drawing_area_new()), m_controls(gtk_fixed_new()) {
    m_type = type;
    // Our own reference keeps the pointer valid if the window is destroyed from outside.
    g_object_ref(m_window);
    // setDialogMode reads this parent back to place a sheet.
    if (parent != nullptr)
        gtk_window_set_transient_for(GTK_WINDOW(m_window), ToGtkWindow(parent));
    // GTK's grabs and modal windows act within one window group, so the group decides which
    // windows can block each other. The other types are given no group here.
    if (type == PopupWindowType)
        GivePopupItsOwnGroup(GTK_WINDOW(m_window));
    else if (type == NormalWindow)
        GiveMainWindowItsOwnGroup(GTK_WINDOW(m_window));
    gtk_widget_set_can_focus(m_area, TRUE);
    GtkWidget* overlay = gtk_overlay_new();
    // The area is the overlay's main child and the control layer lies over it.
    gtk_container_add(GTK_CONTAINER(overlay), m_area);
    gtk_overlay_add_overlay(GTK_OVERLAY(overlay), m_controls);
    // Clicks on the layer's empty parts reach the drawing area below it.
    TakeInputWhereControlsAre(m_controls);
    // Packed at the end and expanding, the overlay takes the height that the box's other children
    // leave.
    gtk_box_pack_end(GTK_BOX(m_box), overlay, TRUE, TRUE, 0);
    gtk_container_add(GTK_CONTAINER(m_window), m_box);
    // Shown one by one: showing the window must not show native controls the toolkit hid.
    for (GtkWidget* part : {m_area, m_controls, overlay, m_box})
        gtk_widget_show(part);
    // The backend is the data of all these handlers, and the destructor finds them by it to
    // disconnect them.
    g_signal_connect(m_window, "delete-event", G_CALLBACK(onDelete), this);
    g_signal_connect(m_window, "notify::is-active", G_CALLBACK(onActiveChanged), this);
    g_signal_connect(m_window, "destroy", G_CALLBACK(onDestroy), this);
    g_signal_connect(m_window, "configure-event", G_CALLBACK(onConfigure), this);
    g_signal_connect(m_window, "window-state-event", G_CALLBACK(onWindowState), this);
    g_signal_connect(m_area, "draw", G_CALLBACK(onDraw), this);
    g_signal_connect(m_area, "size-allocate", G_CALLBACK(onAllocate), this);
    connectInput();
    // On the overlay: GTK's search for a drop site starts at the control layer, which covers
    // the whole area, and goes up through its parents only, never to the area beside it.
    InstallDropTarget(overlay, m_area, m_owner);
}

void GtkWindowBackend::connectInput() {
    ConnectAreaInput(m_area, G_CALLBACK(onInput), this);
    g_signal_connect(m_area, "focus-out-event", G_CALLBACK(onFocusOut), this);
    // GTK emits query-tooltip only for a widget with this property set.
    gtk_widget_set_has_tooltip(m_area, TRUE);
    g_signal_connect(m_area, "query-tooltip", G_CALLBACK(onQueryTooltip), this);
}

// The modal block and the floating entry go while the window still exists. Its handlers are
// disconnected before it is destroyed, so that onDestroy does not run and the owner gets no
// onNativeDestroyed for a window it is closing itself. The reference goes last.
GtkWindowBackend::~GtkWindowBackend() {
    m_modalBlock.reset();
    RemoveFloatingDialog(GTK_WINDOW(m_window));
    g_signal_handlers_disconnect_by_data(m_window, this);
    // The backend holds no reference to the area, which can be freed along with a window destroyed
    // from outside, so it is touched only while the window lives.
    if (!m_gone) {
        g_signal_handlers_disconnect_by_data(m_area, this);
        gtk_widget_destroy(m_window);
    }
    g_object_unref(m_window);
}

WindowId__* GtkWindowBackend::windowId() const {
    return ToWindowId(GTK_WINDOW(m_window));
}

WidgetId__* GtkWindowBackend::viewId() const {
    return reinterpret_cast<WidgetId__*>(m_area);
}

void GtkWindowBackend::setVisible(bool visible) {
    if (m_gone)
        return;
    if (visible && m_type == PopupWindowType) {
        // Shown without presenting it: presenting would take the keyboard from the owner.
        gtk_widget_show(m_window);
        // Showing a GTK window also realizes it, so its GDK window exists by now.
        gdk_window_raise(gtk_widget_get_window(m_window));
    } else if (visible) {
        gtk_widget_show(m_window);
        gtk_window_present(GTK_WINDOW(m_window));
    } else {
        // Without this a dialog that was hidden for inactivity and is now hidden by the toolkit
        // would come back with the next activation.
        ForgetHiddenFloatingDialog(GTK_WINDOW(m_window));
        gtk_widget_hide(m_window);
    }
}

bool GtkWindowBackend::isVisible() const {
    return !m_gone && gtk_widget_get_visible(m_window);
}

// A popup is only raised, for the same reason as in setVisible, and only once it is realized, as
// it has no GDK window before.
void GtkWindowBackend::activate() {
    if (m_gone)
        return;
    if (m_type == PopupWindowType && gtk_widget_get_realized(m_window))
        gdk_window_raise(gtk_widget_get_window(m_window));
    else if (m_type != PopupWindowType)
        gtk_window_present(GTK_WINDOW(m_window));
}

bool GtkWindowBackend::isActive() const {
    return !m_gone && gtk_window_is_active(GTK_WINDOW(m_window));
}

void GtkWindowBackend::focusView() {
    if (!m_gone)
        gtk_widget_grab_focus(m_area);
}

bool GtkWindowBackend::isMaximized() const {
    return !m_gone && gtk_window_is_maximized(GTK_WINDOW(m_window));
}

void GtkWindowBackend::setTitle(std::string_view title) {
    m_title = title;
    showTitle();
}

void GtkWindowBackend::setIcon(const std::string& imagePath) {
    if (m_gone)
        return;
    // When no icons can be loaded, the window keeps the ones it has. GTK takes its own copy of the
    // list, so this one is freed.
    if (GList* icons = LoadIconList(imagePath)) {
        gtk_window_set_icon_list(GTK_WINDOW(m_window), icons);
        FreeIconList(icons);
    }
}

void GtkWindowBackend::setRepresentedFile(const std::string& path) {
    m_representedFile = path;
    showTitle();
}

void GtkWindowBackend::setDocumentEdited(bool edited) {
    m_edited = edited;
    showTitle();
}

// The title, the file and the edited mark change separately; each setter stores its part and the
// shown title is made anew from all three.
void GtkWindowBackend::showTitle() {
    if (!m_gone)
        SetShownTitle(GTK_WINDOW(m_window),
                      DocumentWindowTitle(m_title, m_representedFile, m_edited));
}

void GtkWindowBackend::removeTitleBar() {
    if (!m_gone)
        gtk_window_set_decorated(GTK_WINDOW(m_window), FALSE);
}

void GtkWindowBackend::setFixedSize(bool) {
    // GTK offers no minimize button of its own to switch: a window manager decides by the type.
    if (m_gone)
        return;
    // A window that cannot be resized takes the size its contents ask for, not the one it was
    // given, so the drawing area asks for the client size.
    int w = 0, h = 0;
    gtk_window_get_size(GTK_WINDOW(m_window), &w, &h);
    gtk_widget_set_size_request(m_area, w, h);
    gtk_window_set_resizable(GTK_WINDOW(m_window), FALSE);
}

Size GtkWindowBackend::clientSize() const {
    return m_clientSize;
}

// What the window manager's frame adds around the window: a frame of 810 by 640 around a window of
// 800 by 600 gives (10, 40). The result is zero before the window is realized, so a frame worked
// out earlier lacks the decorations.
Size GtkWindowBackend::decorations() const {
    GdkWindow* gdk = m_gone ? nullptr : gtk_widget_get_window(m_window);
    if (gdk == nullptr)
        return {};
    GdkRectangle frame{};
    gdk_window_get_frame_extents(gdk, &frame);
    return {float(std::max(frame.width - gdk_window_get_width(gdk), 0)),
            float(std::max(frame.height - gdk_window_get_height(gdk), 0))};
}

// Adds to the client size what lies around it: a client area of 800 by 600 below a menu bar 25
// high, with decorations of (10, 40), needs a frame of 810 by 665.
Size GtkWindowBackend::frameForClientSize(Size client) const {
    if (m_gone)
        return {};
    // The menu bar and anything else stacked above the client area.
    float above = 0;
    GList* children = gtk_container_get_children(GTK_CONTAINER(m_box));
    for (GList* it = children; it != nullptr; it = it->next) {
        auto* child = static_cast<GtkWidget*>(it->data);
        // The area's parent is the overlay, whose height is already counted as the client's, and a
        // hidden child takes no room.
        if (child == gtk_widget_get_parent(m_area) || !gtk_widget_get_visible(child))
            continue;
        int minimum = 0;
        gtk_widget_get_preferred_height(child, &minimum, nullptr);
        above += float(minimum);
    }
    g_list_free(children);
    const Size around = decorations();
    return {client.width + around.width, client.height + above + around.height};
}

void GtkWindowBackend::setFrame(Rect frame) {
    if (m_gone)
        return;
    setTopLeft({frame.x, frame.y});
    // gtk_window_resize takes the size without the manager's frame: a frame of 810 by 665 with
    // decorations of (10, 40) becomes 800 by 625, which still includes what is stacked above the
    // client area.
    const Size around = decorations();
    const int w = std::max(int(frame.width - around.width), 1);
    const int h = std::max(int(frame.height - around.height), 1);
    // A window that cannot be resized follows the request of its contents, so the resize below
    // would not be enough.
    if (!gtk_window_get_resizable(GTK_WINDOW(m_window)))
        gtk_widget_set_size_request(m_area, w, h);
    gtk_window_resize(GTK_WINDOW(m_window), w, h);
}

// GTK moves windows in the root window's coordinates, so the toolkit's origin is added: with an
// origin of (1920, 0), the point (100, 50) becomes (2020, 50).
void GtkWindowBackend::setTopLeft(Point p) {
    if (m_gone)
        return;
    const GdkPoint origin = ScreenOriginInRoot();
    gtk_window_move(GTK_WINDOW(m_window), int(p.x) + origin.x, int(p.y) + origin.y);
}

Point GtkWindowBackend::clientOrigin() const {
    return m_gone ? Point{} : AreaScreenOrigin(m_area);
}

void GtkWindowBackend::invalidateRect(Rect rect) {
    if (!m_gone)
        QueueAreaDraw(m_area, rect);
}

void GtkWindowBackend::invalidate() {
    if (!m_gone)
        gtk_widget_queue_draw(m_area);
}

void GtkWindowBackend::displayNow() {
    if (!m_gone)
        ProcessAreaUpdates(m_area);
}

// Can be called again to change the mode: the modal block and the place in the floating list are
// set anew each time, so neither stays from the mode before.
void GtkWindowBackend::setDialogMode(DialogMode mode) {
    if (m_gone)
        return;
    GtkWindow* window = GTK_WINDOW(m_window);
    GtkWindow* parent = gtk_window_get_transient_for(window);
    gtk_window_set_modal(window, mode == DialogMode::Modal || mode == DialogMode::Sheet);
    // X has no sheets: a sheet is a modal dialog of its parent's window group over the middle
    // of the parent.
    if (mode == DialogMode::Sheet && parent != nullptr) {
        // In the parent's group the modal sheet blocks the windows of that group and leaves those
        // of other groups usable.
        gtk_window_group_add_window(gtk_window_get_group(parent), window);
        CentreOn(window, parent);
    }
    // The old block is released before a new one is made. Assigning the new one directly would
    // construct it while the old one still existed.
    m_modalBlock.reset();
    if (mode == DialogMode::Modal)
        m_modalBlock = std::make_unique<GtkModalBlock>(window);
    // Setting the same mode twice does no harm: a listed dialog is not added again, and removing
    // one that is not listed does nothing.
    if (mode == DialogMode::Floating)
        AddFloatingDialog(window);
    else
        RemoveFloatingDialog(window);
    // A window manager keeps a utility window above the window it is transient for.
    gtk_window_set_type_hint(window, mode == DialogMode::Floating ? GDK_WINDOW_TYPE_HINT_UTILITY
                                                                  : GDK_WINDOW_TYPE_HINT_DIALOG);
}

// Returns null when nothing has the focus or when no control is found on the way up from the focus
// widget.
NWidget* GtkWindowBackend::focusedNWidget() const {
    GtkWidget* focus = m_gone ? nullptr : gtk_window_get_focus(GTK_WINDOW(m_window));
    // The control whose view holds the focus widget (an entry, or a text view in its scroller).
    for (GtkWidget* at = focus; at != nullptr && at != m_controls; at = gtk_widget_get_parent(at))
        if (NWidget* control = FindNWidget(reinterpret_cast<WidgetId__*>(at)))
            return control;
    return nullptr;
}

bool GtkWindowBackend::beginDrag(Size imageSize, std::function<void(Painter&)> draw, Point offset) {
    return !m_gone && BeginInternalDrag(m_area, m_owner, imageSize, draw, offset);
}

gboolean GtkWindowBackend::onDelete(GtkWidget*, GdkEvent*, gpointer self) {
    Window_onCloseButton(&static_cast<GtkWindowBackend*>(self)->m_owner);
    // TRUE keeps GTK from destroying the window by itself: the close button is only a request to
    // the toolkit.
    return TRUE;
}

// The signal comes for both directions, so the new state is read from the window. The floating
// dialogs' check is only queued here and runs later from the main loop.
void GtkWindowBackend::onActiveChanged(GObject*, GParamSpec*, gpointer self) {
    auto* backend = static_cast<GtkWindowBackend*>(self);
    ProgramActivityChanged();
    if (backend->isActive())
        backend->m_owner.onNativeActivated();
    else
        backend->m_owner.onNativeDeactivated();
}

gboolean GtkWindowBackend::onInput(GtkWidget*, GdkEvent* event, gpointer self) {
    auto* backend = static_cast<GtkWindowBackend*>(self);
    // A key the toolkit does not handle goes nowhere else (no GTK focus moves, no bindings).
    return DeliverInput(backend->m_owner, backend->m_input.translate(event)) ? TRUE : FALSE;
}

// A key let go after the focus has left sends its release elsewhere, so the keys still held are
// released now. FALSE lets GTK do its own part of the focus change.
gboolean GtkWindowBackend::onFocusOut(GtkWidget*, GdkEventFocus*, gpointer self) {
    static_cast<GtkWindowBackend*>(self)->m_input.releaseKeys();
    return FALSE;
}

gboolean GtkWindowBackend::onQueryTooltip(GtkWidget*, gint x, gint y, gboolean keyboard,
                                          GtkTooltip* tooltip, gpointer self) {
    // For a tooltip asked for by keyboard GTK leaves x and y undefined, so there is no point to
    // look up.
    if (keyboard)
        return FALSE;
    auto* backend = static_cast<GtkWindowBackend*>(self);
    const auto tip = Window_toolTipAt(&backend->m_owner, {float(x), float(y)});
    if (!tip || tip->text.empty())
        return FALSE;
    SetShownTooltip(tooltip, tip->text);
    // Tells GTK which part of the area the text belongs to, so that the tip changes when the
    // pointer moves to another part.
    const GdkRectangle area{int(tip->rect.x), int(tip->rect.y), int(tip->rect.width),
                            int(tip->rect.height)};
    gtk_tooltip_set_tip_area(tooltip, &area);
    return TRUE;
}

// The flag is set first, so that whatever the later steps call finds the window gone. The owner is
// told last, when the clean-up is done and the backend is no longer used here. The destructor
// repeats some of these steps, which then do nothing.
void GtkWindowBackend::onDestroy(GtkWidget*, gpointer self) {
    auto* backend = static_cast<GtkWindowBackend*>(self);
    backend->m_gone = true;
    backend->m_modalBlock.reset();
    RemoveFloatingDialog(GTK_WINDOW(backend->m_window));
    g_signal_handlers_disconnect_by_data(backend->m_area, backend);
    backend->m_owner.onNativeDestroyed();
}

gboolean GtkWindowBackend::onDraw(GtkWidget*, cairo_t* cr, gpointer self) {
    // The owner paints the area, and TRUE stops any further draw handlers.
    PaintArea(static_cast<GtkWindowBackend*>(self)->m_owner, cr);
    return TRUE;
}

void GtkWindowBackend::onAllocate(GtkWidget*, GdkRectangle* allocation, gpointer self) {
    auto* backend = static_cast<GtkWindowBackend*>(self);
    const Size size{float(allocation->width), float(allocation->height)};
    // GTK can allocate the same size again, for instance when only the position changes, and the
    // owner hears of real changes only. The size is stored first, so clientSize() agrees with what
    // onNativeResize is given.
    if (size == backend->m_clientSize)
        return;
    backend->m_clientSize = size;
    backend->m_owner.onNativeResize(size);
}

// Follows moves and size changes while the window is not zoomed, so m_normalFrame holds a normal
// frame to hand to onNativeZoom. It has to return FALSE: GTK's own handler, which takes over the
// new size, would not run otherwise.
gboolean GtkWindowBackend::onConfigure(GtkWidget*, GdkEventConfigure*, gpointer self) {
    auto* backend = static_cast<GtkWindowBackend*>(self);
    if (!backend->m_zoomed)
        backend->m_normalFrame = GetWindowRect(backend->windowId());
    return FALSE;
}

gboolean GtkWindowBackend::onWindowState(GtkWidget*, GdkEventWindowState* event, gpointer self) {
    auto* backend = static_cast<GtkWindowBackend*>(self);
    // Maximized and full screen count as one state, so going from one straight to the other
    // reports nothing. The event also comes for other changes, such as minimizing, hence the
    // comparison with the stored state.
    const bool zoomed =
        (event->new_window_state & (GDK_WINDOW_STATE_MAXIMIZED | GDK_WINDOW_STATE_FULLSCREEN)) != 0;
    if (zoomed != backend->m_zoomed) {
        backend->m_zoomed = zoomed;
        backend->m_owner.onNativeZoom(zoomed, backend->m_normalFrame);
    }
    return FALSE;
}

} // namespace ui
