#pragma once

#include "midi/messages/MidiMessage.h"

#include <functional>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

class BankPatchGroup;
class Library;
class LibraryDoc;
class MidiDevice;
class PatchDump;

// Which patches of a library use which: for each patch of a bank group, the user patches its
// parts refer to ("uses", its children) and the patches that refer to it ("used by", its
// parents). The maps describe the tree at the last `calculate`; nothing updates them on their
// own. The rewriting operations change the referring patches after patches moved, never the
// maps. Patches of type groups have no numbers and take no part.
class Dependencies {
public:
    using PatchSet = std::set<Patch>;
    using PatchMap = std::map<Patch, Patch>;
    using DumpList = std::vector<PatchDump*>;

    explicit Dependencies(Library* library = nullptr) : m_library(library) {}

    void setLibrary(Library* library) { m_library = library; }
    void clear();
    // Rebuilds both maps from the library's bank groups.
    void calculate();
    // Adds the references of one patch to both maps (its uses entry is replaced).
    void calculatePatch(Patch patch);

    PatchSet childrenOf(Patch patch) const;
    PatchSet parentsOf(Patch patch) const;
    PatchSet getChildren(const PatchSet& patches) const;
    PatchSet getParents(const PatchSet& patches) const;
    // Appends the library's patch at each number that uses the patch (ascending), unless the
    // list holds it already.
    void getParentDumps(Patch patch, DumpList& dumps) const;

    // Rewrites the references after the group's patches were reorganised; the group's change
    // tracker tells where each patch went. The referring patches are taken as they stood
    // before the move, so one that moved itself is found and the patch now at its old number
    // is left alone.
    void reindexMove(BankPatchGroup& group) const;
    // Rewrites the references after the patches at rowsA of A and rowsB of B were exchanged
    // pairwise (as many pairs as the shorter list has; a pair with a number beyond MIDI data
    // bytes is skipped). Referring patches are found where the exchange put them.
    void reindexSwap(BankPatchGroup& a, const std::vector<int>& rowsA, BankPatchGroup& b,
                     const std::vector<int>& rowsB) const;
    // Rewrites every part of each listed patch (each once) through the map.
    static void reindexDumps(const DumpList& dumps, const PatchMap& map);

private:
    // Where the patch that stood at a number before a move stands now.
    using Locate = std::function<PatchDump*(Patch)>;
    void collectParents(Patch patch, const Locate& locate, DumpList& dumps) const;

    Library* m_library;
    std::unordered_map<Patch, PatchSet> m_uses;
    std::unordered_map<Patch, PatchSet> m_usedBy;
};

// The text of a set of patches for the patch list's tips: up to 32 entries in ascending order,
// each the device's text of the number and, when the library holds a patch there with a full
// name, that name; each after the prefix and followed by the separator (not after the last).
// A 33rd patch ends the text with the prefix, "..." and the separator.
std::string PrintPatchList(const std::set<Patch>& patches, const MidiDevice& device,
                           const Library* library, const std::string& prefix,
                           const std::string& separator);

// The patches the set uses, level by level for the patch list's tips: each level is the
// PrintPatchList of the patches the previous level uses, one line each, with two more spaces of
// indent than the level before (indent grows by two spaces per level and is left grown). The
// text ends when a level is empty or when a level repeats an earlier one, so that patches that
// use each other in a ring end the text instead of repeating it for ever. Empty without a
// device or when the set uses nothing.
std::string PrintChildren(const LibraryDoc& document, const std::set<Patch>& patches,
                          std::string& indent);
// The same for the patches that use the set.
std::string PrintParents(const LibraryDoc& document, const std::set<Patch>& patches,
                         std::string& indent);
