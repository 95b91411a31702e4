#include "ui_platform/native/GtkOutlineView.h"

#include "ui/painting/Painter.h"
#include "ui/services/SystemServices.h"
#include "ui/widgets/NWidget.h"
#include "ui_platform/app/GtkApplication.h"
#include "ui_platform/painting/CairoPainter.h"

#include <string>

namespace ui {
namespace {

GtkWidget* NewScrolledTree() {
    GtkWidget* tree = gtk_tree_view_new();
    gtk_tree_view_set_headers_visible(GTK_TREE_VIEW(tree), FALSE);
    gtk_tree_view_set_grid_lines(GTK_TREE_VIEW(tree), GTK_TREE_VIEW_GRID_LINES_NONE);
    gtk_tree_view_set_reorderable(GTK_TREE_VIEW(tree), FALSE);
    GtkWidget* scrolled = NewVerticalScroller(tree);
    // Classic scroll bars that take their own room, as the rows are laid out for.
    gtk_scrolled_window_set_overlay_scrolling(GTK_SCROLLED_WINDOW(scrolled), FALSE);
    return scrolled;
}

// Rows touch, no focus line is drawn, and the theme's selection is hidden: the model paints
// the one selection there is.
std::string TreeCss(std::optional<Color> background) {
    std::string css = "treeview.view { -GtkTreeView-vertical-separator: 0; "
                      "-GtkTreeView-horizontal-separator: 0; outline-style: none; "
                      "outline-width: 0;";
    if (background)
        css += " background-color: " + CssColor(*background) + ";";
    return css + " }\ntreeview.view:selected, treeview.view:selected:focus { "
                 "background-color: transparent; background-image: none; color: inherit; }\n";
}

TreeItem__* ItemAtPath(GtkTreeModel* store, GtkTreePath* path) {
    GtkTreeIter iter;
    return gtk_tree_model_get_iter(store, &iter, path) ? TreeStoreItem(store, &iter) : nullptr;
}

} // namespace

GtkOutlineView::GtkOutlineView(NWidget& control, TreeViewModel& model)
    : GtkOutlineView(control, model, NewScrolledTree()) {}

GtkOutlineView::GtkOutlineView(NWidget& control, TreeViewModel& model, GtkWidget* scrolled)
    : GtkView(control, scrolled, ScrolledView(scrolled)), m_model(&model),
      m_store(NewTreeStore(model)),
      m_selection(gtk_tree_view_get_selection(GTK_TREE_VIEW(ScrolledView(scrolled)))) {
    m_painter.draw = [this](cairo_t* cr, const GdkRectangle& row, const GdkRectangle& cell,
                            TreeItem__* item) { paintRow(cr, row, cell, item); };
    m_painter.rowHeight = [this] { return m_model != nullptr ? m_model->rowHeight() : 1; };
    buildColumn();
    gtk_tree_selection_set_mode(m_selection, GTK_SELECTION_SINGLE);
    gtk_tree_view_set_model(treeView(), m_store);
    gtk_tree_view_set_search_column(treeView(), 0);
    m_rows.reset(model);
    g_signal_connect(m_selection, "changed", G_CALLBACK(onSelectionChanged), this);
    // "event" comes before "button-press-event", where the press glue and GTK's own selection
    // and expanding run.
    g_signal_connect(treeView(), "event", G_CALLBACK(onEvent), this);
    m_core.setCss(TreeCss(std::nullopt));
}

GtkOutlineView::~GtkOutlineView() {
    forgetModel();
    g_signal_handlers_disconnect_by_data(treeView(), this);
    // The widget may outlive this object by a reference held elsewhere.
    TreeCellSetPainter(m_cell, nullptr);
    g_object_unref(m_store);
}

void GtkOutlineView::buildColumn() {
    m_cell = NewTreeCell(&m_painter);
    m_column = gtk_tree_view_column_new();
    gtk_tree_view_column_set_sizing(m_column, GTK_TREE_VIEW_COLUMN_FIXED);
    gtk_tree_view_column_set_expand(m_column, TRUE);
    gtk_tree_view_column_pack_start(m_column, m_cell, TRUE);
    gtk_tree_view_column_set_cell_data_func(m_column, m_cell, setCellItem, this, nullptr);
    gtk_tree_view_append_column(treeView(), m_column);
    gtk_tree_view_set_expander_column(treeView(), m_column);
    gtk_tree_view_set_fixed_height_mode(treeView(), TRUE);
    m_rowHeight = m_model->rowHeight();
}

void GtkOutlineView::paintRow(cairo_t* cr, const GdkRectangle& row, const GdkRectangle& cell,
                              TreeItem__* item) {
    if (m_model == nullptr)
        return;
    CairoDrawScope scope(cr);
    Painter painter;
    painter.bindScaler(&m_core.control);
    painter.beginDraw();
    painter.save();
    // Each row and each item draws in its own coordinates, from (0, 0).
    painter.translate(float(row.x), float(row.y));
    // The current look's selection stands 4 points in from both ends of the row.
    const float inset = Mac_GetVersion() >= 1100 ? 4.0f : 0.0f;
    m_model->drawRowBackground(painter, {inset, 0, float(row.width) - 2 * inset, float(row.height)},
                               item);
    painter.translate(float(cell.x - row.x), float(cell.y - row.y));
    m_model->drawRowItem(painter, {0, 0, float(cell.width), float(cell.height)}, item);
    painter.restore();
    painter.endDraw();
}

TreeItem__* GtkOutlineView::selectedItem() const {
    GtkTreeModel* store = nullptr;
    GtkTreeIter iter;
    if (m_model == nullptr || !gtk_tree_selection_get_selected(m_selection, &store, &iter))
        return nullptr;
    return TreeStoreItem(m_store, &iter);
}

bool GtkOutlineView::hasRow(TreeItem__* item) const {
    for (TreeItem__* up = m_model->parentOf(item); up != nullptr; up = m_model->parentOf(up)) {
        GtkTreePath* path = TreeStorePath(m_store, up);
        const bool expanded = gtk_tree_view_row_expanded(treeView(), path) != FALSE;
        gtk_tree_path_free(path);
        if (!expanded)
            return false;
    }
    return true;
}

void GtkOutlineView::selectItem(TreeItem__* item) {
    if (m_model == nullptr || item == nullptr || !hasRow(item))
        return;
    GtkTreePath* path = TreeStorePath(m_store, item);
    gtk_tree_selection_select_path(m_selection, path);
    gtk_tree_path_free(path);
}

void GtkOutlineView::redrawRows() {
    // Items taken out without a notice leave only a rebuild of the rows.
    if (m_model != nullptr && !m_rows.announceAdded(m_store, *m_model))
        reloadRows();
    // A new UI scale changes the one row height.
    if (m_model != nullptr && m_model->rowHeight() != m_rowHeight) {
        m_rowHeight = m_model->rowHeight();
        gtk_tree_view_column_queue_resize(m_column);
    }
    gtk_widget_queue_draw(GTK_WIDGET(treeView()));
}

void GtkOutlineView::reloadRows() {
    const bool hadSelection = gtk_tree_selection_count_selected_rows(m_selection) > 0;
    m_rows.clear();
    // The selection goes with the rows; it is reported once they are whole again, so that
    // nothing asks for rows halfway through.
    g_signal_handlers_block_matched(m_selection, G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr, this);
    // Letting go of the model, the view walks its rows beside the store's: the store shows
    // nothing meanwhile (which also refuses every iter from before), since the model may hold
    // other items than the rows by now.
    TreeStoreSetHidden(m_store, true);
    gtk_tree_view_set_model(treeView(), nullptr);
    TreeStoreSetHidden(m_store, false);
    if (m_model != nullptr) {
        gtk_tree_view_set_model(treeView(), m_store);
        gtk_tree_view_set_search_column(treeView(), 0);
        m_rows.reset(*m_model);
    }
    g_signal_handlers_unblock_matched(m_selection, G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr,
                                      this);
    if (hadSelection && m_model != nullptr)
        m_model->onNativeSelectionChanged();
}

void GtkOutlineView::rowRemoving(TreeItem__* item) {
    if (m_model == nullptr)
        return;
    // Collapsing walks the rows beside the store's, so rows added meanwhile are announced
    // first; GTK keeps a reference to an expanded row that is deleted without being collapsed.
    m_rows.announceAdded(m_store, *m_model);
    GtkTreePath* path = TreeStorePath(m_store, item);
    gtk_tree_view_collapse_row(treeView(), path);
    gtk_tree_path_free(path);
    m_rows.removing(item, *m_model);
}

void GtkOutlineView::rowRemoved(TreeItem__* parent, int) {
    if (m_model == nullptr)
        return;
    // Iters of the removed rows may be held anywhere: none is followed again.
    TreeStoreBumpStamp(m_store);
    m_rows.removed(m_store, parent);
}

void GtkOutlineView::expandItem(TreeItem__* item, bool descendants) {
    if (m_model == nullptr)
        return;
    if (item == nullptr && descendants) {
        gtk_tree_view_expand_all(treeView());
        return;
    }
    if (item == nullptr) {
        for (int i = 0; i < m_model->childCount(nullptr); ++i) {
            GtkTreePath* path = gtk_tree_path_new_from_indices(i, -1);
            gtk_tree_view_expand_row(treeView(), path, FALSE);
            gtk_tree_path_free(path);
        }
        return;
    }
    GtkTreePath* path = TreeStorePath(m_store, item);
    gtk_tree_view_expand_row(treeView(), path, descendants);
    gtk_tree_path_free(path);
}

void GtkOutlineView::collapseAll() {
    gtk_tree_view_collapse_all(treeView());
}

TreeItem__* GtkOutlineView::itemAt(Point point) const {
    if (m_model == nullptr)
        return nullptr;
    int x = 0, y = 0;
    gtk_tree_view_convert_widget_to_bin_window_coords(treeView(), int(point.x), int(point.y), &x,
                                                      &y);
    GtkTreePath* path = nullptr;
    if (!gtk_tree_view_get_path_at_pos(treeView(), x, y, &path, nullptr, nullptr, nullptr))
        return nullptr;
    TreeItem__* item = ItemAtPath(m_store, path);
    gtk_tree_path_free(path);
    return item;
}

void GtkOutlineView::setBackground(std::optional<Color> color) {
    m_core.setCss(TreeCss(color));
}

void GtkOutlineView::forgetModel() {
    if (m_model == nullptr)
        return;
    m_model = nullptr;
    m_rows.clear();
    g_signal_handlers_disconnect_by_data(m_selection, this);
    TreeStoreForgetModel(m_store);
    gtk_tree_view_set_model(treeView(), nullptr);
}

void GtkOutlineView::onSelectionChanged(GtkTreeSelection*, gpointer self) {
    auto* view = static_cast<GtkOutlineView*>(self);
    if (view->m_model != nullptr)
        view->m_model->onNativeSelectionChanged();
}

gboolean GtkOutlineView::onEvent(GtkWidget* widget, GdkEvent* event, gpointer self) {
    auto* view = static_cast<GtkOutlineView*>(self);
    if (event->type != GDK_BUTTON_PRESS || event->button.button != 1 || view->m_model == nullptr)
        return FALSE;
    GtkTreeView* tree = GTK_TREE_VIEW(widget);
    if (event->button.window != gtk_tree_view_get_bin_window(tree))
        return FALSE;
    GtkTreePath* path = nullptr;
    if (!gtk_tree_view_get_path_at_pos(tree, int(event->button.x), int(event->button.y), &path,
                                       nullptr, nullptr, nullptr))
        return FALSE;
    TreeItem__* item = ItemAtPath(view->m_store, path);
    gtk_tree_path_free(path);
    if (item != nullptr)
        view->m_model->onNativeItemPressed(item);
    return FALSE;
}

void GtkOutlineView::setCellItem(GtkTreeViewColumn*, GtkCellRenderer* cell, GtkTreeModel* store,
                                 GtkTreeIter* iter, gpointer) {
    TreeCellSetItem(cell, TreeStoreItem(store, iter));
}

std::unique_ptr<TreeViewBackend> GtkPlatform::createTreeView(NWidget& control,
                                                             TreeViewModel& model) {
    return std::make_unique<GtkOutlineView>(control, model);
}

} // namespace ui
