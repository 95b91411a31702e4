/*
 * Converts between a decimal amount held as a double and whole hundredths held as an int.
 */
#include "core/values/Currency.h"

#include <climits>
#include <cmath>

int CurrencyToHundredths(Currency amount) {
    const double hundredths = std::round(amount.get() * 100.0);
    if (std::isnan(hundredths))
        return 0;
    // Casting an out-of-range double to int is undefined, so the clamps come first.
    if (hundredths >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (hundredths <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(hundredths);
}

Currency CurrencyFromHundredths(int hundredths) {
    return Currency(hundredths / 100.0);
}
