/*
 * Presents a TreeViewModel to GTK as a GtkTreeModel and supplies the cell renderer that draws its
 * items. The store copies no rows: an iter carries an item pointer, and each query goes to the
 * model. A stamp shared by store and iters tells current iters from stale ones, and hiding or
 * forgetting the model changes it, so old pointers are not followed. The renderer holds one item
 * at a time and passes drawing and row height to a TreeCellPainter. Both types are registered with
 * GObject on first use.
 */
#include "ui_platform/native/GtkTreeStore.h"
#include "ui_platform/GtkShownText.h"

#include <utility>
#include <vector>

namespace ui {
namespace {

// A GObject type of the name, registered once.
GType RegisterType(GType parent, const char* name, guint16 classSize, guint16 instanceSize,
                   GClassInitFunc classInit) {
    GTypeInfo info{};
    info.class_size = classSize;
    info.class_init = classInit;
    info.instance_size = instanceSize;
    return g_type_register_static(parent, name, &info, GTypeFlags(0));
}

// The GObject must stay the first member, because StoreOf casts between the two pointers. GObject
// allocates the instance without running C++ constructors, so the members are plain values that
// NewTreeStore fills in.
struct KvTreeStore {
    GObject parent;
    // Null while hidden or once forgotten.
    TreeViewModel* model;
    // Keeps the model while the store is hidden, so that showing it again can restore the pointer.
    TreeViewModel* hiddenModel;
    // Copied into each valid iter; an iter with a different stamp is refused.
    gint stamp;
};

struct KvTreeStoreClass {
    GObjectClass parent;
};

KvTreeStore* StoreOf(GtkTreeModel* model) {
    return reinterpret_cast<KvTreeStore*>(model);
}

// The gate for iters coming from GTK: the item pointer is handed out just when the stamp matches,
// since after a change of stamp it may point to an item that is gone.
TreeItem__* ItemOf(KvTreeStore* store, const GtkTreeIter* iter) {
    if (store->model == nullptr || iter == nullptr || iter->stamp != store->stamp)
        return nullptr;
    return static_cast<TreeItem__*>(iter->user_data);
}

// Fills the iter for the item; an absent item leaves it invalid and gives false.
gboolean SetIter(KvTreeStore* store, GtkTreeIter* iter, TreeItem__* item) {
    // Stamp 0 is never a store's own, so ItemOf refuses this iter from then on.
    if (item == nullptr) {
        iter->stamp = 0;
        iter->user_data = nullptr;
        return FALSE;
    }
    iter->stamp = store->stamp;
    iter->user_data = item;
    iter->user_data2 = nullptr;
    iter->user_data3 = nullptr;
    return TRUE;
}

GtkTreeModelFlags GetFlags(GtkTreeModel*) {
    // Iters do not persist: a removal or reload makes them all invalid.
    return GtkTreeModelFlags(0);
}

gint GetNColumns(GtkTreeModel*) {
    return 1;
}

GType GetColumnType(GtkTreeModel*, gint) {
    return G_TYPE_STRING;
}

// Descends one level per index, starting from null as the root. Path 2:0 asks for child 2 of the
// root, then for child 0 of that item. It relies on childAt giving null for an index out of range.
gboolean GetIter(GtkTreeModel* model, GtkTreeIter* iter, GtkTreePath* path) {
    KvTreeStore* store = StoreOf(model);
    gint depth = 0;
    gint* indices = gtk_tree_path_get_indices_with_depth(path, &depth);
    if (store->model == nullptr || depth == 0)
        return SetIter(store, iter, nullptr);
    TreeItem__* item = nullptr;
    for (gint i = 0; i < depth; ++i) {
        item = store->model->childAt(item, indices[i]);
        if (item == nullptr)
            break;
    }
    return SetIter(store, iter, item);
}

// A stale iter gives an empty path rather than null.
GtkTreePath* GetPath(GtkTreeModel* model, GtkTreeIter* iter) {
    KvTreeStore* store = StoreOf(model);
    return TreeStorePath(model, ItemOf(store, iter));
}

void GetValue(GtkTreeModel* model, GtkTreeIter* iter, gint, GValue* value) {
    KvTreeStore* store = StoreOf(model);
    // The value is initialised even for a stale iter, because the caller will read and unset it as
    // a string; it then holds a null string.
    g_value_init(value, G_TYPE_STRING);
    if (TreeItem__* item = ItemOf(store, iter))
        SetShownString(value, store->model->labelOf(item));
}

// Finds the sibling by position. At the first child, step -1 asks childAt for index -1, and past
// the last child for the count; both must give null, which invalidates the iter and ends GTK's
// loop.
gboolean IterStep(GtkTreeModel* model, GtkTreeIter* iter, int step) {
    KvTreeStore* store = StoreOf(model);
    TreeItem__* item = ItemOf(store, iter);
    if (item == nullptr)
        return SetIter(store, iter, nullptr);
    TreeItem__* parent = store->model->parentOf(item);
    return SetIter(store, iter, store->model->childAt(parent, store->model->indexOf(item) + step));
}

gboolean IterNext(GtkTreeModel* model, GtkTreeIter* iter) {
    return IterStep(model, iter, 1);
}

gboolean IterPrevious(GtkTreeModel* model, GtkTreeIter* iter) {
    return IterStep(model, iter, -1);
}

// A null parent iter means the top level, while a stale one also yields a null item. The check
// keeps the two apart, so that a stale parent does not list the top-level rows as its children.
gboolean IterNthChild(GtkTreeModel* model, GtkTreeIter* iter, GtkTreeIter* parent, gint n) {
    KvTreeStore* store = StoreOf(model);
    TreeItem__* item = parent != nullptr ? ItemOf(store, parent) : nullptr;
    if (store->model == nullptr || (parent != nullptr && item == nullptr))
        return SetIter(store, iter, nullptr);
    return SetIter(store, iter, store->model->childAt(item, n));
}

gboolean IterChildren(GtkTreeModel* model, GtkTreeIter* iter, GtkTreeIter* parent) {
    return IterNthChild(model, iter, parent, 0);
}

// A null iter asks for the number of top-level items; a stale iter counts as having none.
gint IterNChildren(GtkTreeModel* model, GtkTreeIter* iter) {
    KvTreeStore* store = StoreOf(model);
    TreeItem__* item = iter != nullptr ? ItemOf(store, iter) : nullptr;
    if (store->model == nullptr || (iter != nullptr && item == nullptr))
        return 0;
    return store->model->childCount(item);
}

gboolean IterHasChild(GtkTreeModel* model, GtkTreeIter* iter) {
    return iter != nullptr && IterNChildren(model, iter) > 0;
}

// A top-level item has a null parent, so the result is FALSE with an invalid iter, just as for a
// stale child.
gboolean IterParent(GtkTreeModel* model, GtkTreeIter* iter, GtkTreeIter* child) {
    KvTreeStore* store = StoreOf(model);
    TreeItem__* item = ItemOf(store, child);
    return SetIter(store, iter, item != nullptr ? store->model->parentOf(item) : nullptr);
}

void InitModelInterface(gpointer giface, gpointer) {
    auto* iface = static_cast<GtkTreeModelIface*>(giface);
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

GType StoreType() {
    // The static's initialiser runs once, so the name is registered a single time and the
    // interface is in place before any instance exists.
    static const GType type = [] {
        const GType t = RegisterType(G_TYPE_OBJECT, "KvNodeTreeStore", sizeof(KvTreeStoreClass),
                                     sizeof(KvTreeStore), nullptr);
        const GInterfaceInfo model{InitModelInterface, nullptr, nullptr};
        g_type_add_interface_static(t, GTK_TYPE_TREE_MODEL, &model);
        return t;
    }();
    return type;
}

} // namespace

// The caller owns the one reference returned. The store does not own the model, so
// TreeStoreForgetModel must be called if the model goes away first.
GtkTreeModel* NewTreeStore(TreeViewModel& model) {
    auto* store = static_cast<KvTreeStore*>(g_object_new(StoreType(), nullptr));
    store->model = &model;
    store->hiddenModel = nullptr;
    // Starts at 1, as 0 marks an invalid iter.
    store->stamp = 1;
    return GTK_TREE_MODEL(store);
}

// Makes every iter given out so far stale. The wrap at G_MAXINT also avoids signed overflow.
void TreeStoreBumpStamp(GtkTreeModel* model) {
    KvTreeStore* store = StoreOf(model);
    // Never 0, the stamp of an invalid iter.
    store->stamp = store->stamp == G_MAXINT ? 1 : store->stamp + 1;
}

void TreeStoreForgetModel(GtkTreeModel* model) {
    StoreOf(model)->model = nullptr;
    // Cleared as well, or a later TreeStoreSetHidden(false) would bring the forgotten model back.
    StoreOf(model)->hiddenModel = nullptr;
    TreeStoreBumpStamp(model);
}

// While hidden, the store answers as an empty tree. Repeating a call with the same value changes
// nothing, and no row signals are sent, so attached views are not told of the change.
void TreeStoreSetHidden(GtkTreeModel* model, bool hidden) {
    KvTreeStore* store = StoreOf(model);
    if (hidden && store->model != nullptr) {
        store->hiddenModel = std::exchange(store->model, nullptr);
        TreeStoreBumpStamp(model);
    } else if (!hidden && store->hiddenModel != nullptr) {
        // No new stamp is needed: iters from before the hiding are stale already, and no valid
        // ones are made while the model is null.
        store->model = std::exchange(store->hiddenModel, nullptr);
    }
}

TreeItem__* TreeStoreItem(GtkTreeModel* model, const GtkTreeIter* iter) {
    return ItemOf(StoreOf(model), iter);
}

// Without a model the iter is left untouched; with a null item it is made invalid. Both give
// false. Whether the item belongs to the model is not checked.
bool TreeStoreIter(GtkTreeModel* model, TreeItem__* item, GtkTreeIter* iter) {
    KvTreeStore* store = StoreOf(model);
    return store->model != nullptr && SetIter(store, iter, item) != FALSE;
}

// Collects indexes from the item up to the root, then appends them in reverse: an item at index 0
// under the top-level item at index 2 collects 0, 2 and becomes path 2:0. A null item or absent
// model gives an empty path. The caller frees the result.
GtkTreePath* TreeStorePath(GtkTreeModel* model, TreeItem__* item) {
    KvTreeStore* store = StoreOf(model);
    std::vector<gint> indices;
    for (TreeItem__* at = item; at != nullptr && store->model != nullptr;
         at = store->model->parentOf(at))
        indices.push_back(store->model->indexOf(at));
    GtkTreePath* path = gtk_tree_path_new();
    for (auto it = indices.rbegin(); it != indices.rend(); ++it)
        gtk_tree_path_append_index(path, *it);
    return path;
}

namespace {

// The renderer must stay the first member for the cast in CellOf. The painter is borrowed and has
// to remain valid until it is replaced or cleared.
struct KvTreeCell {
    GtkCellRenderer parent;
    TreeCellPainter* painter;
    TreeItem__* item;
};

struct KvTreeCellClass {
    GtkCellRendererClass parent;
};

KvTreeCell* CellOf(GtkCellRenderer* cell) {
    return reinterpret_cast<KvTreeCell*>(cell);
}

void RenderCell(GtkCellRenderer* renderer, cairo_t* cr, GtkWidget*, const GdkRectangle* row,
                const GdkRectangle* area, GtkCellRendererState) {
    KvTreeCell* cell = CellOf(renderer);
    // Draws whichever item was set last, so the item has to be set before each row is rendered.
    if (cell->painter != nullptr && cell->painter->draw && cell->item != nullptr)
        cell->painter->draw(cr, *row, *area, cell->item);
}

// Labels are not measured, so the real width must come from the column. GTK may pass null for a
// size it does not want.
void PreferredWidth(GtkCellRenderer*, GtkWidget*, gint* minimum, gint* natural) {
    if (minimum != nullptr)
        *minimum = 1;
    if (natural != nullptr)
        *natural = 1;
}

// The height does not depend on the item, so rows come out equal. Without a painter it falls back
// to 1.
void PreferredHeight(GtkCellRenderer* renderer, GtkWidget*, gint* minimum, gint* natural) {
    KvTreeCell* cell = CellOf(renderer);
    const int height =
        cell->painter != nullptr && cell->painter->rowHeight ? cell->painter->rowHeight() : 1;
    if (minimum != nullptr)
        *minimum = height;
    if (natural != nullptr)
        *natural = height;
}

void InitCellClass(gpointer klass, gpointer) {
    auto* cellClass = static_cast<GtkCellRendererClass*>(klass);
    cellClass->render = RenderCell;
    cellClass->get_preferred_width = PreferredWidth;
    // GTK's default height-for-width request falls back on this one, so it needs no override.
    cellClass->get_preferred_height = PreferredHeight;
}

GType CellType() {
    static const GType type =
        RegisterType(GTK_TYPE_CELL_RENDERER, "KvNodeTreeCell", sizeof(KvTreeCellClass),
                     sizeof(KvTreeCell), InitCellClass);
    return type;
}

} // namespace

// The reference returned is floating, and the column that packs the cell takes it over.
GtkCellRenderer* NewTreeCell(TreeCellPainter* painter) {
    auto* cell = static_cast<KvTreeCell*>(g_object_new(CellType(), nullptr));
    cell->painter = painter;
    cell->item = nullptr;
    gtk_cell_renderer_set_padding(&cell->parent, 0, 0);
    return &cell->parent;
}

void TreeCellSetItem(GtkCellRenderer* cell, TreeItem__* item) {
    CellOf(cell)->item = item;
}

// Null detaches the painter: the cell then draws nothing and reports a height of 1.
void TreeCellSetPainter(GtkCellRenderer* cell, TreeCellPainter* painter) {
    CellOf(cell)->painter = painter;
}

} // namespace ui
