/*
 * Finds equal patches in a group and empties the ticked ones, redirecting their users to a kept
 * copy. Deletion first settles the kept bank patch of each duplicate group, then empties the
 * ticked patches while collecting their users, and rewrites those users at the end.
 */
#include "library/edit/DuplicatePatches.h"

#include "library/document/LibraryDoc.h"
#include "library/tree/BankPatchGroup.h"

#include <map>

namespace {

const BankPatchGroup* BankOf(const PatchDumpItem& item) {
    return dynamic_cast<const BankPatchGroup*>(item.group);
}

} // namespace

Duplicates<PatchDumpItem> FindDuplicatePatches(PatchGroup& group, const std::vector<int>& rows) {
    Duplicates<PatchDumpItem> found;
    for (int row : rows) {
        const PatchDump* patch = group.patchDumpAt(row);
        // Empty patches are not added, so vacant slots do not count as duplicates of each other.
        if (patch && !patch->empty())
            found.add({row, &group});
    }
    return found;
}

int DeleteDuplicatePatches(LibraryDoc& document, const DuplicateItems<PatchDumpItem>& items) {
    Dependencies& dependencies = document.dependencies();
    dependencies.calculate();
    std::map<int, Patch> kept;
    for (const auto& entry : items)
        if (!entry.checked)
            if (const BankPatchGroup* bank = BankOf(entry.item))
                kept[entry.group] = bank->patchOfRow(entry.item.row);
    // With 3 kept and 8 and 12 ticked in one group, this becomes 8 to 3 and 12 to 3.
    Dependencies::PatchMap replacement;
    Dependencies::DumpList users;
    int deleted = 0;
    for (const auto& entry : items) {
        if (!entry.checked)
            continue;
        PatchDump* dump = entry.item.dump();
        if (!dump)
            continue;
        // Without a kept bank patch there is nothing the users could be pointed at: they keep
        // their reference rather than being turned to some other sound.
        const auto keep = kept.find(entry.group);
        if (const BankPatchGroup* bank = BankOf(entry.item); bank && keep != kept.end()) {
            const Patch patch = bank->patchOfRow(entry.item.row);
            replacement[patch] = keep->second;
            dependencies.getParentDumps(patch, users);
        }
        dump->clear();
        ++deleted;
    }
    // Done once all replacements are known, so a user of several deleted patches is rewritten in
    // one pass.
    Dependencies::reindexDumps(users, replacement);
    return deleted;
}
