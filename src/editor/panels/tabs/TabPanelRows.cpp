/*
 * Keeps the row selection and moves the focus of a tabbed stack of rows. The focused row is not
 * stored: it is looked up in m_rows on each call, and it anchors range selection, edit replay and
 * key navigation. The selection is a separate list in the order rows were added, and changes to it
 * repaint the captions concerned. Key events come in through onKeyDown, which switches tabs itself
 * and passes Ctrl combinations to processCtrlKey, where digits and vertical arrows end in
 * setFocus.
 */
#include "editor/controls/ctrls/IMidiCtrl.h"
#include "editor/panels/caption/MidiCaptionCtrl.h"
#include "editor/panels/panel/Panel.h"
#include "editor/panels/tabs/TabPanel.h"
#include "ui/input/Events.h"
#include "ui/input/InputState.h"
#include "ui/input/KeyCodes.h"
#include "ui/widgets/Widget.h"
#include "ui_dialogs/bars/TabCtrl.h"

#include <algorithm>

int TabPanel::indexOf(const Panel* row) const {
    const auto it = std::find(m_rows.begin(), m_rows.end(), row);
    return it == m_rows.end() ? -1 : int(it - m_rows.begin());
}

Panel* TabPanel::focusedRow() const {
    for (Panel* row : m_rows)
        if (row->hasFocus())
            return row;
    return nullptr;
}

int TabPanel::focusedColumn() const {
    const Panel* row = focusedRow();
    return row != nullptr ? row->selectedItemIndex() : -1;
}

void TabPanel::repaintCaption(Panel* row) const {
    if (MidiCaptionCtrl* caption = row->captionStrip())
        caption->redraw();
}

bool TabPanel::isPanelSelected(const Panel* row) const {
    return std::find(m_selection.begin(), m_selection.end(), row) != m_selection.end();
}

void TabPanel::selectPanel(Panel* row) {
    if (!isPanelSelected(row))
        m_selection.push_back(row);
    repaintCaption(row);
}

void TabPanel::unselectPanel(Panel* row) {
    std::erase(m_selection, row);
    repaintCaption(row);
}

void TabPanel::toggleSelection(Panel* row) {
    if (isPanelSelected(row))
        unselectPanel(row);
    else
        selectPanel(row);
}

void TabPanel::clearSelection() {
    // The list is emptied before the first repaint, so isPanelSelected already answers false for
    // these rows while their captions redraw.
    const std::vector<Panel*> was = std::move(m_selection);
    m_selection.clear();
    for (Panel* row : was)
        repaintCaption(row);
}

// The range runs from the focused row, or row 0 without focus, to the given row, in either
// direction: focus in row 4 and a call for row 2 select 2, 3 and 4. A row not in m_rows leaves the
// selection empty.
void TabPanel::extendSelection(Panel* row) {
    clearSelection();
    const int r = indexOf(row);
    if (r < 0)
        return;
    const int anchor = std::max(indexOf(focusedRow()), 0);
    for (int i = std::min(anchor, r); i <= std::max(anchor, r); ++i)
        selectPanel(m_rows[size_t(i)]);
}

std::vector<int> TabPanel::currentPanels() const {
    if (m_selection.empty())
        return {indexOf(focusedRow())};
    std::vector<int> indices;
    for (const Panel* row : m_selection)
        indices.push_back(indexOf(row));
    // Rows sit in the selection in the order they were picked, so the indices need sorting.
    std::sort(indices.begin(), indices.end());
    return indices;
}

void TabPanel::changeSelectedPanels(IMidiCtrl* ctrl, int value, int index) {
    // Only the user's own change is replayed: the replayed ones happen on controls without
    // the focus and end here.
    if (ctrl == nullptr || !ctrl->widget()->isFocused())
        return;
    auto* source = dynamic_cast<Panel*>(ctrl->panel());
    if (source == nullptr || !isPanelSelected(source))
        return;
    const int c = source->selectedItemIndex();
    if (c < 0)
        return;
    // Compared by address below: two controls match only when both were built from the same
    // definition element.
    const XmlElement* item = source->itemElement(size_t(c));
    const std::weak_ptr<char> alive = m_alive;
    // Iterates over a copy, as a value change may run code that alters the selection or destroys
    // this panel; the latter is checked before each row.
    for (Panel* row : std::vector<Panel*>(m_selection)) {
        if (alive.expired())
            return;
        if (row == source || int(row->controls().size()) <= c)
            continue;
        // Rows built from different elements may hold another item at the same place.
        IMidiCtrl* target = row->controls()[size_t(c)];
        if (target->type() == ctrl->type() && row->itemElement(size_t(c)) == item)
            target->performValueChange(value, index);
    }
}

bool TabPanel::hasFocus() const {
    return focusedRow() != nullptr;
}

void TabPanel::setFocus(int index) {
    if (index < 0 || index >= int(m_rows.size()))
        return;
    Panel& row = *m_rows[size_t(index)];
    const int count = int(row.controls().size());
    // A shorter row (built from another element) is entered at its last control.
    const int column = std::min(std::max(focusedColumn(), 0), count - 1);
    if (column >= 0)
        row.selectFirstItem(column, 0);
}

int TabPanel::selectFirstItem(int item, int rowIndex) {
    if (rowIndex < 0 || rowIndex >= int(m_rows.size()))
        return -1;
    return m_rows[size_t(rowIndex)]->selectFirstItem(item, 0);
}

void TabPanel::onKeyDown(const KeyEvent& event) {
    const ui::KeyboardState modifiers;
    if (modifiers.alt()) {
        if (m_tabs != nullptr && event.key >= '1' && event.key <= '9') {
            m_tabs->selectTab(event.key - '1');
            event.handled = true;
        }
        // Alt combinations end here even when unhandled, so Ctrl+Alt never reaches processCtrlKey.
        return;
    }
    if (modifiers.ctrl() && processCtrlKey(event.key, modifiers))
        event.handled = true;
}

bool TabPanel::processCtrlKey(int key, const ui::KeyboardState& modifiers) {
    const int rows = int(m_rows.size());
    Panel* focused = focusedRow();
    const int current = indexOf(focused);
    if ((key >= '1' && key <= '9') || key == '0') {
        // Ctrl+1 gives row 0, Ctrl+0 row 9, and Ctrl+Shift+3 row 12; numbers past the end go to
        // the last row. With no rows the index is -1, which setFocus ignores.
        int n = key == '0' ? 9 : key - '1';
        if (modifiers.shift())
            n += 10;
        setFocus(std::min(n, rows - 1));
        return true;
    }
    switch (key) {
    case ui::Key_Up:
    case ui::Key_Down: {
        const int step = key == ui::Key_Up ? -1 : 1;
        // Movement stops at the first and last row instead of wrapping. The inner max keeps the
        // upper bound from falling below the lower one, which std::clamp requires.
        setFocus(focused == nullptr ? 0 : std::clamp(current + step, 0, std::max(rows - 1, 0)));
        return true;
    }
    case ui::Key_Home:
    case ui::Key_End:
    case ui::Key_Left:
    case ui::Key_Right:
        break;
    default:
        return false;
    }
    // False leaves the event unhandled in onKeyDown.
    if (focused == nullptr)
        return false;
    if (key == ui::Key_Home)
        focused->selectFirstItem(0, 0);
    else if (key == ui::Key_End)
        focused->selectLastItem();
    else
        focused->nextControl(key == ui::Key_Right);
    return true;
}
