#pragma once

#include "core/app/Signal.h"
#include "core/app/Timer.h"
#include "core/values/Variant.h"
#include "ui/painting/Image.h"
#include "ui/platform/ListViewBackend.h"
#include "ui/widgets/NativeViewWidget.h"
#include "ui_dialogs/lists/SortDir.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ui {
class InlineEdit;
class Painter;
} // namespace ui

// The list view of both programs: a native table whose rows, columns, texts, icons, colours,
// check boxes and order come from the model operations that derived views override. The
// native table paints nothing itself: rows and cells are drawn here through the painter.
// Main thread only.
class NListView : public ui::NativeViewWidget, public ui::ListViewHost {
public:
    enum ColumnSizing : int { User = 0, Fixed = 1, Auto = 2 };
    // 0: the selection is not drawn; 1: one row; 2: several rows.
    using SelectionMode = int;

    explicit NListView(ui::Window& window);
    ~NListView() override;

    qv::signal<> selChanged;
    qv::signal<int, int> doubleClicked;
    qv::signal<int, int, std::string> itemEdited;

    // The column searched by type-ahead; none switches type-ahead off.
    std::optional<int> typeAheadColumn;

    // Model operations.
    int rows() const override { return 0; }
    int columns() const override = 0;
    std::string headerText(int column) const override = 0;
    std::string itemText(int row, int column) const override = 0;
    int modelRowHeight() const override;
    virtual int modelColumnWidth(int column) const;
    virtual Variant itemValue(int row, int column) const;
    std::string rowMimeData(int row) override;
    int dragColumn() const override { return 0; }
    virtual void onDropCopy(int row, NListView* source);
    virtual void onDropMove(int row);
    void onDrawItem(ui::Painter& painter, ui::Rect rect, int row, int column) override;
    virtual Color itemColor(int row, int column) const;
    virtual std::optional<Color> rowBkColor(int row) const;
    virtual bool isItemChecked(int row, int column) const;
    virtual void setItemChecked(int row, int column, bool checked);
    virtual bool isColumnCheckable(int column) const;
    virtual int itemIconIndex(int row) const;
    virtual const ui::Image* itemImage(int row, int column) const;
    std::string itemTip(int row, int column) const override;
    virtual void sortByColumn(int column, qv::SortDir dir);
    virtual bool enableSort(int column) const;
    virtual bool enableSortIndicator() const;
    virtual void defaultSort();
    virtual void prepareDefaultSort();
    virtual bool enableDefaultSort() const;
    virtual void onColumnClicked(int column);
    virtual void onHeaderMenu() {}
    virtual void onItemClicked(int row, int column);
    virtual void onNewModel() {}

    // Column sizing and the stored widths (settings section "NListView").
    void setColumnSizingUser(const std::string& key);
    void setColumnSizingFixed() { m_sizingMode = Fixed; }
    void setColumnSizingAuto() { m_sizingMode = Auto; }
    ColumnSizing columnSizing() const { return m_sizingMode; }
    void restoreColumnSizes();
    void storeColumnSizes();
    void resizeColumns(int width);

    // Type-ahead: a key adds its character (printable ASCII) and restarts the 500 ms wait;
    // the wait's end searches.
    void onTextEntry(int key);
    void onTextEntry();
    const std::string& typeAheadText() const { return m_typeAheadText; }
    int findItem(int column, std::string_view text) const;
    int keyToRow(int key) const;

    void beginEdit(int row, int column, int maxLength);
    // The text the in-place editor over the cell opens with: the cell's text on one line, as the
    // one-line editor holds it (ShownOnOneLine), without trailing spaces. An edit that ends on
    // this text left the cell as it was.
    std::string editorText(int row, int column) const;
    void endEdit();
    bool isEditing() const { return m_inlineEdit != nullptr; }
    void invertSelection();
    void addIcon(const std::string& resourceName);
    void addIcon(ui::Image::Stock stock);
    int iconCount() const { return int(m_icons.size()); }
    void itemClicked(int row, int column);
    void itemDoubleClicked(int row, int column);
    void selectionChanged();
    void drawRowBackground(ui::Painter& painter, ui::Rect rect, int row) override;
    void setHilight(const std::string& text, int column);
    void setAlternatingColors(std::function<Color()> even, std::function<Color()> odd);
    void setNoAlternatingColors();

    int sortColumn() const { return m_sortColumn; }
    qv::SortDir sortDir() const { return m_sortDir; }
    bool isSorted() const { return m_sorted; }

    // The table.
    void setSelectionMode(SelectionMode mode);
    SelectionMode selectionMode() const { return m_selectionMode; }
    void hideHeader();
    void setUpdatesEnabled(bool) {}
    bool isRowSelected(int row) const;
    // The current row (the row selected last); -1 when nothing is selected.
    int curSel() const;
    std::vector<int> selectedRows() const;
    int selectedRowsCount() const;
    void selectAll();
    void deselectAll();
    void deselectRow(int row);
    void selectRows(const std::vector<int>& rows, bool extend);
    // Row -1: nothing selected, the first row shown. Otherwise the rows are selected and the
    // row is added as the current row and shown.
    void setCurSel(int row, const std::vector<int>& rows);
    void ensureVisible(int row);
    int cellSpacing() const { return 0; }
    int columnCount() const;
    int columnWidth(int column) const;
    // 0 hides the column; -1 fits it to its header and the visible rows' texts.
    void setColumnWidth(int column, int width);
    void setSortIndicator(int column, std::optional<qv::SortDir> dir);
    // rebuild: the columns and rows are made afresh from the model; otherwise the cells are
    // repainted with columns, selection and scroll position kept.
    void updateContents(bool rebuild, bool scrollToTop);
    int visibleRows() const;
    int topRow() const;
    ui::Rect itemRect(int row, int column) const;
    std::pair<int, int> itemAt(ui::Point point) const;
    ui::Rect viewportRect() const;
    // The table's own view (the coordinates of itemRect), for conversions to the screen.
    WidgetId__* viewportHandle() const;
    // Set for good, the selection is drawn as in a focused list: for a list that never takes
    // the focus, such as the one of a pop-up.
    void setEditingFlag(bool editing);

    // Widget overrides.
    void onDestroy() override;
    void onKeyDown(const KeyEvent& event) override;
    void onResize(ui::Size size) override;
    void onRescale() override;
    void onScroll() override { endEdit(); }
    void onKillFocus() override { invalidate(); }
    // A table with a header is never placed lower than its header: a lower rectangle takes the
    // header's height and no width.
    void onSetRect(ui::Rect& rect) override;
    void onSetFocus() override { invalidate(); }
    void updateBackground() override;

    // What the native table reports.
    void nativeClicked(int row, int column) override;
    void nativeDoubleClicked(int row, int column) override;
    void nativeContextMenu(int row, ui::Point screen) override;
    void nativeHeaderClicked(int column) override;
    void nativeSelectionChanged() override { selectionChanged(); }
    void nativeResized(ui::Size size) override { onResize(size); }
    void nativeScrolled() override { onScroll(); }
    void nativeColumnResized() override { storeColumnSizes(); }
    bool canDragRows() const override { return isDragDropEnabled(); }
    void nativeDragBegin() override;
    int nativeDropOperation(ui::NWidget* source) override;
    void nativeDrop(int row, ui::NWidget* source) override;
    void nativeDragEnd() override;
    int nativeFilesOperation(const std::vector<std::string>& paths) override;
    void nativeDropFiles(std::vector<std::string> paths) override;
    // Posts onHeaderMenu, so the menu opens after the press has been handled.
    void nativeHeaderMenu() override;

protected:
    ui::ListViewBackend& table() const { return *m_table; }
    Color viewBackground() const;

private:
    bool moveSelectedRows(int key);
    void selectToRow(int key);
    void drawCheckBox(ui::Painter& painter, ui::Rect box, int row, int column);
    std::optional<Color> rowColor(int row) const;
    int fitWidth(int column) const;
    void onEditClosed(int row, int column, const std::optional<std::string>& text);

    ui::ListViewBackend* m_table = nullptr;
    std::string m_typeAheadText;
    SingleShotTimer m_typeAheadTimer;
    ColumnSizing m_sizingMode = Fixed;
    std::string m_sizingKey;
    int m_sortColumn = -1;
    qv::SortDir m_sortDir = qv::Ascending;
    bool m_sorted = false;
    SingleShotTimer m_selectionTimer;
    std::string m_hilightText;
    int m_hilightColumn = 0;
    SelectionMode m_selectionMode = 2;
    std::vector<std::unique_ptr<ui::Image>> m_icons;
    ui::InlineEdit* m_inlineEdit = nullptr;
    qv::scoped_connection m_editConnection;
    bool m_editing = false;
    std::function<Color()> m_evenRowColor;
    std::function<Color()> m_oddRowColor;
};
