#pragma once

#include <iterator>
#include <utility>
#include <vector>

namespace qv {

// A stable merge sort that asks goesBefore(x, y) only as "must x move ahead of y", so any answer,
// even one that is not a strict weak order (cells of mixed kinds), gives a permutation of the
// elements: equal and unordered elements keep their relative order.
template <class T, class Less>
void stable_sort_tolerant(std::vector<T>& items, Less goesBefore) {
    const size_t n = items.size();
    constexpr size_t run = 16;
    // Insertion sort of short runs: an element moves left only past elements it goes before.
    for (size_t start = 0; start < n; start += run) {
        const size_t end = std::min(n, start + run);
        for (size_t i = start + 1; i < end; ++i) {
            size_t j = i;
            while (j > start && goesBefore(items[i], items[j - 1]))
                --j;
            if (j != i) {
                T moving = std::move(items[i]);
                for (size_t k = i; k > j; --k)
                    items[k] = std::move(items[k - 1]);
                items[j] = std::move(moving);
            }
        }
    }
    std::vector<T> buffer;
    buffer.reserve(n);
    for (size_t width = run; width < n; width *= 2) {
        buffer.clear();
        for (size_t left = 0; left < n; left += 2 * width) {
            const size_t mid = std::min(n, left + width), end = std::min(n, left + 2 * width);
            size_t a = left, b = mid;
            // The right element goes first only when it must.
            while (a < mid && b < end)
                buffer.push_back(goesBefore(items[b], items[a]) ? std::move(items[b++])
                                                                : std::move(items[a++]));
            while (a < mid)
                buffer.push_back(std::move(items[a++]));
            while (b < end)
                buffer.push_back(std::move(items[b++]));
        }
        items.swap(buffer);
    }
}

} // namespace qv
