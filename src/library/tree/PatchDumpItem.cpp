/*
 * Finds the patch behind a group and row, and compares two such patches by hash or by data. The
 * patch is looked up again on each call, so an item means another patch once rows move.
 */
#include "library/tree/Library.h"
#include "library/tree/PatchGroup.h"

#include <algorithm>

PatchDump* PatchDumpItem::dump() const {
    return group ? group->patchDumpAt(row) : nullptr;
}

uint64_t PatchDumpItem::hash1() const {
    const PatchDump* patch = dump();
    return patch ? patch->hash1() : 0;
}

uint64_t PatchDumpItem::hash2() const {
    const PatchDump* patch = dump();
    return patch ? patch->hash2() : 0;
}

bool PatchDumpItem::sameAs(const PatchDumpItem& other) const {
    const PatchDump* a = dump();
    const PatchDump* b = other.dump();
    // Two items without a patch are equal, in line with their hashes of 0.
    if (!a || !b)
        return !a && !b;
    if (a->size() != b->size())
        return false;
    for (size_t i = 0; i < a->size(); ++i) {
        const auto x = (*a)[i].dataArea();
        const auto y = (*b)[i].dataArea();
        if (!std::equal(x.begin(), x.end(), y.begin(), y.end()))
            return false;
    }
    return true;
}
