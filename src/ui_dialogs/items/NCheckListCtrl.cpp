/*
 * Backs a one-column list of tickable texts with a vector of rows; the base's itemClicked toggles
 * a row by passing setItemChecked the opposite of isItemChecked.
 */
#include "ui_dialogs/items/NCheckListCtrl.h"

NCheckListCtrl::NCheckListCtrl(ui::Window& window) : NListView(window) {
    setSelectionMode(1);
    hideHeader();
}

std::string NCheckListCtrl::itemText(int row, int /*column*/) const {
    return m_rows[size_t(row)].text;
}

bool NCheckListCtrl::isItemChecked(int row, int /*column*/) const {
    return m_rows[size_t(row)].checked;
}

void NCheckListCtrl::setItemChecked(int row, int /*column*/, bool checked) {
    m_rows[size_t(row)].checked = checked;
    updateContents(false, false);
}

void NCheckListCtrl::add(const std::string& text, bool checked) {
    m_rows.push_back({text, checked});
    // A rebuild, unlike the repaint above, also drops the selection.
    updateContents(true, false);
}
