#pragma once

#include "midi/services/Progress.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

// The duplicate search shared by the lists and the library. An item offers two keys, `hash1`
// and `hash2`, that sort the candidates into buckets cheaply, and `sameAs`, which decides
// whether two candidates of one bucket really are copies: a hash collision must never
// propose a different row or patch for deletion.

template <class Item>
struct DuplicateItem {
    Item item;
    // Numbered from 1; the members of one group follow one another.
    int group = 0;
    // Ticked for deletion.
    bool checked = false;
};

// The found copies in display order: groups one after the other, each starting with the
// item that is kept.
template <class Item>
class DuplicateItems : public std::vector<DuplicateItem<Item>> {
public:
    // The indexes of the ticked entries, ascending.
    std::vector<int> selectedItems() const {
        std::vector<int> indexes;
        for (size_t i = 0; i < this->size(); ++i)
            if ((*this)[i].checked)
                indexes.push_back(static_cast<int>(i));
        return indexes;
    }

    // Ticks every copy and leaves the first entry of each group unticked.
    void selectAllDuplicates() {
        int previousGroup = -1;
        for (auto& entry : *this) {
            entry.checked = entry.group == previousGroup;
            previousGroup = entry.group;
        }
    }

    void selectNone() {
        for (auto& entry : *this)
            entry.checked = false;
    }
};

template <class Item>
class Duplicates {
public:
    Duplicates() { m_buckets.max_load_factor(1.0f); }

    // Files the item under its first key, after the items added before it.
    void add(const Item& item) {
        const uint64_t key = item.hash1();
        auto [it, inserted] = m_buckets.try_emplace(key);
        if (inserted)
            m_order.push_back(key);
        it->second.push_back(item);
    }

    // The number of distinct first keys: one progress step each.
    int size() const { return static_cast<int>(m_order.size()); }
    bool empty() const { return m_order.empty(); }

    // Fills `out` with the groups of copies: within a group the items keep the order in which
    // they were added, the first unticked and the others ticked. Buckets are visited in the
    // order their first item was added, so groups appear in the order of their first member.
    // With a progress run: one step per bucket; a cancel stops after the current bucket and
    // `out` keeps the groups found so far.
    void calculate(DuplicateItems<Item>& out, ProgressDlg* progress) const {
        if (progress)
            progress->message("Calculating duplicates...");
        out.clear();
        out.reserve(256);
        int group = 0;
        for (uint64_t key : m_order) {
            if (progress && progress->wasCanceled())
                return;
            const std::vector<Item>& bucket = m_buckets.at(key);
            if (bucket.size() > 1)
                for (const auto& copies : equalRuns(bucket)) {
                    ++group;
                    for (size_t i = 0; i < copies.size(); ++i)
                        out.push_back({*copies[i], group, i > 0});
                }
            if (progress)
                progress->step({});
        }
    }

private:
    // The classes of really equal items of one bucket (equal second keys and `sameAs`), in the
    // order of their first members; only classes of two or more.
    static std::vector<std::vector<const Item*>> equalRuns(const std::vector<Item>& bucket) {
        std::vector<std::vector<const Item*>> classes;
        for (const Item& item : bucket) {
            auto match = std::find_if(classes.begin(), classes.end(), [&](const auto& members) {
                const Item& first = *members.front();
                return first.hash2() == item.hash2() && first.sameAs(item);
            });
            if (match == classes.end())
                classes.push_back({&item});
            else
                match->push_back(&item);
        }
        std::erase_if(classes, [](const auto& members) { return members.size() < 2; });
        return classes;
    }

    std::unordered_map<uint64_t, std::vector<Item>> m_buckets;
    // The first keys in the order they first came.
    std::vector<uint64_t> m_order;
};
