#include "ui/dnd/DropRules.h"
#include "ui/input/KeyCodes.h"
#include "ui/painting/Painter.h"
#include "ui/widgets/NWidget.h"
#include "ui/widgets/NWidgetGlue.h"
#include "ui_platform/GtkShownText.h"
#include "ui_platform/native/GtkListView.h"
#include "ui_platform/painting/CairoPainter.h"
#include "ui_platform/windows/GdkInput.h"

#include <algorithm>
#include <optional>
#include <string>

namespace ui {
namespace {

constexpr const char* kRowsTarget = "application/x-kv-list-rows";
enum RowTargetInfo : guint { Rows = 1, Text = 2, Files = 3 };

const GtkTargetEntry kRowTargets[] = {
    {const_cast<gchar*>(kRowsTarget), GTK_TARGET_SAME_APP, Rows},
    {const_cast<gchar*>("text/plain;charset=utf-8"), 0, Text},
    {const_cast<gchar*>("text/plain"), 0, Text},
};

// What the table takes: rows of a list, and files.
const GtkTargetEntry kDropTargets[] = {
    {const_cast<gchar*>(kRowsTarget), GTK_TARGET_SAME_APP, Rows},
    {const_cast<gchar*>("text/uri-list"), 0, Files},
};

// The list control whose table started the drag; null for any other source.
NWidget* ListSourceOf(GdkDragContext* context) {
    GtkWidget* source = gtk_drag_get_source_widget(context);
    if (source == nullptr || !GTK_IS_TREE_VIEW(source))
        return nullptr;
    return FindNWidget(reinterpret_cast<WidgetId__*>(gtk_widget_get_parent(source)));
}

bool Offers(GdkDragContext* context, const char* target) {
    const GdkAtom atom = gdk_atom_intern_static_string(target);
    for (GList* t = gdk_drag_context_list_targets(context); t != nullptr; t = t->next)
        if (GDK_POINTER_TO_ATOM(t->data) == atom)
            return true;
    return false;
}

bool OffersRows(GdkDragContext* context) {
    return Offers(context, kRowsTarget);
}

// Files are decided on their names, which come with the data: asks for it.
gboolean RequestFiles(GtkWidget* tree, GdkDragContext* context, guint time) {
    if (!Offers(context, "text/uri-list"))
        return FALSE;
    gtk_drag_get_data(tree, context, gdk_atom_intern_static_string("text/uri-list"), time);
    return TRUE;
}

// GTK toggles (Control) or extends (Shift) the selection by a press only in a table that has
// the keyboard focus, and gives it the focus only after the press: the first such click on a
// list while the window's focus was elsewhere (a field, the folder tree) changed nothing. The
// table takes the focus before GTK handles the press.
void FocusBeforeModifiedPress(GtkTreeView* tree, const GdkEventButton& event) {
    if (event.type == GDK_BUTTON_PRESS &&
        (event.state & (GDK_CONTROL_MASK | GDK_SHIFT_MASK)) != 0 &&
        !gtk_widget_has_focus(GTK_WIDGET(tree)))
        gtk_widget_grab_focus(GTK_WIDGET(tree));
}

} // namespace

void GtkListView::connectSignals() {
    g_signal_connect(m_selection, "changed", G_CALLBACK(onSelectionChanged), this);
    g_signal_connect(m_tree, "cursor-changed", G_CALLBACK(onCursorChanged), this);
    // Ahead of the view's own handler, which puts a missing cursor on a row.
    g_signal_connect(m_tree, "grab-focus", G_CALLBACK(onGrabFocus), this);
    g_signal_connect(m_core.outer, "size-allocate", G_CALLBACK(onAllocate), this);
    g_signal_connect(m_vadjustment, "value-changed", G_CALLBACK(onScrolled), this);
    gtk_widget_add_events(GTK_WIDGET(m_tree), GDK_BUTTON_RELEASE_MASK | GDK_BUTTON_MOTION_MASK);
    g_signal_connect(m_tree, "key-press-event", G_CALLBACK(onKey), this);
    // Ahead of the view's own move, which scrolls its new cursor row into view a frame later.
    g_signal_connect(m_tree, "move-cursor", G_CALLBACK(onMoveCursor), this);
    g_signal_connect(m_tree, "button-press-event", G_CALLBACK(onPress), this);
    g_signal_connect(m_tree, "button-release-event", G_CALLBACK(onRelease), this);
    g_signal_connect(m_tree, "motion-notify-event", G_CALLBACK(onMotion), this);
    gtk_widget_set_has_tooltip(GTK_WIDGET(m_tree), TRUE);
    g_signal_connect(m_tree, "query-tooltip", G_CALLBACK(onTooltip), this);
}

gboolean GtkListView::onTooltip(GtkWidget*, gint x, gint y, gboolean keyboard, GtkTooltip* tooltip,
                                gpointer self) {
    auto* view = static_cast<GtkListView*>(self);
    GtkTreeModel* model = nullptr;
    GtkTreePath* path = nullptr;
    if (!gtk_tree_view_get_tooltip_context(view->m_tree, &x, &y, keyboard, &model, &path, nullptr))
        return FALSE;
    const int row = gtk_tree_path_get_indices(path)[0];
    // The context turned the point into the bin window's coordinates.
    const int column = view->cellAtBin(x, y).second;
    const std::string tip = column >= 0 ? view->m_host.itemTip(row, column) : std::string();
    if (!tip.empty()) {
        SetShownTooltip(tooltip, tip);
        gtk_tree_view_set_tooltip_cell(view->m_tree, tooltip, path, view->m_columns[size_t(column)],
                                       nullptr);
    }
    gtk_tree_path_free(path);
    return tip.empty() ? FALSE : TRUE;
}

void GtkListView::onSelectionChanged(GtkTreeSelection*, gpointer self) {
    auto* view = static_cast<GtkListView*>(self);
    if (!view->m_quiet)
        view->m_host.nativeSelectionChanged();
}

void GtkListView::onCursorChanged(GtkTreeView* tree, gpointer self) {
    auto* view = static_cast<GtkListView*>(self);
    if (view->m_quiet)
        return;
    GtkTreePath* path = nullptr;
    gtk_tree_view_get_cursor(tree, &path, nullptr);
    if (path != nullptr) {
        view->m_current = gtk_tree_path_get_indices(path)[0];
        gtk_tree_path_free(path);
    }
}

void GtkListView::onGrabFocus(GtkWidget* tree, gpointer self) {
    auto* view = static_cast<GtkListView*>(self);
    // A view taking the focus without a cursor puts it on a row, and with one row selectable
    // it selects that row too: focus alone would choose a row, as a click on it does. With no
    // row selected the cursor goes to the first row shown first, the selection left empty.
    GtkTreePath* cursor = nullptr;
    gtk_tree_view_get_cursor(view->m_tree, &cursor, nullptr);
    if (cursor != nullptr) {
        gtk_tree_path_free(cursor);
        return;
    }
    if (!gtk_widget_get_realized(tree) || view->m_host.rows() <= 0 ||
        gtk_tree_selection_count_selected_rows(view->m_selection) > 0)
        return;
    GtkTreePath* top = nullptr;
    if (!gtk_tree_view_get_visible_range(view->m_tree, &top, nullptr))
        return;
    const int row = gtk_tree_path_get_indices(top)[0];
    gtk_tree_path_free(top);
    view->setCursorRow(row);
}

void GtkListView::onHeaderClicked(GtkTreeViewColumn* column, gpointer self) {
    auto* view = static_cast<GtkListView*>(self);
    const int index = view->columnIndex(column);
    if (index >= 0)
        view->m_host.nativeHeaderClicked(index);
}

gboolean GtkListView::onHeaderPress(GtkWidget*, GdkEventButton* event, gpointer self) {
    if (event->type != GDK_BUTTON_PRESS || event->button != 3)
        return FALSE;
    static_cast<GtkListView*>(self)->m_host.nativeHeaderMenu();
    return TRUE;
}

void GtkListView::onColumnWidth(GObject*, GParamSpec*, gpointer self) {
    auto* view = static_cast<GtkListView*>(self);
    // Only the user's resizing is reported; the list's own settings are not.
    if (!view->m_quiet)
        view->m_host.nativeColumnResized();
}

void GtkListView::onAllocate(GtkWidget*, GdkRectangle* allocation, gpointer self) {
    auto* view = static_cast<GtkListView*>(self);
    // GTK lays the view out again at the same size whenever its rows change: the list resizes
    // (and ends its in-place editing) only when its size does.
    const Size size{float(allocation->width), float(allocation->height)};
    if (size == view->m_size)
        return;
    view->m_size = size;
    view->m_host.nativeResized(size);
}

void GtkListView::onScrolled(GtkAdjustment*, gpointer self) {
    static_cast<GtkListView*>(self)->m_host.nativeScrolled();
}

gboolean GtkListView::onKey(GtkWidget*, GdkEventKey* event, gpointer self) {
    auto* view = static_cast<GtkListView*>(self);
    const int key = get_key(event);
    if (key == 0)
        return FALSE;
    // A list that keeps Return and Enter acts on them in its own handler alone: the table's
    // binding would make the cursor row the whole selection and activate it.
    const bool kept = (key == Key_Return || key == Key_Enter) &&
                      view->m_core.control.hasBehaviourFlag(NWidget::KeepsReturn);
    // The control may go in the glue: nothing of the view is touched afterwards.
    return NWidget_onKeyDown(&view->m_core.control, key) || kept ? TRUE : FALSE;
}

gboolean GtkListView::onMoveCursor(GtkTreeView*, GtkMovementStep step, gint count, gpointer self) {
    auto* view = static_cast<GtkListView*>(self);
    // The view puts a row it has not measured at the top of the view, so that Down onto the row
    // shown in part at the bottom would throw the rows a page up. Shown whole first, that row
    // needs no scroll of the view's own, and the rows move only by its hidden part, as for a
    // click on it.
    if (step != GTK_MOVEMENT_DISPLAY_LINES || (count != 1 && count != -1))
        return FALSE;
    GtkTreePath* cursor = nullptr;
    gtk_tree_view_get_cursor(view->m_tree, &cursor, nullptr);
    if (cursor == nullptr)
        return FALSE;
    const int row = gtk_tree_path_get_indices(cursor)[0] + count;
    gtk_tree_path_free(cursor);
    if (row >= 0 && row < view->m_host.rows())
        view->showRowWhole(row);
    // The view moves its cursor itself.
    return FALSE;
}

gboolean GtkListView::onPress(GtkWidget*, GdkEventButton* event, gpointer self) {
    auto* view = static_cast<GtkListView*>(self);
    if (event->window != gtk_tree_view_get_bin_window(view->m_tree))
        return FALSE;
    const auto [row, column] = view->cellAtBin(int(event->x), int(event->y));
    // Only the right button asks for the menu: a Control-click is the table's own toggle.
    if (event->type == GDK_BUTTON_PRESS && event->button == 3) {
        view->m_pressRow = -1;
        view->m_host.nativeContextMenu(row, {float(event->x_root), float(event->y_root)});
        return TRUE;
    }
    if (event->button != 1)
        return FALSE;
    // Before the table moves its cursor to the row: the row under the pointer stays there, as
    // the scroll is less than the part of the row that is hidden.
    if (row >= 0)
        view->showRowWhole(row);
    if (event->type == GDK_2BUTTON_PRESS && row >= 0)
        view->m_host.nativeDoubleClicked(row, column);
    if ((event->state & GDK_CONTROL_MASK) != 0) {
        // Toggling a row is no click on it and starts no drag.
        view->m_pressRow = -1;
        // The control may go in its focus glue: nothing of the view is touched afterwards.
        FocusBeforeModifiedPress(view->m_tree, *event);
        return FALSE;
    }
    view->m_pressRow = row;
    view->m_pressColumn = column;
    view->m_pressX = event->x;
    view->m_pressY = event->y;
    const bool plain = (event->state & GDK_SHIFT_MASK) == 0;
    view->m_deferSelect = event->type == GDK_BUTTON_PRESS && plain && row >= 0 &&
                          view->m_host.canDragRows() && view->isRowSelected(row) &&
                          view->selectedRows().size() > 1;
    if (!view->m_deferSelect) {
        // The control may go in its focus glue: nothing of the view is touched afterwards.
        FocusBeforeModifiedPress(view->m_tree, *event);
        return FALSE;
    }
    gtk_widget_grab_focus(GTK_WIDGET(view->m_tree));
    return TRUE;
}

gboolean GtkListView::onRelease(GtkWidget*, GdkEventButton* event, gpointer self) {
    auto* view = static_cast<GtkListView*>(self);
    if (event->button != 1 || view->m_pressRow < 0)
        return FALSE;
    const int row = std::exchange(view->m_pressRow, -1);
    if (std::exchange(view->m_deferSelect, false)) {
        // No drag came of the press: it selects its row alone, as a plain click does.
        GtkTreePath* path = gtk_tree_path_new_from_indices(row, -1);
        gtk_tree_view_set_cursor(view->m_tree, path, nullptr, FALSE);
        gtk_tree_path_free(path);
        view->m_current = row;
    }
    view->m_host.nativeClicked(row, view->m_pressColumn);
    return FALSE;
}

gboolean GtkListView::onMotion(GtkWidget*, GdkEventMotion* event, gpointer self) {
    auto* view = static_cast<GtkListView*>(self);
    if (view->m_pressRow < 0 || (event->state & GDK_BUTTON1_MASK) == 0 ||
        !view->m_host.canDragRows())
        return FALSE;
    // Drag thresholds are in widget coordinates; the press was taken in the bin window's.
    if (!gtk_drag_check_threshold(GTK_WIDGET(view->m_tree), int(view->m_pressX),
                                  int(view->m_pressY), int(event->x), int(event->y)))
        return FALSE;
    view->m_pressRow = -1;
    view->m_deferSelect = false;
    GtkTargetList* targets = gtk_target_list_new(kRowTargets, G_N_ELEMENTS(kRowTargets));
    gtk_drag_begin_with_coordinates(GTK_WIDGET(view->m_tree), targets,
                                    GdkDragAction(GDK_ACTION_COPY | GDK_ACTION_MOVE), 1,
                                    reinterpret_cast<GdkEvent*>(event), -1, -1);
    gtk_target_list_unref(targets);
    return TRUE;
}

void GtkListView::setUpDragAndDrop() {
    GtkWidget* tree = GTK_WIDGET(m_tree);
    gtk_drag_dest_set(tree, GtkDestDefaults(0), kDropTargets, G_N_ELEMENTS(kDropTargets),
                      GdkDragAction(GDK_ACTION_COPY | GDK_ACTION_MOVE));
    g_signal_connect(tree, "drag-begin", G_CALLBACK(onDragBegin), this);
    g_signal_connect(tree, "drag-end", G_CALLBACK(onDragEnd), this);
    g_signal_connect(tree, "drag-data-get", G_CALLBACK(onDragDataGet), this);
    g_signal_connect(tree, "drag-motion", G_CALLBACK(onDragMotion), this);
    g_signal_connect(tree, "drag-leave", G_CALLBACK(onDragLeave), this);
    g_signal_connect(tree, "drag-drop", G_CALLBACK(onDragDrop), this);
    g_signal_connect(tree, "drag-data-received", G_CALLBACK(onDragDataReceived), this);
}

void GtkListView::onDragBegin(GtkWidget*, GdkDragContext* context, gpointer self) {
    auto* view = static_cast<GtkListView*>(self);
    view->m_host.nativeDragBegin();
    const std::vector<int> rows = view->selectedRows();
    if (rows.empty() || view->m_columns.empty())
        return;
    // The first dragged row as the drag image, painted by the list as it shows it.
    const int column = std::clamp(view->m_host.dragColumn(), 0, view->columnCount() - 1);
    const int width = std::max(1, view->columnWidth(column));
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, view->m_rowHeight);
    cairo_t* cr = cairo_create(surface);
    {
        CairoDrawScope scope(cr);
        Painter painter;
        painter.bindScaler(&view->m_core.control);
        painter.beginDraw();
        const Rect rect{0, 0, float(width), float(view->m_rowHeight)};
        view->m_host.drawRowBackground(painter, rect, rows.front());
        view->m_host.onDrawItem(painter, rect, rows.front(), column);
        painter.endDraw();
    }
    cairo_destroy(cr);
    gtk_drag_set_icon_surface(context, surface);
    cairo_surface_destroy(surface);
}

void GtkListView::onDragEnd(GtkWidget*, GdkDragContext*, gpointer self) {
    static_cast<GtkListView*>(self)->m_host.nativeDragEnd();
}

void GtkListView::onDragDataGet(GtkWidget*, GdkDragContext*, GtkSelectionData* data, guint, guint,
                                gpointer self) {
    auto* view = static_cast<GtkListView*>(self);
    std::string text;
    for (int row : view->selectedRows()) {
        if (!text.empty())
            text += '\n';
        text += view->m_host.rowMimeData(row);
    }
    gtk_selection_data_set_text(data, text.c_str(), int(text.size()));
}

// The row a drop at the widget point goes before: between rows only (rows() below the last);
// between is false for a point on the middle of a row.
int GtkListView::dropRowAt(int x, int y, bool& between) const {
    GtkTreePath* path = nullptr;
    GtkTreeViewDropPosition position = GTK_TREE_VIEW_DROP_BEFORE;
    between = true;
    if (!gtk_tree_view_get_dest_row_at_pos(m_tree, x, y, &path, &position))
        return m_host.rows();
    const int row = gtk_tree_path_get_indices(path)[0];
    gtk_tree_path_free(path);
    switch (position) {
    case GTK_TREE_VIEW_DROP_BEFORE:
        return row;
    case GTK_TREE_VIEW_DROP_AFTER:
        return row + 1;
    default:
        between = false;
        return row;
    }
}

gboolean GtkListView::onDragMotion(GtkWidget*, GdkDragContext* context, gint x, gint y, guint time,
                                   gpointer self) {
    auto* view = static_cast<GtkListView*>(self);
    if (!OffersRows(context)) {
        view->m_droppingFiles = false;
        return RequestFiles(GTK_WIDGET(view->m_tree), context, time);
    }
    bool between = true;
    const int row = view->dropRowAt(x, y, between);
    const int operation = between ? view->m_host.nativeDropOperation(ListSourceOf(context)) : 0;
    if (operation == 0) {
        gtk_tree_view_set_drag_dest_row(view->m_tree, nullptr, GTK_TREE_VIEW_DROP_BEFORE);
        gdk_drag_status(context, GdkDragAction(0), time);
        return TRUE;
    }
    const int rows = view->m_host.rows();
    if (rows > 0) {
        GtkTreePath* path = gtk_tree_path_new_from_indices(std::min(row, rows - 1), -1);
        gtk_tree_view_set_drag_dest_row(
            view->m_tree, path, row < rows ? GTK_TREE_VIEW_DROP_BEFORE : GTK_TREE_VIEW_DROP_AFTER);
        gtk_tree_path_free(path);
    }
    gdk_drag_status(context, operation == 16 ? GDK_ACTION_MOVE : GDK_ACTION_COPY, time);
    return TRUE;
}

void GtkListView::onDragLeave(GtkWidget*, GdkDragContext*, guint, gpointer self) {
    auto* view = static_cast<GtkListView*>(self);
    gtk_tree_view_set_drag_dest_row(view->m_tree, nullptr, GTK_TREE_VIEW_DROP_BEFORE);
}

gboolean GtkListView::onDragDrop(GtkWidget*, GdkDragContext* context, gint x, gint y, guint time,
                                 gpointer self) {
    auto* view = static_cast<GtkListView*>(self);
    if (!OffersRows(context)) {
        view->m_droppingFiles = true;
        return RequestFiles(GTK_WIDGET(view->m_tree), context, time);
    }
    gtk_tree_view_set_drag_dest_row(view->m_tree, nullptr, GTK_TREE_VIEW_DROP_BEFORE);
    bool between = true;
    const int row = view->dropRowAt(x, y, between);
    NWidget* source = ListSourceOf(context);
    const bool taken = between && view->m_host.nativeDropOperation(source) != 0;
    if (taken)
        view->m_host.nativeDrop(row, source);
    gtk_drag_finish(context, taken ? TRUE : FALSE, FALSE, time);
    return TRUE;
}

void GtkListView::onDragDataReceived(GtkWidget* tree, GdkDragContext* context, gint, gint,
                                     GtkSelectionData* data, guint info, guint time,
                                     gpointer self) {
    if (info != Files)
        return;
    // The files are ours to take: the view's own handler, which would hand them to a model
    // that takes no drops, would only warn.
    g_signal_stop_emission_by_name(tree, "drag-data-received");
    auto* view = static_cast<GtkListView*>(self);
    const guchar* bytes = gtk_selection_data_get_data(data);
    const int length = gtk_selection_data_get_length(data);
    std::optional<std::vector<std::string>> paths;
    if (bytes != nullptr && length > 0)
        paths = LocalPathsOfUriList(
            std::string_view(reinterpret_cast<const char*>(bytes), size_t(length)));
    const bool takes = paths && view->m_host.nativeFilesOperation(*paths) != 0;
    if (!view->m_droppingFiles) {
        gdk_drag_status(context, takes ? GDK_ACTION_COPY : GdkDragAction(0), time);
        return;
    }
    view->m_droppingFiles = false;
    // A refused drop ends quietly, as the window's own drops do.
    gtk_drag_finish(context, takes ? TRUE : FALSE, FALSE, time);
    if (takes)
        view->m_host.nativeDropFiles(std::move(*paths));
}

} // namespace ui
