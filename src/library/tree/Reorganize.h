#pragma once

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

namespace qv {

// Moves the range [first, last) so that it starts at p when p lies before it, or ends at p when
// p lies after it; with p inside [first, last] nothing moves. The order within the range and of
// everything else is kept. Answers where the range stands afterwards.
template <class It>
std::pair<It, It> slide(It first, It last, It p) {
    if (p < first)
        return {p, std::rotate(p, first, last)};
    if (last < p)
        return {std::rotate(first, last, p), p};
    return {first, last};
}

// Gathers the elements at the rows into one block at the drop row, in their earlier order; all
// other elements keep their order. Rows outside the container and repeated rows are ignored; a
// drop row outside the container means its end. Afterwards drop is the first row of the block.
template <class Container>
void reorganize(Container& items, int& drop, std::vector<int> rows) {
    const int size = static_cast<int>(std::size(items));
    std::erase_if(rows, [size](int row) { return row < 0 || row >= size; });
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    if (drop < 0 || drop > size)
        drop = size;
    const auto at = [&items](int row) { return std::begin(items) + row; };
    // Rows at or after the drop row go, in ascending order, to the places from the drop row on;
    // each leaves the rows after it where they were.
    int c = 0;
    for (int row : rows)
        if (row >= drop)
            slide(at(row), at(row + 1), at(drop + c++));
    // Rows before it go, in descending order, to just before the block; each leaves the rows
    // before it where they were.
    int k = 0;
    for (auto it = rows.rbegin(); it != rows.rend(); ++it)
        if (*it < drop)
            slide(at(*it), at(*it + 1), at(drop + k--));
    drop += k;
}

} // namespace qv
