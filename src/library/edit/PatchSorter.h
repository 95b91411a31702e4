#pragma once

#include "core/text/NaturalSorter.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <numeric>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class Library;
class PatchDump;

// The order of patches by a column of the patch list. Empty patches (no messages) go after all
// others in both directions; otherwise patches compare by the column: names, comments and the texts
// of other columns in natural order (digit runs by value, letters folded; an empty text after the
// others), categories and value columns as integers. A patch missing from the prepared keys
// counts as 0 or the empty text. Sorts with it are stable.
class PatchSorter {
public:
    // descending: 0 ascending, non-zero descending.
    PatchSorter(int descending, int column, const Library* library);

    // Prepares the keys of the group's patches for a column other than the name, category and
    // comment columns: the group's `itemValue` for a value column, else its `itemText`. A
    // library that is not a group prepares none.
    void InitMap(const Library* library, int column);

    // True when a goes before b.
    bool operator()(const PatchDump& a, const PatchDump& b) const;

    // Stable-sorts a range of patch pointers (raw or owning); each patch's key is read once.
    template <class It>
    void sort(It first, It last) const;

    std::unordered_map<const PatchDump*, int> value_map;
    std::unordered_map<const PatchDump*, std::string> string_map;

private:
    struct Key {
        bool empty = false;
        int number = 0;
        std::string text;
    };
    enum class Kind { Name, Category, Comment, Value, Text };

    Key keyOf(const PatchDump& patch) const;
    bool before(const Key& a, const Key& b) const;

    bool m_descending;
    Kind m_kind;
    NaturalSorter m_natural;
};

template <class It>
void PatchSorter::sort(It first, It last) const {
    const auto count = static_cast<size_t>(std::distance(first, last));
    std::vector<Key> keys;
    keys.reserve(count);
    for (It it = first; it != last; ++it)
        keys.push_back(keyOf(**it));
    std::vector<size_t> order(count);
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return before(keys[a], keys[b]); });
    std::vector<typename std::iterator_traits<It>::value_type> sorted;
    sorted.reserve(count);
    for (size_t index : order)
        sorted.push_back(std::move(*(first + static_cast<std::ptrdiff_t>(index))));
    std::move(sorted.begin(), sorted.end(), first);
}
