/*
 * Records references between numbered patches in two mirrored maps, then uses them to print
 * reference trees and to repair references after patches change place. The rewriting methods look
 * up in the maps who refers to a moved number, translate each old number to the dump to be
 * changed, and rewrite the collected dumps in one pass. The calculation therefore has to run
 * before patches move and the rewriting after, since the maps speak in the old numbers.
 */
#include "library/document/Dependencies.h"

#include "library/document/LibraryDoc.h"

#include "core/text/Format.h"
#include "core/text/StringUtils.h"
#include "library/tree/BankPatchGroup.h"
#include "midi/banks/BankSet.h"
#include "midi/device/MidiDevice.h"

#include <algorithm>

namespace {

// The bank sits above the low eight bits and the row within them: bank 2, row 5 gives 0x205. The
// mask keeps a row from spilling into the bank.
Patch Number(uint16_t bank, int row) {
    return Patch(uint32_t{bank} << 8 | (static_cast<uint32_t>(row) & 0xFF));
}

using Step = Dependencies::PatchSet (Dependencies::*)(const Dependencies::PatchSet&) const;

// One loop serves both directions, as the step is getChildren or getParents. When A and B use each
// other, starting from {A} prints {B}, then {A}, and ends when {B} comes back; the starting set is
// not recorded as printed.
std::string PrintLevels(const LibraryDoc& document, const std::set<Patch>& patches,
                        std::string& indent, Step step) {
    const Library* root = document.library();
    const MidiDevice* device = root ? root->device() : nullptr;
    if (!device)
        return {};
    std::string text;
    std::set<Dependencies::PatchSet> printed;
    Dependencies::PatchSet level = patches;
    for (;;) {
        // Grows before the level is tested, so the pass that ends the loop adds its two spaces as
        // well.
        indent += "  ";
        level = (document.dependencies().*step)(level);
        // A ring of patches brings a level back; from there on the text would only repeat.
        if (level.empty() || !printed.insert(level).second)
            return text;
        if (!text.empty())
            text += "\n";
        text += PrintPatchList(level, *device, root, indent, "\n");
    }
}

} // namespace

void Dependencies::clear() {
    m_uses.clear();
    m_usedBy.clear();
}

void Dependencies::calculate() {
    clear();
    if (!m_library)
        return;
    BankSet banks;
    banks.load(m_library);
    for (const DeviceBank* bank : banks.banks())
        for (int slot = 0; slot < bank->count(); ++slot)
            calculatePatch(Number(bank->m_bank, slot));
}

void Dependencies::calculatePatch(Patch patch) {
    const PatchDump* dump = m_library ? m_library->getPatchDump(patch) : nullptr;
    if (!dump)
        return;
    PatchSet used = dump->getUserPatches();
    if (used.empty())
        return;
    // The reverse entries are written first, because the move below takes the set's contents.
    for (Patch child : used)
        m_usedBy[child].insert(patch);
    m_uses[patch] = std::move(used);
}

Dependencies::PatchSet Dependencies::childrenOf(Patch patch) const {
    const auto it = m_uses.find(patch);
    return it == m_uses.end() ? PatchSet() : it->second;
}

Dependencies::PatchSet Dependencies::parentsOf(Patch patch) const {
    const auto it = m_usedBy.find(patch);
    return it == m_usedBy.end() ? PatchSet() : it->second;
}

Dependencies::PatchSet Dependencies::getChildren(const PatchSet& patches) const {
    PatchSet all;
    // Merging takes nodes out of a temporary copy, so the map's own sets stay whole, and a child
    // shared by two patches ends up here once.
    for (Patch patch : patches)
        all.merge(childrenOf(patch));
    return all;
}

Dependencies::PatchSet Dependencies::getParents(const PatchSet& patches) const {
    PatchSet all;
    for (Patch patch : patches)
        all.merge(parentsOf(patch));
    return all;
}

// The parents carry the numbers of the last calculation; locate turns each into the dump to
// rewrite, or null to skip it. A parent of several moved patches turns up repeatedly but is listed
// once.
void Dependencies::collectParents(Patch patch, const Locate& locate, DumpList& dumps) const {
    for (Patch parent : parentsOf(patch)) {
        PatchDump* dump = locate(parent);
        if (dump && std::find(dumps.begin(), dumps.end(), dump) == dumps.end())
            dumps.push_back(dump);
    }
}

void Dependencies::getParentDumps(Patch patch, DumpList& dumps) const {
    collectParents(
        patch, [this](Patch p) { return m_library ? m_library->getPatchDump(p) : nullptr; }, dumps);
}

void Dependencies::reindexMove(BankPatchGroup& group) const {
    const ChangeTracker& tracker = group.patches();
    const uint16_t bank = group.bank();
    // A referring patch of this group is found through the order before the move; any other
    // did not move.
    const Locate locate = [&](Patch p) -> PatchDump* {
        if (p.bank() != bank)
            return m_library ? m_library->getPatchDump(p) : nullptr;
        const int now = tracker.newRowOf(p.program());
        return now < 0 ? nullptr : group.patchDumpAt(now);
    };
    PatchMap map;
    DumpList dumps;
    for (int row = 0; row < tracker.rememberedRows(); ++row) {
        const int now = tracker.newRowOf(row);
        // References to a patch without a new row stay unchanged. With rows 3 and 7 exchanged, the
        // map gets 3 to 7 and 7 to 3, while row 4 adds nothing.
        if (now < 0 || now == row)
            continue;
        map[Number(bank, row)] = Number(bank, now);
        collectParents(Number(bank, row), locate, dumps);
    }
    reindexDumps(dumps, map);
}

void Dependencies::reindexSwap(BankPatchGroup& a, const std::vector<int>& rowsA, BankPatchGroup& b,
                               const std::vector<int>& rowsB) const {
    PatchMap map;
    std::vector<std::pair<Patch, Patch>> pairs;
    for (size_t i = 0; i < std::min(rowsA.size(), rowsB.size()); ++i) {
        const Patch pa = Number(a.bank(), rowsA[i]), pb = Number(b.bank(), rowsB[i]);
        if (!pa.isValid() || !pb.isValid())
            continue;
        map[pa] = pb;
        map[pb] = pa;
        pairs.emplace_back(pa, pb);
    }
    // The patch that stood at an exchanged number now stands at its partner's.
    const Locate locate = [&](Patch p) -> PatchDump* {
        // Exchanging bank 0 row 1 with bank 2 row 4 maps 0x001 and 0x204 to each other, so a
        // referrer that stood at 0x001 is fetched from 0x204.
        const auto it = map.find(p);
        return m_library ? m_library->getPatchDump(it == map.end() ? p : it->second) : nullptr;
    };
    DumpList dumps;
    for (const auto& [pa, pb] : pairs) {
        collectParents(pa, locate, dumps);
        collectParents(pb, locate, dumps);
    }
    reindexDumps(dumps, map);
}

void Dependencies::reindexDumps(const DumpList& dumps, const PatchMap& map) {
    std::vector<const PatchDump*> done;
    for (PatchDump* dump : dumps) {
        // A second pass over the same dump could undo an exchange: 3 becomes 7 in the first and 3
        // again in the next.
        if (!dump || std::find(done.begin(), done.end(), dump) != done.end())
            continue;
        done.push_back(dump);
        for (int part = 0; part < dump->partCount(); ++part)
            dump->reindexPart(part, map);
    }
}

std::string PrintPatchList(const std::set<Patch>& patches, const MidiDevice& device,
                           const Library* library, const std::string& prefix,
                           const std::string& separator) {
    std::string text;
    int count = 0;
    for (auto it = patches.begin(); it != patches.end(); ++it, ++count) {
        // The text already ends in a separator here, because the 32nd entry had a successor.
        if (count == 32)
            return text + qv::sprintf("%s...%s", prefix, separator);
        std::string entry = device.printPatch(*it);
        const PatchDump* dump = library ? library->getPatchDump(*it) : nullptr;
        if (dump && !dump->fullName().empty())
            entry.append(" ").append(dump->fullName());
        vx<char>::trim(entry);
        text += qv::sprintf("%s%s", prefix, entry);
        if (std::next(it) != patches.end())
            text += separator;
    }
    return text;
}

// The levels follow the maps as last calculated, while the names come from the library as it is
// now.
std::string PrintChildren(const LibraryDoc& document, const std::set<Patch>& patches,
                          std::string& indent) {
    return PrintLevels(document, patches, indent, &Dependencies::getChildren);
}

std::string PrintParents(const LibraryDoc& document, const std::set<Patch>& patches,
                         std::string& indent) {
    return PrintLevels(document, patches, indent, &Dependencies::getParents);
}
