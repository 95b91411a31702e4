#pragma once

#include <compare>

namespace qv {

// A value of T that does not mix with plain T or with strong types of other tags.
template <typename T, typename Tag>
class strong_type {
public:
    constexpr strong_type() = default;
    constexpr explicit strong_type(T value) : m_value(value) {}

    constexpr T get() const { return m_value; }

    friend constexpr auto operator<=>(const strong_type&, const strong_type&) = default;

private:
    T m_value{};
};

} // namespace qv

struct Currency_ {};
// An amount with two decimal places.
using Currency = qv::strong_type<double, Currency_>;

// The amount in whole hundredths as it is stored: rounded to the nearest hundredth (halves away
// from zero), so 0.29 stays 29 hundredths; amounts beyond the int range are clamped and a value
// that is not a number gives 0.
int CurrencyToHundredths(Currency amount);
Currency CurrencyFromHundredths(int hundredths);
