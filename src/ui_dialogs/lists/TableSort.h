#pragma once

#include "core/text/NaturalSorter.h"
#include "core/values/Variant.h"
#include "ui_dialogs/lists/SortDir.h"

#include <string>

// Typed values of one kind in order: numbers by value, dates and times in calendar order,
// buffers and lists by their size, pointers by address. Values of different kinds (and
// strings and empty values) are never ordered.
bool variant_less_than(const Variant& x, const Variant& y);

namespace TableCell_Private {
// The cell's case-folded text, computed once and kept in the cell.
template <class Cell>
const std::string& iansi_text(Cell& cell) {
    if (!cell.iansiText)
        cell.iansiText = to_iansi(cell.text);
    return *cell.iansiText;
}
} // namespace TableCell_Private

// Row a goes before row b in a sort by one column. Texts (cells without a typed value, chosen
// by a's cell) compare naturally and case-folded; typed values by kind; empty cells go last in
// both directions.
struct TableSorter {
    qv::SortDir dir;
    int column;

    template <class Row>
    bool operator()(Row& a, Row& b) const {
        auto& x = a[size_t(column)];
        auto& y = b[size_t(column)];
        const auto kind = x.value.index();
        if (kind == Variant::Empty || kind == Variant::String) {
            const std::string& ta = TableCell_Private::iansi_text(x);
            const std::string& tb = TableCell_Private::iansi_text(y);
            if (ta.empty())
                return false;
            if (tb.empty())
                return true;
            const int c = strcmp_ansi_natural(ta.c_str(), tb.c_str());
            return dir == qv::Ascending ? c < 0 : c > 0;
        }
        if (x.value.isEmpty())
            return false;
        if (y.value.isEmpty())
            return true;
        return dir == qv::Ascending ? variant_less_than(x.value, y.value)
                                    : variant_less_than(y.value, x.value);
    }
};

// The default order: by each row's recorded place.
struct SpotifySorter {
    template <class Row>
    bool operator()(const Row& a, const Row& b) const {
        return a.order < b.order;
    }
};
