#pragma once

#include "core/text/StringUtils.h"

#include <string>

// Natural comparison of two zero-terminated texts: digit runs compare by value (of any length),
// a digit sorts before any other character, other bytes compare as signed 8-bit values.
// Negative, 0 or positive.
int strcmp_ansi_natural(const char* a, const char* b);

// Natural order of user-visible names (case-folded, digit runs by value, empty names last in
// either order). ASCII names are folded byte by byte as they are compared; other names are
// folded whole for each comparison. Nothing is cached or locked; safe on any thread.
class NaturalSorter {
public:
    explicit NaturalSorter(int order = qv::less) : m_order(order) {}
    bool compare(const std::string& a, const std::string& b) const;
    bool compare(const std::wstring& a, const std::wstring& b) const;

private:
    bool fromResult(int c) const { return m_order == qv::less ? c < 0 : c > 0; }
    int m_order;
};

namespace qv::detail {
// Ascending natural order, as a predicate for std::sort.
struct nat_sorter {
    bool operator()(const std::string& a, const std::string& b) const {
        return sorter.compare(a, b);
    }
    NaturalSorter sorter{qv::less};
};
} // namespace qv::detail
