#pragma once

#include "midi/dumps/PatchDump.h"

#include <memory>
#include <vector>

// The patch list of a group, which also remembers the order before the last reorganisation:
// `remember` takes a snapshot of the order, and `newRowOf` tells for each row of that snapshot
// where its patch stands now (-1 when it is gone). The dependency rewrite after a move reads it;
// `calculateChanges` keeps those rows for the caller and tells whether anything moved.
class ChangeTracker {
public:
    using List = std::vector<std::unique_ptr<PatchDump>>;

    List& list() { return m_list; }
    const List& list() const { return m_list; }
    int size() const { return static_cast<int>(m_list.size()); }

    // Takes a snapshot of the current order.
    void remember();
    // Rows of the snapshot (0 before any).
    int rememberedRows() const { return static_cast<int>(m_before.size()); }
    // The snapshot's patch at the row (null outside it; never dereference a patch that is gone).
    const PatchDump* rememberedAt(int row) const;
    // The current row of the patch that stood at the snapshot's row; -1 when it is gone.
    int newRowOf(int oldRow) const;
    // Fills `changes` with the current row of every snapshot row (the patch found by identity);
    // true when any patch moved or is gone.
    bool calculateChanges();
    const std::vector<int>& changes() const { return m_changes; }

private:
    List m_list;
    std::vector<const PatchDump*> m_before;
    std::vector<int> m_changes;
};
