/*
 * Gives a duplicates list its shading by group parity and its check boxes, both read from the
 * derived class through groupOf, isTicked and flipTick.
 */
#include "ui_dialogs/duplicates/DuplicateCheckList.h"

namespace {

// The shade of even groups: black at alpha 12 of 255.
constexpr float kShadeAlpha = 12.0f / 255.0f;

} // namespace

DuplicateCheckListBase::DuplicateCheckListBase(ui::Window& window) : NListView(window) {
    setNoAlternatingColors();
}

std::optional<Color> DuplicateCheckListBase::rowBkColor(int row) const {
    // Groups 0 and 2 are shaded, group 1 is not.
    if (groupOf(row) % 2 != 0)
        return std::nullopt;
    return Color(0.0f, 0.0f, 0.0f, kShadeAlpha);
}

bool DuplicateCheckListBase::isItemChecked(int row, int) const {
    return isTicked(row);
}

void DuplicateCheckListBase::setItemChecked(int row, int, bool) {
    flipTick(row);
    updateContents(false, false);
}
