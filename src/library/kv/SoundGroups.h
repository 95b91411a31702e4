#pragma once

#include "library/tree/BankPatchGroup.h"
#include "library/tree/TypePatchGroup.h"

// The KV piano's groups as the patch list shows them.

// The user bank 0x7F7F: the 160 sounds by memory page, columns "Name", "Number" ("page-slot")
// and "Comments"; every other page of eight rows is shaded.
class SoundPatchGroup : public BankPatchGroup {
public:
    explicit SoundPatchGroup(MidiDevice* device);

    int columns() const override { return 3; }
    std::string headerText(int column) const override;
    int headerWidth(int column) const override;
    std::string itemText(int row, int column) const override;
    int getCategoryColumn() const override { return -1; }
    int getCommentColumn() const override { return 2; }
    std::optional<Color> rowBkColor(int row) const override;
};

// Sounds listed by type: columns "Name" and "Comments", all sortable.
class SoundTypeGroup : public TypePatchGroup {
public:
    SoundTypeGroup(MidiDevice* device, std::string name);

    int columns() const override { return 2; }
    std::string headerText(int column) const override;
    int headerWidth(int column) const override;
    std::string itemText(int row, int column) const override;
    int getCategoryColumn() const override { return -1; }
    int getNumberColumn() const override { return -1; }
    int getCommentColumn() const override { return 1; }
};
