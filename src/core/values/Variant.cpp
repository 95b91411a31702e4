/*
 * Turns a tagged value into text, tests it for emptiness and passes it through an Archive, each
 * time choosing the branch by the index of an alternative. toArchive writes that index ahead of
 * the value, and fromArchive reads it first to learn which type follows. The two switches must
 * therefore cover the same alternatives with the same types, or the reads that come after would
 * start at the wrong place.
 */
#include "core/values/Variant.h"

#include "core/text/Format.h"
#include "core/values/Archive.h"

#include <cmath>

namespace {

template <typename T>
T Read(Archive& ar) {
    // Value-initialized, so an int that the archive does not fill comes back as 0 and not as an
    // indeterminate value.
    T value{};
    ar >> value;
    return value;
}

} // namespace

std::string CurrencyToString(Currency amount) {
    // Infinity and NaN have no cents, and the cast to long long below would be undefined for them.
    if (!std::isfinite(amount.get()))
        return qv::sprintf("%g", amount.get());
    const double magnitude = std::fabs(amount.get());
    double whole = std::floor(magnitude);
    long long cents = static_cast<long long>((magnitude - whole) * 100 + 0.5);
    // Rounding can reach a full unit: 1.999 gives whole 1 and cents 100, which must carry to
    // "2.00" or it would print as "1.100".
    if (cents >= 100) {
        whole += 1;
        cents = 0;
    }
    return qv::sprintf("%s%.0f.%02d", amount.get() < 0 ? "-" : "", whole, static_cast<int>(cents));
}

std::string Variant::toString() const {
    switch (index()) {
    case Int:
        return qv::sprintf("%d", std::get<int>(*this));
    case String:
        return std::get<std::string>(*this);
    case DateTimeValue:
        return std::get<DateTime>(*this).toString();
    case DateValue:
        return std::get<Date>(*this).toString();
    case CurrencyValue:
        return CurrencyToString(std::get<Currency>(*this));
    case Bytes:
        return std::get<Buffer>(*this).toString(32);
    case Ints:
        return "ints";
    case Strings:
        return "strings";
    case Pointer:
        return qv::sprintf("%p", std::get<void*>(*this));
    default:
        return {};
    }
}

bool Variant::isEmpty() const {
    switch (index()) {
    case Empty:
        return true;
    case String:
        return std::get<std::string>(*this).empty();
    case DateTimeValue:
        return std::get<DateTime>(*this).isEmpty();
    case DateValue:
        return std::get<Date>(*this).isEmpty();
    case Bytes:
        return std::get<Buffer>(*this).empty();
    case Ints:
        return std::get<qv::vector<int>>(*this).empty();
    case Strings:
        return std::get<qv::vector<std::string>>(*this).empty();
    // A zero int, a zero amount and a null pointer still count as values.
    default:
        return false;
    }
}

void Variant::toArchive(Archive& ar) const {
    ar << static_cast<int>(index());
    switch (index()) {
    case Int:
        ar << std::get<int>(*this);
        break;
    case String:
        ar << std::get<std::string>(*this);
        break;
    case DateTimeValue:
        ar << std::get<DateTime>(*this);
        break;
    case DateValue:
        ar << std::get<Date>(*this);
        break;
    case CurrencyValue:
        ar << std::get<Currency>(*this);
        break;
    case Bytes:
        ar << std::get<Buffer>(*this);
        break;
    default:
        break;
    }
}

void Variant::fromArchive(Archive& ar) {
    // Starts as Empty, so if the read stores nothing the default branch keeps the current value.
    int stored = 0;
    ar >> stored;
    switch (stored) {
    case Int:
        *this = Read<int>(ar);
        break;
    case String:
        *this = ar.readString();
        break;
    case DateTimeValue:
        *this = Read<DateTime>(ar);
        break;
    case DateValue:
        *this = Read<Date>(ar);
        break;
    case CurrencyValue:
        *this = Read<Currency>(ar);
        break;
    case Bytes:
        *this = Read<Buffer>(ar);
        break;
    default:
        break;
    }
}
