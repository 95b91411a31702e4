/*
 * Joins a native table to the model operations of derived views. Requests such as selection and
 * scrolling go down to the table through m_table, while the table's reports come back through the
 * host interface and end in signals or overridable hooks. updateContents() is the way model
 * changes reach the screen: a rebuild reads titles and widths afresh, a plain reload only
 * repaints. Selection reports are delayed by a short timer, which a double click cancels.
 */
#include "ui_dialogs/lists/NListView.h"

#include "ui/app/Application.h"
#include "ui/dnd/DragDrop.h"
#include "ui/platform/Platform.h"
#include "ui/themes/ColorSettings.h"
#include "ui/widgets/InlineEdit.h"

#include <algorithm>
#include <utility>

NListView::NListView(ui::Window& window) : NativeViewWidget(window) {
    auto table = Application::instance()->platform().createListView(*this, *this);
    // The plain pointer is taken before attachView() receives the ownership; the calls below
    // already go through it.
    m_table = table.get();
    attachView(std::move(table));
    setSelectionMode(2);
    // The stock icons take indexes 0 and 1, so icons added later start at 2.
    addIcon(ui::Image::StockFolder);
    addIcon(ui::Image::StockDocument);
    m_selectionTimer.connect([this] { selChanged(); });
    m_typeAheadTimer.connect([this] { onTextEntry(); });
    setAlternatingColors({}, [] { return Color::fromRgb(0, 0, 0, 10); });
    // A function instead of a fixed colour: updateBackground() and viewBackground() call it each
    // time and so get the current colour settings.
    setBackgroundColor([this] { return colorSettings().controlColor(); });
}

NListView::~NListView() {
    // A drag that never reached a list must not leave a dead list as the drag source.
    if (ui::DragSourceWidget().nwidget() == this)
        ui::DragSourceWidget() = ui::AnyWidget();
    // The editor closes without reporting to a list that is going.
    m_editConnection.disconnect();
    // The member is cleared before the editor is dismissed, so isEditing() is already false while
    // dismiss() runs.
    if (m_inlineEdit != nullptr)
        std::exchange(m_inlineEdit, nullptr)->dismiss(true);
}

int NListView::modelRowHeight() const {
    return int(21 * scaleUIX());
}

int NListView::modelColumnWidth(int) const {
    return int(float(ui::kDefaultColumnUnits) * scaleUIX());
}

Variant NListView::itemValue(int, int) const {
    return {};
}

std::string NListView::rowMimeData(int) {
    return {};
}

void NListView::onDropCopy(int, NListView*) {}
void NListView::onDropMove(int) {}

std::string NListView::itemTip(int, int) const {
    return {};
}

void NListView::sortByColumn(int, qv::SortDir) {}
bool NListView::enableSort(int) const {
    return false;
}
bool NListView::enableSortIndicator() const {
    return false;
}
void NListView::defaultSort() {}
void NListView::prepareDefaultSort() {}
bool NListView::enableDefaultSort() const {
    return false;
}
void NListView::onItemClicked(int, int) {}

void NListView::setSelectionMode(SelectionMode mode) {
    m_selectionMode = mode;
    // Modes 0 and 1 both leave the table single-selecting; they differ only in drawing.
    m_table->setMultipleSelection(mode == 2);
}

void NListView::hideHeader() {
    m_table->hideHeader();
}

bool NListView::isRowSelected(int row) const {
    return m_table->isRowSelected(row);
}

int NListView::curSel() const {
    const std::vector<int> selected = m_table->selectedRows();
    if (selected.empty())
        return -1;
    // The cursor may stand on a row that is not selected, for instance after deselectRow(). With
    // rows 2 and 5 selected, a cursor on 2 gives 2, and a cursor on 3 gives 5, the last of the
    // list.
    const int cursor = m_table->cursorRow();
    return std::find(selected.begin(), selected.end(), cursor) != selected.end() ? cursor
                                                                                 : selected.back();
}

std::vector<int> NListView::selectedRows() const {
    return m_table->selectedRows();
}

int NListView::selectedRowsCount() const {
    return int(m_table->selectedRows().size());
}

void NListView::selectAll() {
    m_table->selectAll();
}

void NListView::deselectAll() {
    m_table->deselectAll();
}

void NListView::deselectRow(int row) {
    m_table->deselectRow(row);
}

void NListView::selectRows(const std::vector<int>& list, bool extend) {
    if (!extend)
        m_table->deselectAll();
    const int n = rows();
    // Indexes outside the model are skipped, so a list kept from before the rows shrank can be
    // passed: with three rows, {1, 3} selects only row 1.
    for (int row : list)
        if (row >= 0 && row < n)
            m_table->selectRow(row);
}

void NListView::setCurSel(int row, const std::vector<int>& list) {
    if (row == -1) {
        m_table->deselectAll();
        if (rows() > 0)
            m_table->scrollToRow(0);
        return;
    }
    selectRows(list, false);
    // An invalid row still leaves the list's rows selected; only the cursor and the scroll
    // position stay as they were.
    if (row < 0 || row >= rows())
        return;
    m_table->setCursorRow(row);
    m_table->selectRow(row);
    m_table->scrollToRow(row);
}

void NListView::ensureVisible(int row) {
    if (row >= 0 && row < rows())
        m_table->scrollToRow(row);
}

void NListView::invertSelection() {
    // The old selection is copied first, because selectAll() overwrites it. In a
    // multiple-selection list of four rows with row 1 selected, rows 0, 2 and 3 remain.
    const std::vector<int> was = selectedRows();
    selectAll();
    for (int row : was)
        deselectRow(row);
}

int NListView::columnCount() const {
    return m_table->columnCount();
}

int NListView::columnWidth(int column) const {
    return m_table->columnWidth(column);
}

void NListView::setSortIndicator(int column, std::optional<qv::SortDir> dir) {
    // The check uses the native table's columns, not the model's, so an indicator for a column
    // added since the last rebuild is ignored.
    if (column < 0 || column >= columnCount())
        return;
    m_table->setSortIndicator(column, dir ? std::optional<int>(int(*dir)) : std::nullopt);
}

void NListView::updateContents(bool rebuild, bool scrollToTop) {
    if (!rebuild) {
        m_table->reload(true);
        invalidate();
        return;
    }
    m_table->setRowHeight(modelRowHeight());
    // The columns are about to be replaced, so the old sort column number no longer means
    // anything.
    m_sortColumn = -1;
    std::vector<std::string> titles;
    std::vector<int> widths;
    for (int i = 0; i < columns(); ++i) {
        titles.push_back(headerText(i));
        widths.push_back(modelColumnWidth(i));
    }
    m_table->setColumns(titles, widths);
    m_table->reload(false);
    // Row numbers may now stand for other records, so the selection is not carried over.
    m_table->deselectAll();
    if (scrollToTop && rows() > 0)
        m_table->scrollToRow(0);
    resizeColumns(int(rect().width));
    // Stored widths are applied after the sizing to the view's width; the other way round,
    // resizeColumns() could overwrite them.
    restoreColumnSizes();
    prepareDefaultSort();
}

int NListView::visibleRows() const {
    // Only whole rows count: a viewport of 100 with rows of 21 gives 4. The inner maximum prevents
    // a division by zero, and the outer one keeps the result at 1 or more in a very low view.
    return std::max(1, m_table->viewportHeight() / std::max(1, modelRowHeight()));
}

int NListView::topRow() const {
    return m_table->topRow();
}

ui::Rect NListView::itemRect(int row, int column) const {
    return m_table->itemRect(row, column);
}

std::pair<int, int> NListView::itemAt(ui::Point point) const {
    return m_table->itemAt(point);
}

ui::Rect NListView::viewportRect() const {
    return m_table->viewportRect();
}

WidgetId__* NListView::viewportHandle() const {
    return m_table->tableId();
}

void NListView::onSetRect(ui::Rect& rect) {
    if (!m_table->hasHeader())
        return;
    // The header row itself keeps its height: the table lays it out at that height.
    const float header = float(m_table->wantedHeaderHeight());
    if (header > rect.height) {
        rect.height = header;
        rect.width = 0;
    }
}

void NListView::onDestroy() {
    storeColumnSizes();
}

void NListView::onResize(ui::Size size) {
    resizeColumns(int(size.width));
}

void NListView::onRescale() {
    m_table->setRowHeight(modelRowHeight());
}

void NListView::updateBackground() {
    const auto& fn = backgroundColor();
    // Without a colour function the table gets no colour at all, whereas viewBackground() falls
    // back to the default one.
    m_table->setBackground(fn ? std::optional<Color>(fn()) : std::nullopt);
    invalidate();
}

Color NListView::viewBackground() const {
    return backgroundColor() ? backgroundColor()() : defaultBackgroundColor();
}

void NListView::addIcon(const std::string& resourceName) {
    auto image = std::make_unique<ui::Image>();
    image->loadResource(resourceName);
    m_icons.push_back(std::move(image));
}

void NListView::addIcon(ui::Image::Stock stock) {
    auto image = std::make_unique<ui::Image>();
    image->loadStockIcon(*this, stock, 16);
    m_icons.push_back(std::move(image));
}

int NListView::itemIconIndex(int) const {
    return -1;
}

const ui::Image* NListView::itemImage(int row, int column) const {
    if (column != 0)
        return nullptr;
    const int index = itemIconIndex(row);
    // An index of -1 or past the last icon means no image. The returned pointer survives later
    // addIcon() calls, since the vector moves only the owning pointers, not the images.
    return index >= 0 && index < int(m_icons.size()) ? m_icons[size_t(index)].get() : nullptr;
}

void NListView::selectionChanged() {
    // Rows are drawn by this class, so the new selection needs a repaint at once; only the signal
    // waits for the 50 ms, which lets a quick run of changes end in one selChanged.
    invalidate();
    m_selectionTimer.start(50);
}

void NListView::itemDoubleClicked(int row, int column) {
    // The clicks of a double click may have started the timer. Stopping it means that change is
    // not signalled through selChanged, so handlers of doubleClicked should go by the row they are
    // given.
    m_selectionTimer.stop();
    doubleClicked(row, column);
}

void NListView::itemClicked(int row, int column) {
    if (isColumnCheckable(column)) {
        // A click below the last row arrives as row -1 and toggles nothing, but still reaches
        // onItemClicked().
        if (row != -1)
            setItemChecked(row, column, !isItemChecked(row, column));
        updateContents(false, false);
    }
    // Called after the toggle, so an override that asks isItemChecked() sees the new state.
    onItemClicked(row, column);
}
