/*
 * Fills the slots of one bank from a library file, writes them back, and addresses them by bank
 * and row. fromArchive empties the slots, then gives scanFile a callback that reads each section
 * key and another, loadGroup, that reads the body of the matching section. Slots are overwritten
 * in place, not added or removed, so a row keeps standing for the same program.
 */
#include "library/tree/BankPatchGroup.h"

#include "core/text/Format.h"
#include "core/values/Archive.h"
#include "library/tree/LibraryArchive.h"
#include "midi/device/MidiDevice.h"

#include <algorithm>

namespace {

// Runs in the constructor's initializer list, before the base exists, so the device is passed in.
// Without a device the group gets an empty name and, from BankType, type -1.
std::string BankName(MidiDevice* device, uint16_t bank) {
    return device ? device->printBank(bank) : std::string();
}

int BankType(MidiDevice* device, uint16_t bank) {
    return device ? device->bankType(bank) : -1;
}

} // namespace

BankPatchGroup::BankPatchGroup(MidiDevice* device, uint16_t bank)
    : PatchGroup(device, BankName(device, bank), BankType(device, bank)), m_bank(bank) {}

Patch BankPatchGroup::patchOfRow(int row) const {
    // Row 3 of bank 0x7F7F gives 0x7F7F03; the mask keeps a negative row or one above 255 from
    // altering the bank bits.
    return Patch(uint32_t{m_bank} << 8 | (static_cast<uint32_t>(row) & 0xFF));
}

void BankPatchGroup::clear() {
    for (const auto& patch : patches().list())
        patch->clear();
    resetLoadCounts();
}

int BankPatchGroup::nonEmptyPatchesCount() const {
    const auto& list = patches().list();
    return static_cast<int>(
        std::count_if(list.begin(), list.end(), [](const auto& patch) { return !patch->empty(); }));
}

std::string BankPatchGroup::rowMimeData(int row) const {
    return std::to_string(static_cast<uint32_t>(patchOfRow(row)));
}

bool BankPatchGroup::fromArchive(Archive& archive, const std::string& model) {
    // Slots that the file does not fill must end up empty, not keep their former sounds.
    clear();
    // Bank 0 (or the end of the file) ends the scan; the first section of the bank wins.
    const auto next = [this](Archive& in) {
        uint16_t section = 0;
        if (!LibraryArchive::ReadBank(in, section))
            return Section::Damaged;
        if (section == 0)
            return Section::End;
        return section == m_bank ? Section::Own : Section::Other;
    };
    scanFile(archive, next, [&] { return loadGroup(archive, model); });
    return true;
}

bool BankPatchGroup::loadGroup(Archive& archive, const std::string& model) {
    int count = 0;
    if (!LibraryArchive::ReadCount(archive, count))
        return false;
    // With a count of 200 and 160 slots, 160 records are read and 40 are left for SkipRecords.
    const int read = std::min(count, itemCount());
    for (int row = 0; row < read; ++row) {
        PatchDump& slot = *patchDumpAt(row);
        const auto result = LibraryArchive::ReadRecord(archive, slot, model);
        if (result == LibraryArchive::Record::Damaged)
            return false;
        countRead();
        if (result == LibraryArchive::Record::Untranslated) {
            // What the failed translation left is not the stored sound: the slot stays empty.
            slot.clear();
            countUntranslated();
        }
    }
    return LibraryArchive::SkipRecords(archive, count - read);
}

void BankPatchGroup::toArchive(Archive& archive) const {
    archive << m_bank;
    writeSection(archive);
}

std::string BankPatchGroup::storeError() const {
    return m_bank == 0 ? "A group of bank 0 cannot be saved in a library file" : std::string();
}

std::string BankPatchGroup::printNames() const {
    return printRows([this](int row) {
        return qv::sprintf("%12s", device() ? device()->printProgram(patchOfRow(row)) : "");
    });
}
