#include "library/edit/PatchListEdits.h"

#include "core/files/FileLimits.h"
#include "core/text/Format.h"
#include "core/values/Buffer.h"
#include "library/document/LibraryDoc.h"
#include "library/edit/DuplicatePatches.h"
#include "library/edit/PatchSorter.h"
#include "library/tree/BankPatchGroup.h"
#include "midi/device/MidiDevice.h"

#include <algorithm>
#include <memory>

namespace {

BankPatchGroup* AsBank(PatchGroup& group) {
    return dynamic_cast<BankPatchGroup*>(&group);
}

// The rows that hold a patch of the group, ascending, each once.
std::vector<int> ValidRows(const PatchGroup& group, std::vector<int> rows) {
    std::erase_if(rows, [&group](int row) { return !group.patchDumpAt(row); });
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

std::vector<int> Range(int first, int count) {
    std::vector<int> rows;
    for (int i = 0; i < count; ++i)
        rows.push_back(first + i);
    return rows;
}

// The rows from first on for count rows, as far as the group reaches.
std::vector<int> RangeInGroup(const PatchGroup& group, int first, int count) {
    return Range(first, std::max(0, std::min(count, group.itemCount() - first)));
}

// Where a paste or an import starts: the current row; without one, the end of a type group or
// slot 0 of a bank group. Insertions into a type group go no further than its end.
int StartRow(PatchGroup& group, int currentRow) {
    if (AsBank(group))
        return std::max(currentRow, 0);
    return currentRow < 0 ? group.itemCount() : std::min(currentRow, group.itemCount());
}

// Rewrites the references to the slots of a bank group that its last reorganisation moved.
void ReindexMoved(LibraryDoc& document, PatchGroup& group) {
    if (BankPatchGroup* bank = AsBank(group))
        document.dependencies().reindexMove(*bank);
}

// The maps describe the tree before the change, which the rewriting after a move reads.
void BeforeChange(LibraryDoc& document) {
    document.dependencies().calculate();
}

std::unique_ptr<PatchDump> NewPatch(const PatchGroup& group) {
    MidiDevice* device = group.device();
    return device ? device->createPatchDump(group.dumpType()) : nullptr;
}

constexpr const char* kCannotRead = "cannot be read";
constexpr const char* kNotASound = "not a sound of this piano";
constexpr const char* kOnlyPart = "only part of a sound";
constexpr const char* kPartLeftOut = "part of a sound, left out (its whole sounds came in)";
constexpr const char* kDamaged = "damaged: a message fails its checksum";
constexpr const char* kDamagedLeftOut = "a damaged sound, left out (its whole sounds came in)";
constexpr const char* kNoSlotLeft = "no slot left in the bank";

// Why a piece of a file cannot come in, or null. A message whose checksum fails would be made
// valid by the library's save and then taken by the instrument, which rejects it as it stands.
const char* PieceFault(const PatchPiece& piece) {
    if (!piece.whole)
        return kOnlyPart;
    if (!std::all_of(piece.messages.begin(), piece.messages.end(), HasValidChecksum))
        return kDamaged;
    return nullptr;
}

// The reason for a file whose other patches came in.
std::string LeftOut(const std::string& reason) {
    if (reason == kOnlyPart)
        return kPartLeftOut;
    return reason == kDamaged ? kDamagedLeftOut : reason;
}

// Imports the patches of sound files one after the other from a row of a group on.
struct Importer {
    PatchGroup& group;
    PatchDump& scratch;
    const std::string& model;
    const int first;
    int row = first;
    bool bankFull = false;

    // Imports the file's whole patches; why some or all of it did not come in, or empty.
    std::string importFile(const std::string& path) {
        Buffer bytes;
        if (!bytes.fromFile(path, FileLimit::Dump))
            return kCannotRead;
        BulkDump messages(group.device());
        messages.fromBuffer(bytes);
        // The first message names the model of the whole file.
        const std::string fileModel = messages.empty() ? std::string() : messages.front().model();
        if (fileModel.empty())
            return kNotASound;
        const int before = row;
        std::string reason;
        for (const PatchPiece& piece : scratch.splitPatches(messages)) {
            if (const char* fault = PieceFault(piece)) {
                reason = reason.empty() ? fault : reason;
                continue;
            }
            if (!importPatch(piece, fileModel)) {
                if (bankFull)
                    return kNoSlotLeft;
                reason = reason.empty() ? kNotASound : reason;
            }
        }
        if (row == before)
            return reason.empty() ? kNotASound : reason;
        return LeftOut(reason);
    }

    // Puts the patch into the next row; false when its translation fails or no slot is left.
    bool importPatch(const PatchPiece& piece, const std::string& fileModel) {
        scratch.reset();
        scratch.assign(piece.messages.begin(), piece.messages.end());
        if (fileModel != model && !scratch.translateDump(fileModel, model))
            return false;
        BankPatchGroup* bank = AsBank(group);
        PatchDump* target = bank ? bank->patchDumpAt(row) : group.addPatchDump(nullptr, row);
        if (!target) {
            bankFull = bank != nullptr;
            return false;
        }
        target->copyPatchDump(scratch);
        ++row;
        return true;
    }
};

} // namespace

ListChange SortByColumn(LibraryDoc& document, PatchGroup& group, int column, int direction) {
    if (!group.children().empty())
        return {};
    BeforeChange(document);
    PatchSorter sorter(direction, column, &group);
    sorter.InitMap(&group, column);
    ChangeTracker& patches = group.patches();
    patches.remember();
    sorter.sort(patches.list().begin(), patches.list().end());
    if (!patches.calculateChanges())
        return {};
    ReindexMoved(document, group);
    return {true, false, {}};
}

ListChange SortSelected(LibraryDoc& document, PatchGroup& group, const std::vector<int>& rows,
                        int column) {
    const std::vector<int> valid = ValidRows(group, rows);
    if (!group.children().empty() || valid.empty())
        return {};
    BeforeChange(document);
    PatchSorter sorter(0, column, &group);
    sorter.InitMap(&group, column);
    ChangeTracker& patches = group.patches();
    patches.remember();
    // The patches themselves change places, so the keys of every column apply and a patch that
    // refers to another is found wherever the sort put it.
    std::vector<std::unique_ptr<PatchDump>> taken;
    for (int row : valid)
        taken.push_back(std::move(patches.list()[static_cast<size_t>(row)]));
    sorter.sort(taken.begin(), taken.end());
    for (size_t k = 0; k < valid.size(); ++k)
        patches.list()[static_cast<size_t>(valid[k])] = std::move(taken[k]);
    if (patches.calculateChanges())
        ReindexMoved(document, group);
    return {true, false, {}};
}

ListChange ImportFiles(LibraryDoc& /*document*/, PatchGroup& group, int currentRow,
                       const std::vector<std::string>& paths, const std::string& model,
                       std::vector<SkippedFile>* skipped) {
    std::unique_ptr<PatchDump> scratch = NewPatch(group);
    if (paths.empty() || !scratch)
        return {};
    Importer importer{group, *scratch, model, StartRow(group, currentRow)};
    for (size_t i = 0; i < paths.size(); ++i) {
        std::string reason = importer.importFile(paths[i]);
        if (!reason.empty() && skipped)
            skipped->push_back({paths[i], std::move(reason)});
        if (importer.bankFull) {
            for (size_t k = i + 1; skipped && k < paths.size(); ++k)
                skipped->push_back({paths[k], kNoSlotLeft});
            break;
        }
    }
    if (importer.row == importer.first)
        return {};
    return {true, !AsBank(group), Range(importer.first, importer.row - importer.first)};
}

ListChange PastePatches(LibraryDoc& document, PatchGroup& group, int currentRow,
                        const PatchClipboard& clipboard) {
    const int count = clipboard.rootItemCount();
    if (!clipboard.libraryDocument() || count == 0)
        return {};
    const int start = StartRow(group, currentRow);
    int at = start;
    PatchGroup* answered = nullptr;
    // Copies that ran on into a second private group are pasted after those of the first.
    for (const PatchClipboard::Piece& piece : clipboard.pieces()) {
        const int size = static_cast<int>(piece.rows.size());
        answered = document.copyPatches(clipboard.libraryDocument(), piece.group, piece.rows,
                                        &group, Range(at, size));
        at += size;
        // A bank group that ran out has warned once; nothing more fits.
        if (!answered || (AsBank(group) && at > group.itemCount()))
            break;
    }
    if (!answered)
        return {};
    return {true, !AsBank(group), RangeInGroup(group, start, count)};
}

bool AllowSwap(const PatchClipboard& clipboard, const PatchClipboard::WindowHandle& window,
               const LibraryDoc& document, const PatchGroup& group, int currentRow) {
    const int count = clipboard.rootItemCount();
    if (!clipboard.libraryDocument() || count == 0 || clipboard.sourceKind() != 0 ||
        group.type() != 0)
        return false;
    const PatchGroup* source = clipboard.sourceGroup(window, document);
    if (!source || source->type() != 0)
        return false;
    if (source != &group)
        return true;
    // Exchanging a range with rows inside it would move a patch twice.
    const int first = std::max(currentRow, 0);
    const auto& rows = clipboard.copiedRows();
    return std::none_of(rows.begin(), rows.end(),
                        [&](int row) { return row >= first && row < first + count; });
}

ListChange SwapPatches(LibraryDoc& document, PatchGroup& group, int currentRow,
                       PatchClipboard& clipboard, const PatchClipboard::WindowHandle& window) {
    if (!AllowSwap(clipboard, window, document, group, currentRow))
        return {};
    auto& target = static_cast<BankPatchGroup&>(group);
    auto& source = static_cast<BankPatchGroup&>(*clipboard.sourceGroup(window, document));
    const int first = std::max(currentRow, 0);
    const int count = clipboard.rootItemCount();
    // The pairs that exist on both sides.
    const int pairs = std::min({count, std::max(0, target.itemCount() - first),
                                static_cast<int>(clipboard.copiedRows().size())});
    BeforeChange(document);
    std::vector<std::unique_ptr<PatchDump>> replaced;
    for (int i = 0; i < pairs; ++i) {
        auto saved = NewPatch(target);
        if (saved)
            saved->copyPatchDump(*target.patchDumpAt(first + i));
        replaced.push_back(std::move(saved));
    }
    PatchGroup* answered = nullptr;
    int at = first;
    for (const PatchClipboard::Piece& piece : clipboard.pieces()) {
        const int size = static_cast<int>(piece.rows.size());
        answered = document.copyPatches(clipboard.libraryDocument(), piece.group, piece.rows,
                                        &target, Range(at, size));
        at += size;
        if (!answered || at > target.itemCount())
            break;
    }
    ListChange change;
    if (answered) {
        std::vector<int> sourceRows(clipboard.copiedRows().begin(),
                                    clipboard.copiedRows().begin() + pairs);
        const std::vector<int> targetRows = Range(first, pairs);
        // Slot by slot, empty ones too: the patch of the i-th target row takes the place the
        // i-th copy came from, which is the pairing the rewrite of the references assumes.
        for (size_t i = 0; i < replaced.size(); ++i) {
            PatchDump* place = source.patchDumpAt(sourceRows[i]);
            if (place && replaced[i])
                place->copyPatchDump(*replaced[i]);
        }
        document.dependencies().reindexSwap(source, sourceRows, target, targetRows);
        change = {true, false, targetRows};
    }
    clipboard.clear();
    return change;
}

ListChange RemoveDuplicatePatches(LibraryDoc& document, PatchGroup& group,
                                  const DuplicateItems<PatchDumpItem>& items) {
    if (DeleteDuplicatePatches(document, items) == 0)
        return {};
    const bool types = !AsBank(group);
    if (types)
        group.removeEmptyPatches();
    return {true, types, {}};
}

bool AcceptsDrop(const PatchGroup* source, const PatchGroup* target) {
    const PatchDump* a = source ? source->patchDumpAt(0) : nullptr;
    const PatchDump* b = target ? target->patchDumpAt(0) : nullptr;
    return a && b && a->type() == b->type();
}

ListChange DropMove(LibraryDoc& document, PatchGroup& group, const std::vector<int>& rows,
                    int dropRow) {
    const std::vector<int> valid = ValidRows(group, rows);
    if (valid.empty())
        return {};
    BeforeChange(document);
    int drop = dropRow;
    ListChange change;
    if (group.reorganize(drop, valid)) {
        ReindexMoved(document, group);
        change.finish = true;
    }
    change.select = Range(drop, static_cast<int>(valid.size()));
    return change;
}

ListChange DropCopy(LibraryDoc& document, PatchGroup& group, int dropRow, LibraryDoc& source,
                    PatchGroup& sourceGroup, const std::vector<int>& rows) {
    if (!AcceptsDrop(&sourceGroup, &group))
        return {};
    std::vector<int> copied;
    for (int row : rows)
        if (const PatchDump* patch = sourceGroup.patchDumpAt(row); patch && !patch->empty())
            copied.push_back(row);
    if (copied.empty())
        return {};
    const int start = StartRow(group, std::max(dropRow, 0));
    const int count = static_cast<int>(copied.size());
    if (!document.copyPatches(&source, &sourceGroup, copied, &group, Range(start, count)))
        return {};
    return {true, !AsBank(group), RangeInGroup(group, start, count)};
}
