/*
 * Copies patches between groups and brings along the patches they use. The source rows are first
 * duplicated in memory, then written to the target; a type group is finished at that point. For a
 * bank target, the copy records which source number went to which target number and hands that
 * record on, so that references in the copies can be turned from source numbers into target
 * numbers. The used patches are then placed level by level, each level being rewritten once the
 * places of its own children are known.
 */
#include "library/edit/CopyPatches.h"

#include "core/text/Format.h"
#include "library/document/LibraryDoc.h"
#include "library/tree/BankPatchGroup.h"
#include "library/tree/PatchGroup.h"
#include "midi/device/MidiDevice.h"

#include <algorithm>
#include <memory>

namespace {

// A copy of the source patch that stays what it is while the document changes (a source group
// may be the target group).
std::unique_ptr<PatchDump> Snapshot(const PatchGroup& group, const PatchDump& patch) {
    MidiDevice* device = group.device();
    std::unique_ptr<PatchDump> copy = device ? device->createPatchDump(patch.type()) : nullptr;
    if (copy)
        copy->copyPatchDump(patch);
    return copy;
}

// The row is kept with the patch because rows without a patch are dropped, after which the
// position in the list no longer tells the source row; the source number is derived from it later.
struct Source {
    int row;
    std::unique_ptr<PatchDump> patch;
};

std::vector<Source> Snapshots(const PatchGroup& group, const std::vector<int>& rows) {
    std::vector<Source> sources;
    for (int row : rows) {
        const PatchDump* patch = group.patchDumpAt(row);
        if (!patch)
            continue;
        if (auto copy = Snapshot(group, *patch))
            sources.push_back({row, std::move(copy)});
    }
    return sources;
}

// The target row of the i-th copied row; -1 when there is none.
int TargetRow(const std::vector<int>& targetRows, size_t i) {
    return i < targetRows.size() ? targetRows[i] : -1;
}

} // namespace

void copyBankPatches(LibraryDoc& source, LibraryDoc& target, Dependencies::DumpList* copies,
                     Dependencies::PatchSet patches, Dependencies::PatchMap placed) {
    Library* from = source.library();
    Library* to = target.library();
    if (!from || !to)
        return;
    Dependencies::DumpList level;
    if (copies)
        level = *copies;
    bool rewrite = copies != nullptr;
    // Say source patch 5 was copied to 20, and 5 and 7 use each other. The first pass places 7,
    // for example at 21, and rewrites the copy at 20 to name 21. The second pass finds 5 already
    // placed, so it only rewrites the patch at 21 to name 20. Nothing fresh was placed, so the
    // next set is empty and the loop ends.
    while (!patches.empty()) {
        Dependencies::PatchMap map;
        Dependencies::DumpList placedNow;
        Dependencies::PatchSet fresh;
        for (Patch p : patches) {
            // A patch placed earlier still needs its map entry, since the level above refers to
            // it, but it is not fresh and its children are not followed again.
            if (const auto it = placed.find(p); it != placed.end()) {
                map[p] = it->second;
                continue;
            }
            const PatchDump* dump = from->getPatchDump(p);
            // Without a dump in the source there is nothing to place, and references to this
            // number stay as they are.
            if (!dump)
                continue;
            Patch at = to->findPatchDump(dump);
            const bool held = at != Patch::kNone;
            if (!held)
                at = to->findEmptySlotOfType(dump->type());
            PatchDump* slot = at != Patch::kNone ? to->getPatchDump(at) : nullptr;
            if (!slot) {
                LibraryDoc::showWarning("Not all patches could be copied!", {});
                break;
            }
            // A patch the target holds already is taken as it is, with its own comment.
            if (dump->empty())
                slot->init();
            else if (!held)
                slot->copyPatchDump(*dump);
            map[p] = at;
            placed[p] = at;
            fresh.insert(p);
            // Two source numbers holding the same patch can end at one target slot, which is
            // listed once.
            if (std::find(placedNow.begin(), placedNow.end(), slot) == placedNow.end())
                placedNow.push_back(slot);
        }
        // Runs after the whole level has been looked up, so that each dump is rewritten in a
        // single pass over a map from source to target numbers.
        if (rewrite)
            Dependencies::reindexDumps(level, map);
        rewrite = true;
        level = std::move(placedNow);
        // Only what was placed at this level leads further: a placed patch is never placed
        // again, which ends chains that lead back.
        patches = source.dependencies().getChildren(fresh);
    }
}

PatchGroup* LibraryDoc::copyPatches(LibraryDoc* source, PatchGroup* sourceGroup,
                                    const std::vector<int>& sourceRows, PatchGroup* target,
                                    const std::vector<int>& targetRows,
                                    std::vector<PatchDump*>* made) {
    if (!source || !sourceGroup || !m_library)
        return nullptr;
    if (!target)
        target = m_library->findPatchGroupOfType(sourceGroup->dumpType());
    if (!target || !m_library->typesCompatible(target->dumpType(), sourceGroup->dumpType()))
        return nullptr;
    // Taken before the first write, because writing a target row may overwrite a source row that
    // is still to be copied.
    std::vector<Source> sources = Snapshots(*sourceGroup, sourceRows);

    auto* bank = dynamic_cast<BankPatchGroup*>(target);
    if (!bank) {
        for (size_t i = 0; i < sources.size(); ++i)
            if (PatchDump* added = target->addPatchDump(nullptr, TargetRow(targetRows, i))) {
                added->copyPatchDump(*sources[i].patch);
                if (made)
                    made->push_back(added);
            }
        return target;
    }

    // The used patches are found through the source's maps as its tree stands now.
    source->dependencies().calculate();
    // Null when the source is a type group. Its patches have no numbers, so the set below stays
    // empty and no used patches are brought along.
    const auto* sourceBank = dynamic_cast<const BankPatchGroup*>(sourceGroup);
    Dependencies::PatchSet numbers;
    Dependencies::PatchMap placed;
    Dependencies::DumpList copies;
    for (size_t i = 0; i < sources.size(); ++i) {
        Patch slot = Patch::kNone;
        PatchDump* dump = nullptr;
        if (!targetRows.empty()) {
            const int row = TargetRow(targetRows, i);
            dump = bank->patchDumpAt(row);
            slot = bank->patchOfRow(row);
        } else {
            // Searched anew for each patch, after the previous copy has filled its slot, so the
            // copies take successive free slots.
            slot = m_library->findEmptySlotOfType(sourceGroup->dumpType());
            dump = slot != Patch::kNone ? m_library->getPatchDump(slot) : nullptr;
        }
        if (!dump) {
            showWarning(qv::sprintf("Not all patches could be copied to bank %s!", bank->name()),
                        {});
            // Ends the copying only: the patches already written still get their references
            // rewritten below.
            break;
        }
        dump->copyPatchDump(*sources[i].patch);
        if (made && !sources[i].patch->empty())
            made->push_back(dump);
        // An empty source patch leaves its slot free for the next copy: nothing may point there.
        if (sourceBank && !sources[i].patch->empty()) {
            const Patch number = sourceBank->patchOfRow(sources[i].row);
            if (numbers.insert(number).second) {
                placed[number] = slot;
                copies.push_back(dump);
            }
        }
    }
    // Copied patches that use each other need no further slot. If 5 went to 20 and 7 to 21, and 5
    // uses 7, then 7 is found among the placed ones and the copy at 20 is pointed at 21.
    copyBankPatches(*source, *this, &copies, source->dependencies().getChildren(numbers),
                    std::move(placed));
    return target;
}
