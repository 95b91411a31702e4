/*
 * Compares two typed cell values for the column sort, where false in both directions means that
 * neither row has to move.
 */
#include "ui_dialogs/lists/TableSort.h"

#include <cmath>
#include <tuple>

namespace {

auto DayKey(const Date& d) {
    // Tuples compare from left to right, so the year decides first: 31 December 2023 comes before
    // 1 January 2024.
    return std::make_tuple(d.year, d.month, d.day);
}

auto TimeKey(const DateTime& d) {
    return std::make_tuple(d.year, d.month, d.day, d.hour, d.minute, d.second);
}

} // namespace

bool variant_less_than(const Variant& x, const Variant& y) {
    // Besides leaving mixed kinds unordered, this check lets the std::get calls below use x's kind
    // for y without throwing.
    if (x.index() != y.index())
        return false;
    switch (x.index()) {
    case Variant::Int:
        return std::get<int>(x) < std::get<int>(y);
    case Variant::CurrencyValue: {
        const double a = std::get<Currency>(x).get(), b = std::get<Currency>(y).get();
        return !std::isnan(a) && !std::isnan(b) && a < b;
    }
    case Variant::Bytes:
        return std::get<Buffer>(x).size() < std::get<Buffer>(y).size();
    case Variant::Ints:
        return std::get<qv::vector<int>>(x).size() < std::get<qv::vector<int>>(y).size();
    case Variant::Strings:
        return std::get<qv::vector<std::string>>(x).size() <
               std::get<qv::vector<std::string>>(y).size();
    case Variant::Pointer:
        // Compared as integers because the built-in < on pointers to unrelated objects has no
        // specified result.
        return reinterpret_cast<uintptr_t>(std::get<void*>(x)) <
               reinterpret_cast<uintptr_t>(std::get<void*>(y));
    case Variant::DateValue:
        return DayKey(std::get<Date>(x)) < DayKey(std::get<Date>(y));
    case Variant::DateTimeValue:
        return TimeKey(std::get<DateTime>(x)) < TimeKey(std::get<DateTime>(y));
    // Strings and empty values end here; TableSorter compares the cells' texts for those kinds
    // instead.
    default:
        return false;
    }
}
