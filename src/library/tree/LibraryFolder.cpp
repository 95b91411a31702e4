/*
 * Carries out tree operations on a folder by passing them to its children, so that the real work
 * is done in the leaves. Counts are summed on the way back up. addBankSet fills the folder with
 * bank groups, and the folder's kind is then read from its first child.
 */
#include "library/tree/LibraryFolder.h"

#include "library/tree/BankPatchGroup.h"
#include "library/tree/TypePatchGroup.h"
#include "midi/banks/BankSet.h"
#include "midi/device/MidiDevice.h"

int LibraryFolder::type() const {
    if (children().empty())
        return 4;
    // The first child stands for all of them, so children of mixed kinds are judged by whichever
    // was added first.
    const Library* first = children().front().get();
    if (dynamic_cast<const BankPatchGroup*>(first))
        return 2;
    if (dynamic_cast<const TypePatchGroup*>(first))
        return 3;
    return 4;
}

void LibraryFolder::clear() {
    for (const auto& child : children())
        child->clear();
}

int LibraryFolder::totalPatchesCount() const {
    int total = 0;
    for (const auto& child : children())
        total += child->totalPatchesCount();
    return total;
}

int LibraryFolder::nonEmptyPatchesCount() const {
    int total = 0;
    for (const auto& child : children())
        total += child->nonEmptyPatchesCount();
    return total;
}

void LibraryFolder::removeEmptyPatches() {
    for (const auto& child : children())
        child->removeEmptyPatches();
}

bool LibraryFolder::fromArchive(Archive& archive, const std::string& model) {
    // Children loaded before a failure keep what they read; later ones are not asked.
    for (const auto& child : children())
        if (!child->fromArchive(archive, model))
            return false;
    return true;
}

void LibraryFolder::toArchive(Archive& archive) const {
    for (const auto& child : children())
        child->toArchive(archive);
}

void LibraryFolder::calcDuplicates(Duplicates<PatchDumpItem>& items) {
    for (const auto& child : children())
        child->calcDuplicates(items);
}

void LibraryFolder::addBankSet(std::string_view bankSet) {
    MidiDevice* dev = device();
    if (!dev)
        return;
    const BankSet set(dev, bankSet);
    for (const DeviceBank* bank : set.banks()) {
        std::unique_ptr<BankPatchGroup> group(dev->createBankPatchGroup(bank->m_bank));
        if (!group)
            group = std::make_unique<BankPatchGroup>(dev, bank->m_bank);
        // A null patch makes the group ask the device for an empty one, so a bank of 128 programs
        // asks for 128 slots.
        for (int i = 0; i < bank->count(); ++i)
            group->addPatchDump(nullptr);
        addChild(std::move(group));
    }
}
