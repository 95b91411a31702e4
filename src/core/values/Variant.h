#pragma once

#include "core/text/StringUtils.h"
#include "core/values/Buffer.h"
#include "core/values/Currency.h"
#include "core/values/DateTime.h"

#include <string>
#include <variant>

class Archive;

// The alternatives of a Variant. Their order is stored in files: never reorder them.
using VariantBase = std::variant<std::monostate, int, std::string, DateTime, Date, Currency, Buffer,
                                 qv::vector<int>, qv::vector<std::string>, void*>;

// A tagged value: the value of a list cell or tree node and the data of a command. The pointer
// alternative is attached by the owner of the cell; it is neither owned nor followed.
class Variant : public VariantBase {
public:
    enum Index {
        Empty,
        Int,
        String,
        DateTimeValue,
        DateValue,
        CurrencyValue,
        Bytes,
        Ints,
        Strings,
        Pointer
    };

    using VariantBase::VariantBase;
    using VariantBase::operator=;
    Variant() = default;

    // The text form; lists print as "ints" and "strings".
    std::string toString() const;
    // No value, an empty text, date, buffer or list; never for an int, amount or pointer.
    bool isEmpty() const;
    // The index as an int, then the value for indexes 1 to 6 (nothing for the others).
    void toArchive(Archive& ar) const;
    // Reads what toArchive wrote. An index without a stored value (0 and 7 to 9, or an unknown
    // one) reads nothing more and leaves the variant as it was.
    void fromArchive(Archive& ar);
};

// "-12.34": the magnitude rounded to hundredths, no thousands separators.
std::string CurrencyToString(Currency amount);
