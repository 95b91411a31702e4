/*
 * Splits a semicolon-separated text into nine numbers, one piece at a time, with positions not
 * reached left at 0. For example, "8;;12" gives 8, 0, 12 and then six zeros.
 */
#include "editor/controls/ctrls/DrawbarValues.h"

#include <climits>
#include <cstddef>

namespace {

int PieceValue(std::string_view piece) {
    if (piece.empty())
        return 0;
    long long value = 0;
    for (char c : piece) {
        if (c < '0' || c > '9')
            return 0;
        // value is at most INT_MAX before this step, so the product plus a digit fits a long long.
        value = value * 10 + (c - '0');
        if (value > INT_MAX)
            value = INT_MAX; // stays capped: every further digit only makes it larger
    }
    return int(value);
}

} // namespace

std::array<int, 9> ParseDrawbarValues(std::string_view text) {
    std::array<int, 9> values{};
    size_t start = 0;
    for (size_t i = 0; i < values.size() && start <= text.size(); ++i) {
        const size_t end = text.find(';', start);
        const std::string_view piece = text.substr(
            start, end == std::string_view::npos ? std::string_view::npos : end - start);
        values[i] = PieceValue(piece);
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    return values;
}
