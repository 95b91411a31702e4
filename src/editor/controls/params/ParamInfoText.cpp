#include "editor/controls/params/ParamInfo.h"

#include "core/text/Format.h"
#include "core/text/StringUtils.h"
#include "core/text/TextConv.h"
#include "midi/banks/DeviceTable.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <system_error>

namespace {

int Decimals(int divide) {
    if (divide <= 10)
        return 1;
    if (divide <= 100)
        return 2;
    if (divide <= 1000)
        return 3;
    return 4;
}

// A whole number of any size that a double holds, without exponent.
std::string WholeText(double whole) {
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.0f", whole);
    return buffer;
}

// x with d decimals, rounded half up on its absolute value, the carry going into the integer.
std::string FixedText(double x, int d) {
    const double a = std::fabs(x);
    double whole = std::trunc(a);
    const double scale = std::pow(10.0, d);
    double fraction = std::trunc(scale * (a - whole) + 0.5);
    if (fraction >= scale) {
        whole += 1;
        fraction = 0;
    }
    std::string text = x < 0 ? "-" : "";
    text += WholeText(whole);
    text += '.';
    const std::string digits = WholeText(fraction);
    text.append(size_t(std::max(0, d - int(digits.size()))), '0');
    return text + digits;
}

bool AllDigits(const std::string& text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

} // namespace

std::string ParamInfo::displayValue(int value) const {
    if (value < min || value > max)
        return {};
    std::string text;
    if (hasItems()) {
        if (value < 0 || size_t(value) >= items->size())
            return {};
        text = (*items)[size_t(value)].name + metric;
    } else {
        // In 64 bits: a large value times multi overflows int.
        const int64_t m = multi == 0 ? 1 : multi;
        if (divide < 2) {
            int64_t n = 0;
            const bool fits = !__builtin_mul_overflow(int64_t(value) + offset, m, &n);
            const double wide = double(int64_t(value) + offset) * double(m);
            std::string number = (fits ? n >= 1 : wide >= 1) && offset < 0 ? "+" : "";
            text = std::move(number.append(fits ? std::to_string(n) : WholeText(wide)));
        } else {
            const double x = double(int64_t(value) + offset) / divide * double(m);
            std::string number = x > 0 && offset < 0 ? "+" : "";
            text = std::move(number.append(FixedText(x, Decimals(divide))));
        }
        if (!prefix.empty())
            text = prefix + " " + text;
        text += metric;
    }
    if (numbers > 0) {
        const std::string number = displayNumber(numbers, value);
        if (!number.empty())
            text = number + " " + text;
    }
    return text;
}

std::string ParamInfo::displayNumber(int width, int value) const {
    const std::string format = qv::sprintf("%%0%dd", width);
    if (!hasItems())
        return qv::sprintf(format, value);
    if (value < 0 || size_t(value) >= items->size())
        return {};
    return qv::sprintf(format, (*items)[size_t(value)].value);
}

int ParamInfo::parseText(const std::string& text, bool byNumber) const {
    if (hasItems()) {
        if (byNumber && AllDigits(text)) {
            // A number beyond the int names no entry: it is not wrapped onto one.
            int data = 0;
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), data);
            if (error != std::errc() || end != text.data() + text.size())
                return -1;
            const auto found =
                std::find_if(items->begin(), items->end(),
                             [data](const TableData& entry) { return entry.value == data; });
            return found == items->end() ? -1 : int(found - items->begin());
        }
        const std::string wanted = qv::l_istring_compact(text);
        if (wanted.empty())
            return -1;
        const auto found =
            std::find_if(items->begin(), items->end(), [&wanted](const TableData& entry) {
                return qv::l_istring_compact(entry.name).starts_with(wanted);
            });
        return found == items->end() ? -1 : int(found - items->begin());
    }
    const double x = StringToDouble(text, -1.0);
    if (x == -1.0 || !std::isfinite(x))
        return -1;
    // The display divides only by a divide of 2 or more, so only such a divide scales back.
    double t = multi == 0 ? x : x / multi;
    t *= divide < 2 ? 1 : divide;
    // A number the display shows exactly (0.29 of divide 100) is read as that value, not one
    // below it when its binary product falls just short (28.999999999999996); anything
    // really between two values still truncates toward zero.
    t += std::copysign(1e-9 * std::max(1.0, std::fabs(t)), t);
    t = std::trunc(t);
    const double value = t - offset;
    if (value < INT_MIN || value > INT_MAX)
        return -1;
    return int(value);
}
