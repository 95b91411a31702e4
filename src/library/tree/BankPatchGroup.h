#pragma once

#include "library/tree/PatchGroup.h"

#include <cstdint>

// A group that mirrors one bank of the device: one slot per program, made when the tree is
// built (LibraryFolder::addBankSet) and never removed; an empty slot holds an empty patch. Its
// name is the device's text of the bank and its dump type the device's type of the bank.
class BankPatchGroup : public PatchGroup {
public:
    BankPatchGroup(MidiDevice* device, uint16_t bank);

    uint16_t bank() const { return m_bank; }
    // The patch of the row: bank << 8 | row.
    Patch patchOfRow(int row) const;

    int type() const override { return 0; }
    // Empties every slot's messages; the slots and their comments stay.
    void clear() override;
    int nonEmptyPatchesCount() const override;
    std::string rowMimeData(int row) const override;
    // Scans the file from its start for the first section of its bank and reads it into its
    // slots; other sections are passed over. Damage ends the scan (damaged) and leaves the
    // slots read before it; always true, so that a folder's other groups read as well.
    bool fromArchive(Archive& archive, const std::string& model) override;
    // Bank, count, one record per slot.
    void toArchive(Archive& archive) const override;
    // Bank 0 would end every scan at this section.
    std::string storeError() const override;
    std::string printNames() const override;

    // Reads a section body into the slots: the count, then records into slots 0, 1, ...; the
    // records past the last slot are passed over. A record that cannot be translated leaves its
    // slot empty (its comment stays) and is counted (untranslatedCount). False when the section
    // is damaged: the slots before the damaged record keep what they read.
    bool loadGroup(Archive& archive, const std::string& model);

private:
    uint16_t m_bank;
};
