/*
 * Turns keys, clicks and drags into selection changes, row moves and calls to the list's handlers.
 * Typed characters collect in m_typeAheadText until the onTextEntry without arguments looks them
 * up, while paging keys go through keyToRow and selectToRow. Single clicks and menus are posted to
 * the application's queue, so their handlers run after the native event has returned. Drags share
 * one global source widget, set when a drag begins and cleared when it ends or something is
 * dropped.
 */
#include "core/app/CoreApp.h"
#include "ui/dnd/DragDrop.h"
#include "ui/input/InputState.h"
#include "ui/input/KeyCodes.h"
#include "ui/windows/Window.h"
#include "ui_dialogs/lists/NListView.h"

#include <algorithm>
#include <cctype>

namespace {

bool IsPageKey(int key) {
    return key == ui::Key_Home || key == ui::Key_End || key == ui::Key_PageUp ||
           key == ui::Key_PageDown;
}

// Lower case when every byte is ASCII; unchanged otherwise.
std::string FoldAscii(std::string_view text) {
    std::string out(text);
    if (std::any_of(out.begin(), out.end(), [](char c) { return (unsigned char)c >= 128; }))
        return out;
    for (char& c : out)
        c = char(std::tolower((unsigned char)c));
    return out;
}

} // namespace

void NListView::onTextEntry(int key) {
    if (!typeAheadColumn || key < 32 || key > 126)
        return;
    // Each accepted key restarts the timer, so quick typing builds one prefix: 'S' followed by 'o'
    // looks for "so".
    m_typeAheadText += char(std::tolower(key));
    m_typeAheadTimer.start(500);
}

void NListView::onTextEntry() {
    if (typeAheadColumn) {
        const int row = findItem(*typeAheadColumn, m_typeAheadText);
        if (row != -1)
            setCurSel(row, {});
    }
    // Cleared whether or not a row matched, so the next key begins a new prefix. Without a match
    // the selection stays as it was.
    m_typeAheadText.clear();
}

int NListView::findItem(int column, std::string_view text) const {
    if (column == -1)
        return -1;
    const std::string wanted = FoldAscii(text);
    const int n = rows();
    // The first match from the top wins, wherever the current row is. An empty text is a prefix of
    // every text and so finds row 0 of a list that has rows.
    for (int row = 0; row < n; ++row)
        if (FoldAscii(itemText(row, column)).starts_with(wanted))
            return row;
    return -1;
}

int NListView::keyToRow(int key) const {
    const int n = rows();
    if (n == 0)
        return -1;
    if (key == ui::Key_Home)
        return 0;
    const int c = curSel();
    const int t = topRow();
    // A page is one row less than the visible count, so one row stays in view as a reference.
    const int p = visibleRows() - 1;
    int row = c;
    switch (key) {
    case ui::Key_End:
        row = n - 1;
        break;
    case ui::Key_Up:
        row = c - 1;
        break;
    case ui::Key_Down:
        row = c + 1;
        break;
    case ui::Key_PageUp:
        // Paging first goes to the edge of the view and then a page beyond it. With the top row at
        // 20, ten visible rows and row 25 current, PageUp gives 20 and then 11, while PageDown
        // gives 29 and then 38.
        row = c > t ? t : c - p;
        break;
    case ui::Key_PageDown:
        row = c < t + p ? t + p : c + p;
        break;
    default:
        break;
    }
    // The early return for an empty list also protects this line, since std::clamp needs an upper
    // bound that is not below the lower one.
    return std::clamp(row, 0, n - 1);
}

void NListView::onKeyDown(const KeyEvent& event) {
    onTextEntry(event.key);
    const int key = event.key;
    if (key == ui::Key_Up || key == ui::Key_Down)
        event.keepLocal = true;
    const ui::KeyboardState keys;
    // While Shift and Alt are both down, the paging keys do not change the selection, even when
    // moveSelectedRows declines the key.
    if (keys.shift() && keys.alt()) {
        if (moveSelectedRows(key))
            event.handled = true;
    } else if (IsPageKey(key)) {
        selectToRow(key);
        event.handled = true;
    }
    if (keys.ctrl() && key == 'A')
        selectAll();
}

// Shift+Alt+Up/Down on a list that takes drops: the selected rows move up or down by one.
bool NListView::moveSelectedRows(int key) {
    if (!isDragDropEnabled() || (key != ui::Key_Up && key != ui::Key_Down))
        return false;
    const std::vector<int> selected = selectedRows();
    if (selected.empty())
        return true;
    // The target is a gap between rows, counted before the move. With rows 3 and 4 selected, up
    // gives 2, and down gives 6, the gap after row 5. This relies on selectedRows being in
    // ascending order; the clamp holds the block at either end of the list.
    const int target = key == ui::Key_Up ? selected.front() - 1 : selected.back() + 2;
    onDropMove(std::clamp(target, 0, rows()));
    updateContents(false, false);
    return true;
}

void NListView::selectToRow(int key) {
    const int target = keyToRow(key);
    if (!ui::KeyboardState().shift() || m_selectionMode != 2 || target == -1) {
        setCurSel(target, {});
        return;
    }
    std::vector<int> selected = selectedRows();
    if (selected.empty())
        selected.push_back(0);
    const int low = selected.front(), high = selected.back();
    // The anchor is the end of the selection away from the current row. With rows 3 to 6 selected
    // and 6 current, a target of 9 selects 3 to 9. As the target becomes current, the next key
    // finds the same anchor again.
    const int anchor = high == curSel() ? low : high;
    std::vector<int> range;
    for (int row = std::min(anchor, target); row <= std::max(anchor, target); ++row)
        range.push_back(row);
    setCurSel(target, range);
}

void NListView::nativeClicked(int row, int column) {
    if (row < 0)
        return;
    // Delivered at the next pass of the queue; a list destroyed by then hears nothing.
    CoreApp::instance()->post(guard([this, row, column] { itemClicked(row, column); }));
}

void NListView::nativeDoubleClicked(int row, int column) {
    if (row >= 0)
        itemDoubleClicked(row, column);
}

void NListView::nativeContextMenu(int row, ui::Point screen) {
    setFocused();
    // A menu outside the rows clears the selection, one on an unselected row selects just that
    // row, and one on a selected row keeps the whole selection for the menu to act on.
    if (row < 0 || row >= rows())
        setCurSel(-1, {});
    else if (!isRowSelected(row))
        setCurSel(row, {});
    // selChanged is called directly instead of waiting for the timer, so it has run before the
    // posted menu handler starts.
    m_selectionTimer.stop();
    selChanged();
    MouseEvent event;
    event.x = int(screen.x);
    event.y = int(screen.y);
    CoreApp::instance()->post(guard([this, event] { onContextMenu(event); }));
}

void NListView::nativeHeaderMenu() {
    CoreApp::instance()->post(guard([this] { onHeaderMenu(); }));
}

void NListView::nativeHeaderClicked(int column) {
    setFocused();
    onColumnClicked(column);
}

void NListView::nativeDragBegin() {
    ui::DragSourceWidget() = ui::AnyWidget(static_cast<ui::NWidget*>(this));
}

void NListView::nativeDragEnd() {
    // Only this list's own entry is removed; a source set by another widget in the meantime stays.
    if (ui::DragSourceWidget().nwidget() == this)
        ui::DragSourceWidget() = ui::AnyWidget();
}

int NListView::nativeDropOperation(ui::NWidget* source) {
    if (!isDragDropEnabled())
        return int(ui::DropOperation::None);
    // A drag within the list is a move and does not ask acceptsDrop; only other sources need its
    // consent.
    if (source == this)
        return int(ui::DropOperation::Move);
    if (source != nullptr && acceptsDrop(ui::AnyWidget(source)))
        return int(ui::DropOperation::Copy);
    return int(ui::DropOperation::None);
}

// Files the list does not take itself still reach its window when the window takes them.
int NListView::nativeFilesOperation(const std::vector<std::string>& paths) {
    const bool taken =
        dragAcceptsFiles(paths) || (parent() != nullptr && parent()->dragAcceptsFiles(paths));
    return int(taken ? ui::DropOperation::Copy : ui::DropOperation::None);
}

void NListView::nativeDropFiles(std::vector<std::string> paths) {
    ui::DragSourceWidget() = ui::AnyWidget();
    // The list comes first and its window second, the same order in which nativeFilesOperation
    // gives its answer.
    if (dragAcceptsFiles(paths)) {
        if (parent() != nullptr)
            parent()->activateWindow();
        onDropFiles(std::move(paths));
        setFocused();
    } else if (parent() != nullptr && parent()->dragAcceptsFiles(paths)) {
        parent()->onDropFiles(paths);
    }
}

void NListView::nativeDrop(int row, ui::NWidget* source) {
    // Whatever happens, the drag is over: no later drop may reach its source.
    ui::DragSourceWidget() = ui::AnyWidget();
    // The answer is worked out again at the drop, which also rejects a null source. An accepted
    // source that is not an NListView ends below without effect.
    if (nativeDropOperation(source) == int(ui::DropOperation::None))
        return;
    if (source == this) {
        onDropMove(row);
    } else if (auto* list = dynamic_cast<NListView*>(source)) {
        if (parent() != nullptr)
            parent()->activateWindow();
        onDropCopy(row, list);
    } else {
        return;
    }
    setFocused();
}
