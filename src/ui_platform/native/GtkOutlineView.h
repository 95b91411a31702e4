#pragma once

#include "ui/platform/TreeViewBackend.h"
#include "ui_platform/native/GtkNativeView.h"
#include "ui_platform/native/GtkTreeRows.h"
#include "ui_platform/native/GtkTreeStore.h"

namespace ui {

// The native tree: a GtkTreeView of one column in a GtkScrolledWindow with a vertical scroll
// bar only, over a store whose iters point at the model's items. Rows have one fixed height;
// a cell renderer paints each row through the model, and a CSS rule hides the theme's own
// selection so that only the model's is seen. A left press on a row reaches the model before
// GTK selects or expands anything. Items the model gained since the view last looked get their
// rows at the next redrawRows, without a reload.
class GtkOutlineView final : public GtkView<TreeViewBackend> {
public:
    GtkOutlineView(NWidget& control, TreeViewModel& model);
    ~GtkOutlineView() override;

    TreeItem__* selectedItem() const override;
    void selectItem(TreeItem__* item) override;
    void redrawRows() override;
    void reloadRows() override;
    void rowRemoving(TreeItem__* item) override;
    void rowRemoved(TreeItem__* parent, int index) override;
    void expandItem(TreeItem__* item, bool descendants) override;
    void collapseAll() override;
    // The point in the view's coordinates, as presses are given.
    TreeItem__* itemAt(Point point) const override;
    void setBackground(std::optional<Color> color) override;
    void forgetModel() override;

    GtkTreeView* treeView() const { return GTK_TREE_VIEW(m_core.focusWidget); }

private:
    GtkOutlineView(NWidget& control, TreeViewModel& model, GtkWidget* scrolled);
    void buildColumn();
    void paintRow(cairo_t* cr, const GdkRectangle& row, const GdkRectangle& cell, TreeItem__* item);
    // Every ancestor of the item is expanded, so that it has a row.
    bool hasRow(TreeItem__* item) const;
    static void onSelectionChanged(GtkTreeSelection*, gpointer self);
    static gboolean onEvent(GtkWidget*, GdkEvent* event, gpointer self);
    static void setCellItem(GtkTreeViewColumn*, GtkCellRenderer* cell, GtkTreeModel* store,
                            GtkTreeIter* iter, gpointer self);

    TreeViewModel* m_model;
    GtkTreeModel* m_store;
    GtkTreeSelection* m_selection;
    GtkTreeViewColumn* m_column = nullptr;
    GtkCellRenderer* m_cell = nullptr;
    TreeCellPainter m_painter;
    int m_rowHeight = 0;
    // What the view has been told of the model's tree.
    TreeRowRecord m_rows;
};

} // namespace ui
