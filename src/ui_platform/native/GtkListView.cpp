#include "ui_platform/native/GtkListView.h"

#include "ui/painting/Painter.h"
#include "ui/widgets/NWidget.h"
#include "ui_platform/GtkShownText.h"
#include "ui_platform/painting/CairoPainter.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace ui {
namespace {

GtkWidget* NewScroller() {
    GtkWidget* scroller = gtk_scrolled_window_new(nullptr, nullptr);
    gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(scroller), GTK_POLICY_NEVER,
                                   GTK_POLICY_ALWAYS);
    gtk_scrolled_window_set_overlay_scrolling(GTK_SCROLLED_WINDOW(scroller), FALSE);
    gtk_scrolled_window_set_shadow_type(GTK_SCROLLED_WINDOW(scroller), GTK_SHADOW_NONE);
    GtkWidget* tree = gtk_tree_view_new();
    gtk_container_add(GTK_CONTAINER(scroller), tree);
    return scroller;
}

struct PathFree {
    void operator()(GtkTreePath* path) const { gtk_tree_path_free(path); }
};

// The path of a row, freed with its holder.
std::unique_ptr<GtkTreePath, PathFree> PathOf(int row) {
    return std::unique_ptr<GtkTreePath, PathFree>(gtk_tree_path_new_from_indices(row, -1));
}

} // namespace

GtkListView::GtkListView(NWidget& control, ListViewHost& host)
    : GtkListView(control, host, NewScroller()) {}

GtkListView::GtkListView(NWidget& control, ListViewHost& host, GtkWidget* scroller)
    : GtkView(control, scroller, ScrolledView(scroller)), m_host(host),
      m_tree(GTK_TREE_VIEW(ScrolledView(scroller))), m_model(NewIndexListModel()),
      m_selection(gtk_tree_view_get_selection(m_tree)),
      m_vadjustment(gtk_scrollable_get_vadjustment(GTK_SCROLLABLE(m_tree))) {
    m_paint = [this](cairo_t* cr, const GdkRectangle& area, int row, int column) {
        paintCell(cr, area, row, column);
    };
    gtk_tree_view_set_model(m_tree, m_model);
    gtk_tree_view_set_enable_search(m_tree, FALSE);
    gtk_tree_view_set_headers_clickable(m_tree, TRUE);
    gtk_tree_view_set_reorderable(m_tree, FALSE);
    gtk_tree_view_set_rubber_banding(m_tree, FALSE);
    gtk_tree_view_set_grid_lines(m_tree, GTK_TREE_VIEW_GRID_LINES_NONE);
    gtk_widget_set_can_focus(GTK_WIDGET(m_tree), TRUE);
    applyCss();
    connectSignals();
    setUpDragAndDrop();
}

GtkListView::~GtkListView() {
    g_signal_handlers_disconnect_by_data(m_tree, this);
    g_signal_handlers_disconnect_by_data(m_selection, this);
    g_signal_handlers_disconnect_by_data(m_vadjustment, this);
    g_signal_handlers_disconnect_by_data(m_core.outer, this);
    for (GtkTreeViewColumn* column : m_columns) {
        g_signal_handlers_disconnect_by_data(column, this);
        if (GtkWidget* header = gtk_tree_view_column_get_button(column))
            g_signal_handlers_disconnect_by_data(header, this);
    }
    m_paint = nullptr;
    gtk_tree_view_set_model(m_tree, nullptr);
    g_object_unref(m_model);
}

void GtkListView::setRowHeight(int height) {
    m_rowHeight = std::max(1, height);
    for (GtkCellRenderer* renderer : m_renderers)
        gtk_cell_renderer_set_fixed_size(renderer, -1, cellHeight());
    remeasureRows();
}

int GtkListView::cellHeight() const {
    // The view puts its vertical separator between the cells of two rows.
    int separator = 0;
    gtk_widget_style_get(GTK_WIDGET(m_tree), "vertical-separator", &separator, nullptr);
    return std::max(1, m_rowHeight - separator);
}

void GtkListView::remeasureRows() {
    // Fixed-height mode measures one row when it is switched on and keeps that height.
    if (m_columns.empty())
        return;
    gtk_tree_view_set_fixed_height_mode(m_tree, FALSE);
    gtk_tree_view_set_fixed_height_mode(m_tree, TRUE);
    gtk_widget_queue_resize(GTK_WIDGET(m_tree));
}

void GtkListView::setColumns(const std::vector<std::string>& titles,
                             const std::vector<int>& widths) {
    for (GtkTreeViewColumn* column : m_columns) {
        g_signal_handlers_disconnect_by_data(column, this);
        if (GtkWidget* header = gtk_tree_view_column_get_button(column))
            g_signal_handlers_disconnect_by_data(header, this);
        gtk_tree_view_remove_column(m_tree, column);
    }
    m_columns.clear();
    m_renderers.clear();
    for (size_t i = 0; i < titles.size(); ++i) {
        GtkCellRenderer* renderer = NewPaintingCellRenderer(&m_paint, int(i));
        gtk_cell_renderer_set_fixed_size(renderer, -1, cellHeight());
        gtk_cell_renderer_set_padding(renderer, 0, 0);
        GtkTreeViewColumn* column = gtk_tree_view_column_new();
        gtk_tree_view_column_pack_start(column, renderer, TRUE);
        gtk_tree_view_column_set_cell_data_func(
            column, renderer,
            [](GtkTreeViewColumn*, GtkCellRenderer* cell, GtkTreeModel*, GtkTreeIter* iter,
               gpointer) { SetPaintingCellRow(cell, IndexListRow(iter)); },
            nullptr, nullptr);
        SetShownColumnTitle(column, titles[i]);
        gtk_tree_view_column_set_sizing(column, GTK_TREE_VIEW_COLUMN_FIXED);
        gtk_tree_view_column_set_fixed_width(
            column, std::max(1, ColumnWidthOf(widths, i, m_core.control.scaleUIX())));
        gtk_tree_view_column_set_resizable(column, TRUE);
        gtk_tree_view_column_set_clickable(column, TRUE);
        gtk_tree_view_column_set_reorderable(column, FALSE);
        g_signal_connect(column, "clicked", G_CALLBACK(onHeaderClicked), this);
        g_signal_connect(column, "notify::fixed-width", G_CALLBACK(onColumnWidth), this);
        gtk_tree_view_append_column(m_tree, column);
        // A column asked narrower than its header (a column that takes the rest of the table
        // before the rest is known) would squeeze the header's button below its border and
        // padding; GTK then warns on every layout. The width stays as asked.
        int headerMinimum = 0;
        gtk_widget_get_preferred_width(gtk_tree_view_column_get_button(column), &headerMinimum,
                                       nullptr);
        gtk_tree_view_column_set_min_width(column, headerMinimum);
        // The header's button exists once the column is in the table.
        g_signal_connect(gtk_tree_view_column_get_button(column), "button-press-event",
                         G_CALLBACK(onHeaderPress), this);
        m_columns.push_back(column);
        m_renderers.push_back(renderer);
    }
}

void GtkListView::reload(bool keepRows) {
    if (keepRows) {
        gtk_widget_queue_draw(GTK_WIDGET(m_tree));
        return;
    }
    // The model is detached while its row count changes: the view then reads the rows afresh
    // (in fixed-height mode without measuring them).
    m_quiet = true;
    gtk_tree_view_set_model(m_tree, nullptr);
    SetIndexListRows(m_model, m_host.rows());
    gtk_tree_view_set_model(m_tree, m_model);
    remeasureRows();
    m_rowsUnmeasured = true;
    m_current = -1;
    m_quiet = false;
    m_host.nativeSelectionChanged();
}

void GtkListView::hideHeader() {
    gtk_tree_view_set_headers_visible(m_tree, FALSE);
    // A list without header is a drop-down's or a picker's, often a few rows high: a scroll
    // bar always shown would be given less than its least height there. It shows only while
    // the rows do not fit.
    gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(m_core.outer), GTK_POLICY_NEVER,
                                   GTK_POLICY_AUTOMATIC);
}

bool GtkListView::hasHeader() const {
    return gtk_tree_view_get_headers_visible(m_tree) != FALSE;
}

void GtkListView::setMultipleSelection(bool multiple) {
    gtk_tree_selection_set_mode(m_selection,
                                multiple ? GTK_SELECTION_MULTIPLE : GTK_SELECTION_SINGLE);
}

bool GtkListView::isRowSelected(int row) const {
    if (row < 0 || row >= m_host.rows())
        return false;
    return gtk_tree_selection_path_is_selected(m_selection, PathOf(row).get()) != FALSE;
}

std::vector<int> GtkListView::selectedRows() const {
    std::vector<int> rows;
    gtk_tree_selection_selected_foreach(
        m_selection,
        [](GtkTreeModel*, GtkTreePath*, GtkTreeIter* iter, gpointer out) {
            static_cast<std::vector<int>*>(out)->push_back(IndexListRow(iter));
        },
        &rows);
    std::sort(rows.begin(), rows.end());
    return rows;
}

void GtkListView::setCursorRow(int row) {
    if (row < 0 || row >= m_host.rows())
        return;
    m_current = row;
    // Moving GTK's cursor selects its row alone: the selection is put back as it was.
    const std::vector<int> selected = selectedRows();
    m_quiet = true;
    gtk_tree_view_set_cursor(m_tree, PathOf(row).get(), nullptr, FALSE);
    gtk_tree_selection_unselect_all(m_selection);
    for (int r : selected)
        gtk_tree_selection_select_path(m_selection, PathOf(r).get());
    m_quiet = false;
}

void GtkListView::selectRow(int row) {
    if (row < 0 || row >= m_host.rows())
        return;
    gtk_tree_selection_select_path(m_selection, PathOf(row).get());
    m_current = row;
}

void GtkListView::deselectRow(int row) {
    if (row < 0 || row >= m_host.rows())
        return;
    gtk_tree_selection_unselect_path(m_selection, PathOf(row).get());
}

void GtkListView::selectAll() {
    gtk_tree_selection_select_all(m_selection);
}

void GtkListView::deselectAll() {
    gtk_tree_selection_unselect_all(m_selection);
}

void GtkListView::scrollToRow(int row) {
    if (row < 0 || row >= m_host.rows() || m_columns.empty())
        return;
    layOutNow();
    gtk_tree_view_scroll_to_cell(m_tree, PathOf(row).get(), nullptr, FALSE, 0, 0);
}

// Rows read afresh are laid out at the view's next frame, and a scroll asked for before then
// waits for it: the list, which places an in-place editor over the row it has just scrolled to,
// would place it by the rows' old layout, see the scroll only after the editor had opened, and
// close it. The view is laid out at once, at the size it has, when that size is the one it keeps
// (its frame has not changed since GTK laid it out): the rows alone are new.
void GtkListView::layOutNow() {
    GtkWidget* tree = GTK_WIDGET(m_tree);
    GtkWidget* outer = m_core.outer;
    const Rect frame = m_core.frame;
    const bool settled = frame.width > 0 && frame.height > 0 &&
                         gtk_widget_get_allocated_width(outer) == int(std::lround(frame.width)) &&
                         gtk_widget_get_allocated_height(outer) == int(std::lround(frame.height));
    if (!m_rowsUnmeasured || !gtk_widget_get_mapped(tree) || !settled)
        return;
    m_rowsUnmeasured = false;
    int minimum = 0, natural = 0;
    gtk_widget_get_preferred_width(tree, &minimum, &natural);
    gtk_widget_get_preferred_height(tree, &minimum, &natural);
    GtkAllocation at;
    gtk_widget_get_allocation(tree, &at);
    gtk_widget_size_allocate(tree, &at);
}

// Scrolls the least that shows the row whole (its top when it is taller than the view), at
// once. Left to the table, the scroll to the row that a click moves the cursor to waits for the
// table's next frame whenever it holds rows it has not measured, as fixed-height mode leaves
// those outside the view; it then brings a row shown only in part to the top of the view,
// several rows away from the pointer.
void GtkListView::showRowWhole(int row) {
    GdkRectangle area;
    gtk_tree_view_get_background_area(m_tree, PathOf(row).get(), nullptr, &area);
    const double value = gtk_adjustment_get_value(m_vadjustment);
    const double top = value + area.y;
    const double bottom = top + area.height;
    double target = value;
    if (bottom > value + gtk_adjustment_get_page_size(m_vadjustment))
        target = bottom - gtk_adjustment_get_page_size(m_vadjustment);
    target = std::min(target, top);
    if (target != value)
        gtk_adjustment_set_value(m_vadjustment, target);
}

GtkTreeViewColumn* GtkListView::columnAt(int column) const {
    return column >= 0 && column < columnCount() ? m_columns[size_t(column)] : nullptr;
}

int GtkListView::columnWidth(int column) const {
    GtkTreeViewColumn* c = columnAt(column);
    return c != nullptr ? gtk_tree_view_column_get_fixed_width(c) : 0;
}

void GtkListView::setColumnWidth(int column, int width) {
    GtkTreeViewColumn* c = columnAt(column);
    if (c == nullptr)
        return;
    m_quiet = true;
    gtk_tree_view_column_set_fixed_width(c, std::max(1, width));
    m_quiet = false;
}

void GtkListView::setColumnVisible(int column, bool visible) {
    if (GtkTreeViewColumn* c = columnAt(column))
        gtk_tree_view_column_set_visible(c, visible);
}

void GtkListView::setSortIndicator(int column, std::optional<int> direction) {
    GtkTreeViewColumn* c = columnAt(column);
    if (c == nullptr)
        return;
    gtk_tree_view_column_set_sort_indicator(c, direction.has_value());
    if (direction)
        gtk_tree_view_column_set_sort_order(c, *direction == 0 ? GTK_SORT_ASCENDING
                                                               : GTK_SORT_DESCENDING);
}

int GtkListView::viewportHeight() const {
    GdkRectangle visible;
    gtk_tree_view_get_visible_rect(m_tree, &visible);
    return visible.height;
}

int GtkListView::topRow() const {
    const int rows = m_host.rows();
    if (rows == 0)
        return 0;
    // The first row whole below the header.
    const double offset = gtk_adjustment_get_value(m_vadjustment);
    const int row = int(std::ceil(offset / double(m_rowHeight)));
    return std::clamp(row, 0, rows - 1);
}

Rect GtkListView::itemRect(int row, int column) const {
    if (row < 0 || column < 0 || column >= int(m_columns.size()))
        return {};
    GdkRectangle area;
    gtk_tree_view_get_background_area(m_tree, PathOf(row).get(), m_columns[size_t(column)], &area);
    int x = 0, y = 0;
    gtk_tree_view_convert_bin_window_to_widget_coords(m_tree, area.x, area.y, &x, &y);
    return Rect{float(x), float(y), float(area.width), float(area.height)}.pixelized();
}

std::pair<int, int> GtkListView::cellAtBin(int x, int y) const {
    GtkTreePath* path = nullptr;
    GtkTreeViewColumn* column = nullptr;
    if (!gtk_tree_view_get_path_at_pos(m_tree, x, y, &path, &column, nullptr, nullptr))
        return {-1, -1};
    const int row = gtk_tree_path_get_indices(path)[0];
    gtk_tree_path_free(path);
    return {row, columnIndex(column)};
}

std::pair<int, int> GtkListView::itemAt(Point point) const {
    int x = 0, y = 0;
    gtk_tree_view_convert_widget_to_bin_window_coords(m_tree, int(point.x), int(point.y), &x, &y);
    return cellAtBin(x, y);
}

int GtkListView::columnIndex(GtkTreeViewColumn* column) const {
    const auto it = std::find(m_columns.begin(), m_columns.end(), column);
    return it == m_columns.end() ? -1 : int(it - m_columns.begin());
}

void GtkListView::setBackground(std::optional<Color> color) {
    m_background = color;
    applyCss();
}

void GtkListView::applyCss() {
    // The theme's selection and row colours are hidden: the rows are painted by the host.
    std::string css = "treeview.view:selected, treeview.view:selected:focus "
                      "{ background-color: transparent; color: inherit; }";
    if (m_background)
        css += "treeview.view { background-color: " + CssColor(*m_background) + "; }";
    m_core.setCss(css);
}

void GtkListView::paintCell(cairo_t* cr, const GdkRectangle& area, int row, int column) {
    if (row < 0 || row >= m_host.rows())
        return;
    CairoDrawScope scope(cr);
    Painter painter;
    painter.bindScaler(&m_core.control);
    painter.beginDraw();
    const Rect cell{float(area.x), float(area.y), float(area.width), float(area.height)};
    painter.clip(cell);
    // Each cell draws in its own coordinates, from (0, 0): a row that the top of the list cuts
    // starts above it, and only its part inside the list shows.
    painter.translate(cell.x, cell.y);
    // The row's background is painted whole and clipped to the cell, so that the cells of a
    // row make one bar.
    const int width = gtk_widget_get_allocated_width(GTK_WIDGET(m_tree));
    m_host.drawRowBackground(painter, {-cell.x, 0, float(width), cell.height}, row);
    m_host.onDrawItem(painter, {0, 0, cell.width, cell.height}, row, column);
    painter.cancelClip();
    painter.endDraw();
}

} // namespace ui
