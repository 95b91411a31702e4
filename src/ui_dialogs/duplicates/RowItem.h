#pragma once

#include "midi/services/Duplicates.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class NListView;

// The hash of one folded cell text, mixed into a row's key. Replaceable so that tests can force
// collisions.
using TextHash = std::function<uint64_t(std::string_view)>;

// The 64-bit string hash of the standard library.
uint64_t DefaultTextHash(std::string_view text);

// One row of a source list in the duplicate search. Its cell texts of the compared columns are
// read and case-folded once, on the main thread, when the item is made: the grouping on a worker
// thread then never touches the list. `hash1` only sorts rows into buckets; `sameAs` compares
// the folded texts themselves, so rows whose keys collide are never taken for copies.
class RowItem {
public:
    RowItem(int row, std::shared_ptr<const std::vector<int>> columns, const NListView* view,
            const TextHash& hash);

    // The row's index in the source list.
    int row = 0;
    // The compared columns, shared by all items of one search.
    std::shared_ptr<const std::vector<int>> columns;
    const NListView* view = nullptr;

    // The key of the folded texts joined and ended by '|'; 0 without compared columns.
    uint64_t hash1() const { return m_key; }
    // Constant, so the second split of the search keeps every bucket whole.
    uint64_t hash2() const { return 1; }
    // Equal folded texts in every compared column.
    bool sameAs(const RowItem& other) const { return m_texts == other.m_texts; }

private:
    std::vector<std::string> m_texts;
    uint64_t m_key = 0;
};

// Every row of the source, in order, filed under its key. Shows the busy cursor meanwhile.
// Main thread.
Duplicates<RowItem> FindDuplicates(const NListView& source, const std::vector<int>& columns,
                                   const TextHash& hash = DefaultTextHash);
