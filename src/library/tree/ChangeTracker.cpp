/*
 * Compares the patch order of a snapshot with the current order by the address of each patch.
 * remember has to run before the reorganisation; afterwards newRowOf searches for one row, while
 * calculateChanges maps all rows in one go. The snapshot does not own its patches, so its pointers
 * are compared here, not followed.
 */
#include "library/tree/ChangeTracker.h"

#include <unordered_map>

void ChangeTracker::remember() {
    m_changes.clear();
    m_before.clear();
    m_before.reserve(m_list.size());
    for (const auto& patch : m_list)
        m_before.push_back(patch.get());
}

const PatchDump* ChangeTracker::rememberedAt(int row) const {
    if (row < 0 || row >= rememberedRows())
        return nullptr;
    return m_before[static_cast<size_t>(row)];
}

int ChangeTracker::newRowOf(int oldRow) const {
    const PatchDump* patch = rememberedAt(oldRow);
    if (!patch)
        return -1;
    for (size_t i = 0; i < m_list.size(); ++i)
        if (m_list[i].get() == patch)
            return static_cast<int>(i);
    return -1;
}

bool ChangeTracker::calculateChanges() {
    // One pass over the current order, so a sort of many patches costs no quadratic search.
    std::unordered_map<const PatchDump*, int> rowOf;
    rowOf.reserve(m_list.size());
    for (size_t i = 0; i < m_list.size(); ++i)
        rowOf.emplace(m_list[i].get(), static_cast<int>(i));
    // Snapshot A, B, C against the list C, A gives 1, -1, 0 and true; patches merely appended give
    // false.
    m_changes.assign(m_before.size(), -1);
    bool moved = false;
    for (size_t i = 0; i < m_before.size(); ++i) {
        const auto it = rowOf.find(m_before[i]);
        m_changes[i] = it == rowOf.end() ? -1 : it->second;
        moved = moved || m_changes[i] != static_cast<int>(i);
    }
    return moved;
}
