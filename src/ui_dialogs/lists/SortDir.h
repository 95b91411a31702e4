#pragma once

namespace qv {
// The direction of a list's sort.
enum SortDir : int { Ascending = 0, Descending = 1 };
} // namespace qv
