#include "library/kv/SoundGroups.h"

#include "device_kv/Vorel.h"
#include "ui/themes/ColorFunctions.h"

namespace {

// Column 0 of both groups; the texts of other columns are empty.
std::string HeaderText(int column, const char* second, const char* third) {
    switch (column) {
    case 0:
        return "Name";
    case 1:
        return second;
    case 2:
        return third;
    default:
        return {};
    }
}

} // namespace

SoundPatchGroup::SoundPatchGroup(MidiDevice* device) : BankPatchGroup(device, Vorel::USER_BANK) {}

std::string SoundPatchGroup::headerText(int column) const {
    return HeaderText(column, "Number", "Comments");
}

int SoundPatchGroup::headerWidth(int column) const {
    if (column == 1)
        return 68;
    if (column == 2)
        return 0;
    return BankPatchGroup::headerWidth(column);
}

// The base's cells of a bank group without its category column.
std::string SoundPatchGroup::itemText(int row, int column) const {
    return BankPatchGroup::itemText(row, column == 2 ? 3 : column > 2 ? -1 : column);
}

std::optional<Color> SoundPatchGroup::rowBkColor(int row) const {
    if ((row / 8) % 2 == 1)
        return ui::SeparatorColor(10);
    return {};
}

SoundTypeGroup::SoundTypeGroup(MidiDevice* device, std::string name)
    : TypePatchGroup(device, std::move(name), 0) {}

std::string SoundTypeGroup::headerText(int column) const {
    return HeaderText(column, "Comments", "");
}

int SoundTypeGroup::headerWidth(int column) const {
    if (column == 0)
        return 196;
    return column == 1 ? 0 : TypePatchGroup::headerWidth(column);
}

// The base's name and comment cells of a type group.
std::string SoundTypeGroup::itemText(int row, int column) const {
    return TypePatchGroup::itemText(row, column == 1 ? 3 : column == 0 ? 0 : -1);
}
