/*
 * Supplies the texts and column widths for a check list of duplicate patches. setData lets the
 * table write its groups into the inherited items and reloads the rows, after which itemText looks
 * each row up in items by its index.
 */
#include "library/dialogs/DuplicatePatchesListView.h"

#include "core/text/Format.h"
#include "core/text/TextConv.h"
#include "library/tree/BankPatchGroup.h"
#include "midi/device/MidiDevice.h"
#include "midi/dumps/PatchDump.h"

namespace {

constexpr int kPlaceWidth = 190;

} // namespace

DuplicatePatchesListView::DuplicatePatchesListView(ui::Window& window)
    : DuplicateCheckList<PatchDumpItem>(window) {
    setColumnSizingFixed();
    setSelectionMode(1);
}

std::string DuplicatePatchesListView::headerText(int column) const {
    switch (column) {
    case 0:
        return "Patch";
    case 1:
        return "Name";
    default:
        return {};
    }
}

std::string DuplicatePatchesListView::itemText(int row, int column) const {
    const PatchDumpItem& item = items[size_t(row)].item;
    if (column == 1) {
        const PatchDump* dump = item.dump();
        // A name that another program stored in Latin-1 shows readable, as in the library's list.
        return dump != nullptr ? ShownAsUtf8(dump->fullName()) : std::string();
    }
    // An item without a group has no place to print, so its cell stays empty.
    if (column != 0 || item.group == nullptr)
        return {};
    // Only a bank group can print a program name; other groups show a position counted from 1, so
    // row 4 reads as the group's name and 5.
    if (const auto* bank = dynamic_cast<const BankPatchGroup*>(item.group))
        return qv::sprintf("%s %s", bank->name(),
                           bank->device()->printProgram(bank->patchOfRow(item.row)));
    return qv::sprintf("%s %d", item.group->name(), item.row + 1);
}

int DuplicatePatchesListView::modelColumnWidth(int column) const {
    return column == 0 ? int(float(kPlaceWidth) * scaleUIX()) : 0;
}

void DuplicatePatchesListView::setData(const Duplicates<PatchDumpItem>& duplicates) {
    // Items must be filled before the reload, because the rows take their texts from them.
    duplicates.calculate(items, nullptr);
    updateContents(true, false);
}
