#pragma once

#include "ui/platform/ListViewBackend.h"
#include "ui_platform/native/GtkListModel.h"
#include "ui_platform/native/GtkNativeView.h"

#include <gtk/gtk.h>

#include <vector>

namespace ui {

// The native table of a list view: a GtkTreeView over an index model inside a scrolled
// window, one painting cell renderer per column, fixed-height rows. The theme's selection is
// hidden: the host paints the row backgrounds, the selection bar and the cells. Main thread
// only.
class GtkListView final : public GtkView<ListViewBackend> {
public:
    GtkListView(NWidget& control, ListViewHost& host);
    ~GtkListView() override;

    void setColumns(const std::vector<std::string>& titles,
                    const std::vector<int>& widths) override;
    void setRowHeight(int height) override;
    void reload(bool keepRows) override;
    void hideHeader() override;
    bool hasHeader() const override;
    // In GtkListHeader.cpp.
    int wantedHeaderHeight() const override;
    void setMultipleSelection(bool multiple) override;
    bool isRowSelected(int row) const override;
    std::vector<int> selectedRows() const override;
    int cursorRow() const override { return m_current; }
    void setCursorRow(int row) override;
    void selectRow(int row) override;
    void deselectRow(int row) override;
    void selectAll() override;
    void deselectAll() override;
    void scrollToRow(int row) override;
    int columnCount() const override { return int(m_columns.size()); }
    int columnWidth(int column) const override;
    void setColumnWidth(int column, int width) override;
    void setColumnVisible(int column, bool visible) override;
    void setSortIndicator(int column, std::optional<int> direction) override;
    int viewportHeight() const override;
    int topRow() const override;
    Rect itemRect(int row, int column) const override;
    std::pair<int, int> itemAt(Point point) const override;
    Rect viewportRect() const override { return m_core.frame; }
    WidgetId__* tableId() const override { return reinterpret_cast<WidgetId__*>(m_tree); }
    void setBackground(std::optional<Color> color) override;

    GtkTreeView* treeView() const { return m_tree; }
    // The row and column at a point of the bin window; -1 for none.
    std::pair<int, int> cellAtBin(int x, int y) const;

private:
    GtkListView(NWidget& control, ListViewHost& host, GtkWidget* scroller);
    void remeasureRows();
    int cellHeight() const;
    void paintCell(cairo_t* cr, const GdkRectangle& area, int row, int column);
    void applyCss();
    int columnIndex(GtkTreeViewColumn* column) const;
    // Null for an index outside the columns.
    GtkTreeViewColumn* columnAt(int column) const;
    void connectSignals();
    void setUpDragAndDrop();
    int dropRowAt(int x, int y, bool& between) const;
    void showRowWhole(int row);
    void layOutNow();

    static void onSelectionChanged(GtkTreeSelection*, gpointer self);
    static void onCursorChanged(GtkTreeView*, gpointer self);
    static void onGrabFocus(GtkWidget* tree, gpointer self);
    static void onHeaderClicked(GtkTreeViewColumn* column, gpointer self);
    static gboolean onHeaderPress(GtkWidget*, GdkEventButton* event, gpointer self);
    static void onColumnWidth(GObject* column, GParamSpec*, gpointer self);
    static void onAllocate(GtkWidget*, GdkRectangle* allocation, gpointer self);
    static void onScrolled(GtkAdjustment*, gpointer self);
    static gboolean onKey(GtkWidget*, GdkEventKey* event, gpointer self);
    static gboolean onMoveCursor(GtkTreeView*, GtkMovementStep step, gint count, gpointer self);
    static gboolean onPress(GtkWidget*, GdkEventButton* event, gpointer self);
    static gboolean onRelease(GtkWidget*, GdkEventButton* event, gpointer self);
    static gboolean onTooltip(GtkWidget*, gint x, gint y, gboolean keyboard, GtkTooltip* tooltip,
                              gpointer self);
    static gboolean onMotion(GtkWidget*, GdkEventMotion* event, gpointer self);
    static void onDragBegin(GtkWidget*, GdkDragContext* context, gpointer self);
    static void onDragEnd(GtkWidget*, GdkDragContext*, gpointer self);
    static void onDragDataGet(GtkWidget*, GdkDragContext*, GtkSelectionData* data, guint, guint,
                              gpointer self);
    static gboolean onDragMotion(GtkWidget*, GdkDragContext* context, gint x, gint y, guint time,
                                 gpointer self);
    static void onDragLeave(GtkWidget*, GdkDragContext*, guint, gpointer self);
    static void onDragDataReceived(GtkWidget*, GdkDragContext* context, gint, gint,
                                   GtkSelectionData* data, guint info, guint time, gpointer self);
    static gboolean onDragDrop(GtkWidget*, GdkDragContext* context, gint x, gint y, guint time,
                               gpointer self);

    ListViewHost& m_host;
    GtkTreeView* m_tree;
    GtkTreeModel* m_model;
    GtkTreeSelection* m_selection;
    GtkAdjustment* m_vadjustment;
    PaintCellFn m_paint;
    std::vector<GtkTreeViewColumn*> m_columns;
    std::vector<GtkCellRenderer*> m_renderers;
    int m_rowHeight = 21;
    int m_current = -1;
    // Set while the view itself changes what a signal would report.
    bool m_quiet = false;
    // The size last reported to the list.
    Size m_size;
    // The rows were read afresh and the view has not been laid out since (layOutNow).
    bool m_rowsUnmeasured = false;
    std::optional<Color> m_background;
    // The header's height, measured at the first question; -1 before.
    mutable int m_wantedHeaderHeight = -1;
    // The file names being asked for are for the drop itself, not for a decision while the
    // pointer moves.
    bool m_droppingFiles = false;
    // A left press on a row, waiting for its release (or a drag).
    int m_pressRow = -1;
    int m_pressColumn = -1;
    double m_pressX = 0, m_pressY = 0;
    // The press fell on one of several selected rows of a list that drags: the selection is
    // kept for a drag and becomes that row alone at the release.
    bool m_deferSelect = false;
};

} // namespace ui
