#include "library/tree/ChangeTracker.h"

void ChangeTracker::remember() {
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
