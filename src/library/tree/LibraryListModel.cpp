/*
 * Answers what the list view shows for a library node: the column count, headings, widths, cell
 * texts and which columns sort. The answers branch on the node's type() number, so the meaning of
 * a column must stay the same across the methods: a column added to one needs its counterpart in
 * the others. Rows are patches for a group and child libraries for a folder.
 */
#include "core/text/TextConv.h"
#include "library/tree/BankPatchGroup.h"
#include "library/tree/Library.h"
#include "midi/device/MidiDevice.h"

#include <array>
#include <string>

// The list model defaults of the node kinds: kinds 0 and 1 list patches, kinds 2 to 4 list
// the folder's children.

namespace {

int Kind(const Library& library) {
    return library.type();
}

bool IsGroup(int kind) {
    return kind == 0 || kind == 1;
}

// True when the group's dump type has a category parameter; the device makes a patch to ask.
bool HasCategory(const Library& library) {
    const auto* group = dynamic_cast<const PatchGroup*>(&library);
    MidiDevice* device = library.device();
    if (!group || !device)
        return false;
    // The patch made here is only asked for its category address and is freed on return; this
    // happens whenever the heading of column 2 is requested.
    const auto patch = device->createPatchDump(group->dumpType());
    return patch && patch->paramCategory(false).hasAddress();
}

} // namespace

int Library::columns() const {
    switch (Kind(*this)) {
    case 0:
    case 1:
        return 4;
    case 2:
        return 3;
    case 3:
        return 2;
    case 4:
        return 1;
    default:
        return 0;
    }
}

std::string Library::headerText(int column) const {
    const int kind = Kind(*this);
    if (IsGroup(kind)) {
        switch (column) {
        case 0:
            return "Name";
        case 1:
            return "Number";
        case 2:
            return HasCategory(*this) ? "Category" : "";
        case 3:
            return "Comments";
        default:
            return {};
        }
    }
    // Indexed by kind minus 2, so kind 3 with column 1 reads row 1 and gives "Patches".
    static const std::array<std::array<const char*, 3>, 3> folders = {{
        {"Bank", "MSB/LSB", "Patches"},
        {"Folder", "Patches", ""},
        {"Folder", "", ""},
    }};
    // Guards the array access below: a kind or column outside the table gives an empty heading.
    if (kind < 2 || kind > 4 || column < 0 || column > 2)
        return {};
    return folders[static_cast<size_t>(kind - 2)][static_cast<size_t>(column)];
}

int Library::headerWidth(int column) const {
    // Indexed by the kind itself, not by kind minus 2 as the headings are: kind 2 with column 1
    // gives 100.
    static const std::array<std::array<int, 4>, 5> widths = {{
        {196, 105, 105, 0},
        {196, 105, 105, 0},
        {196, 100, 90, 0},
        {196, 80, 0, 0},
        {196, 0, 0, 0},
    }};
    const int kind = Kind(*this);
    if (kind < 0 || kind > 4 || column < 0 || column > 3)
        return 0;
    return widths[static_cast<size_t>(kind)][static_cast<size_t>(column)];
}

std::string Library::itemText(int row, int column) const {
    const int kind = Kind(*this);
    MidiDevice* dev = device();
    if (IsGroup(kind)) {
        const auto* group = dynamic_cast<const PatchGroup*>(this);
        const PatchDump* patch = group ? group->patchDumpAt(row) : nullptr;
        if (!patch)
            return {};
        switch (column) {
        case 0:
            // A name field that another program filled with Latin-1 shows readable too.
            return ShownAsUtf8(patch->name());
        case 1:
            // Kind 1 numbers its rows from 1, so row 0 shows "1".
            if (kind == 1)
                return std::to_string(row + 1);
            // The unchecked cast relies on kind 0 being reported by bank groups alone; a new group
            // type must not return 0 from type(). Without a device the number stays blank.
            return dev ? dev->printProgram(
                             static_cast<const BankPatchGroup*>(group)->patchOfRow(row))
                       : "";
        case 2:
            return patch->printCategory(true);
        case 3:
            // Readable also where another program stored it in another encoding.
            return ShownAsUtf8(patch->m_comment);
        default:
            return {};
        }
    }
    const Library* child = childAt(row);
    if (!child)
        return {};
    const auto* bankGroup = dynamic_cast<const BankPatchGroup*>(child);
    // The first two columns of a bank folder need both a bank group as child and a device to print
    // its bank; if either is absent the cell is empty.
    if (kind == 2 && column < 2)
        return !bankGroup || !dev ? std::string()
               : column == 0      ? dev->printBank(bankGroup->bank())
                                  : dev->printBankNumber(bankGroup->bank());
    // Counts the direct items of the child, so empty patch slots are included.
    if ((kind == 2 && column == 2) || (kind == 3 && column == 1))
        return std::to_string(child->itemCount());
    if ((kind == 3 || kind == 4) && column == 0)
        return child->name();
    return {};
}

// Must agree with the cases in itemText; -1 matches no valid column, so folders have no category
// column.
int Library::getCategoryColumn() const {
    return IsGroup(Kind(*this)) ? 2 : -1;
}

int Library::getCommentColumn() const {
    return IsGroup(Kind(*this)) ? 3 : -1;
}

// Only patch lists sort. The number is worked out from the row and not from the patch, so it gives
// no order to sort by.
bool Library::canSort(int column) const {
    return IsGroup(Kind(*this)) && column != getNumberColumn();
}
