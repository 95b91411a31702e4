/*
 * Implements two GObject types: a tree model that stores a row count instead of row data, and a
 * cell renderer that hands its drawing to a function. An iterator carries its row index in
 * user_data, so stepping through the rows is plain arithmetic on that index. Before a cell is
 * drawn, the column's data function reads the index with IndexListRow and stores it with
 * SetPaintingCellRow; the render that follows passes it to the paint function. That order matters
 * because one renderer serves all the rows of its column.
 */
#include "ui_platform/native/GtkListModel.h"

#include <algorithm>

namespace ui {
namespace {

// The parent instance must stay the first member, since the casts between GtkTreeModel and this
// struct rely on a shared address.
struct IndexListModel {
    GObject parent;
    int rows;
    int stamp;
};

struct IndexListModelClass {
    GObjectClass parent;
};

IndexListModel* ModelOf(GtkTreeModel* model) {
    return reinterpret_cast<IndexListModel*>(model);
}

// The range check behind every iterator the model hands out. With 3 rows, stepping on from row 2
// asks for row 3, which returns false and ends the walk; stepping back from row 0 ends the same
// way at -1.
bool SetIter(GtkTreeModel* model, GtkTreeIter* iter, int row) {
    const IndexListModel* m = ModelOf(model);
    if (row < 0 || row >= m->rows) {
        iter->stamp = 0;
        return false;
    }
    iter->stamp = m->stamp;
    iter->user_data = GINT_TO_POINTER(row);
    return true;
}

GtkTreeModelFlags GetFlags(GtkTreeModel*) {
    return GtkTreeModelFlags(GTK_TREE_MODEL_LIST_ONLY | GTK_TREE_MODEL_ITERS_PERSIST);
}

gint GetNColumns(GtkTreeModel*) {
    return 1;
}

GType GetColumnType(GtkTreeModel*, gint) {
    return G_TYPE_INT;
}

gboolean GetIter(GtkTreeModel* model, GtkTreeIter* iter, GtkTreePath* path) {
    // Rows have no children, so a deeper path such as 2:0 names nothing.
    if (gtk_tree_path_get_depth(path) != 1)
        return FALSE;
    return SetIter(model, iter, gtk_tree_path_get_indices(path)[0]) ? TRUE : FALSE;
}

GtkTreePath* GetPath(GtkTreeModel*, GtkTreeIter* iter) {
    return gtk_tree_path_new_from_indices(IndexListRow(iter), -1);
}

void GetValue(GtkTreeModel*, GtkTreeIter* iter, gint, GValue* value) {
    g_value_init(value, G_TYPE_INT);
    g_value_set_int(value, IndexListRow(iter));
}

gboolean IterNext(GtkTreeModel* model, GtkTreeIter* iter) {
    return SetIter(model, iter, IndexListRow(iter) + 1) ? TRUE : FALSE;
}

gboolean IterPrevious(GtkTreeModel* model, GtkTreeIter* iter) {
    return SetIter(model, iter, IndexListRow(iter) - 1) ? TRUE : FALSE;
}

gboolean IterNthChild(GtkTreeModel* model, GtkTreeIter* iter, GtkTreeIter* parent, gint n) {
    // A null parent means the top level, the one level that has rows.
    return parent == nullptr && SetIter(model, iter, n) ? TRUE : FALSE;
}

gboolean IterChildren(GtkTreeModel* model, GtkTreeIter* iter, GtkTreeIter* parent) {
    return IterNthChild(model, iter, parent, 0);
}

gboolean IterHasChild(GtkTreeModel*, GtkTreeIter*) {
    return FALSE;
}

gint IterNChildren(GtkTreeModel* model, GtkTreeIter* iter) {
    return iter == nullptr ? ModelOf(model)->rows : 0;
}

gboolean IterParent(GtkTreeModel*, GtkTreeIter*, GtkTreeIter*) {
    return FALSE;
}

void InitModelInterface(gpointer g_iface, gpointer) {
    auto* iface = static_cast<GtkTreeModelIface*>(g_iface);
    iface->get_flags = GetFlags;
    iface->get_n_columns = GetNColumns;
    iface->get_column_type = GetColumnType;
    iface->get_iter = GetIter;
    iface->get_path = GetPath;
    iface->get_value = GetValue;
    iface->iter_next = IterNext;
    iface->iter_previous = IterPrevious;
    iface->iter_children = IterChildren;
    iface->iter_has_child = IterHasChild;
    iface->iter_n_children = IterNChildren;
    iface->iter_nth_child = IterNthChild;
    iface->iter_parent = IterParent;
}

// Registers the type on the first call and reuses it afterwards, as GObject refuses a second type
// of the same name. The interface is added here, before an instance can exist.
GType IndexListModelType() {
    static GType type = 0;
    if (type == 0) {
        GTypeInfo info{};
        info.class_size = sizeof(IndexListModelClass);
        info.instance_size = sizeof(IndexListModel);
        type = g_type_register_static(G_TYPE_OBJECT, "KvIndexListModel", &info, GTypeFlags(0));
        GInterfaceInfo iface{};
        iface.interface_init = InitModelInterface;
        g_type_add_interface_static(type, GTK_TYPE_TREE_MODEL, &iface);
    }
    return type;
}

// The renderer borrows the paint function, so its owner must keep it alive or empty it in place.
struct PaintingCell {
    GtkCellRenderer parent;
    PaintCellFn* paint;
    int column;
    int row;
};

struct PaintingCellClass {
    GtkCellRendererClass parent;
};

void RenderCell(GtkCellRenderer* renderer, cairo_t* cr, GtkWidget*, const GdkRectangle* background,
                const GdkRectangle*, GtkCellRendererState) {
    auto* cell = reinterpret_cast<PaintingCell*>(renderer);
    // The function itself is tested as well as the pointer: GtkListView empties its function on
    // destruction, and a later render then draws nothing.
    if (cell->paint != nullptr && *cell->paint)
        (*cell->paint)(cr, *background, cell->row, cell->column);
}

// Every cell is as high as the row height given to the renderer.
void CellHeight(GtkCellRenderer* renderer, GtkWidget*, gint* minimum, gint* natural) {
    // An unset fixed height reads as -1, which the lower bound below turns into 1.
    int height = 0;
    gtk_cell_renderer_get_fixed_size(renderer, nullptr, &height);
    if (minimum != nullptr)
        *minimum = std::max(height, 1);
    if (natural != nullptr)
        *natural = std::max(height, 1);
}

void CellHeightForWidth(GtkCellRenderer* renderer, GtkWidget* widget, gint, gint* minimum,
                        gint* natural) {
    CellHeight(renderer, widget, minimum, natural);
}

// Asks for a single pixel so that the column's fixed width decides.
void CellWidth(GtkCellRenderer*, GtkWidget*, gint* minimum, gint* natural) {
    if (minimum != nullptr)
        *minimum = 1;
    if (natural != nullptr)
        *natural = 1;
}

void InitCellClass(gpointer klass, gpointer) {
    auto* cells = static_cast<GtkCellRendererClass*>(klass);
    cells->render = RenderCell;
    cells->get_preferred_height = CellHeight;
    cells->get_preferred_height_for_width = CellHeightForWidth;
    cells->get_preferred_width = CellWidth;
}

GType PaintingCellType() {
    static GType type = 0;
    if (type == 0) {
        GTypeInfo info{};
        info.class_size = sizeof(PaintingCellClass);
        info.class_init = InitCellClass;
        info.instance_size = sizeof(PaintingCell);
        type =
            g_type_register_static(GTK_TYPE_CELL_RENDERER, "KvPaintingCell", &info, GTypeFlags(0));
    }
    return type;
}

} // namespace

// The caller owns the returned reference. The model is empty until SetIndexListRows is called.
GtkTreeModel* NewIndexListModel() {
    auto* model = static_cast<IndexListModel*>(g_object_new(IndexListModelType(), nullptr));
    model->rows = 0;
    model->stamp = g_random_int();
    return reinterpret_cast<GtkTreeModel*>(model);
}

// No row signals are emitted, so an attached view would not learn of the new count.
void SetIndexListRows(GtkTreeModel* model, int rows) {
    IndexListModel* m = ModelOf(model);
    m->rows = rows < 0 ? 0 : rows;
    // Iterators of the old rows are no longer valid.
    ++m->stamp;
}

int IndexListRow(const GtkTreeIter* iter) {
    return GPOINTER_TO_INT(iter->user_data);
}

// The returned reference is floating; packing the renderer into a column takes it over.
GtkCellRenderer* NewPaintingCellRenderer(PaintCellFn* paint, int column) {
    auto* cell = static_cast<PaintingCell*>(g_object_new(PaintingCellType(), nullptr));
    cell->paint = paint;
    cell->column = column;
    // No row yet: GtkListView's paintCell ignores a negative row.
    cell->row = -1;
    return reinterpret_cast<GtkCellRenderer*>(cell);
}

void SetPaintingCellRow(GtkCellRenderer* renderer, int row) {
    reinterpret_cast<PaintingCell*>(renderer)->row = row;
}

} // namespace ui
