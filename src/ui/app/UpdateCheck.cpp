#include "ui/app/UpdateCheck.h"

#include "core/text/Format.h"
#include "core/xml/XmlDocument.h"

#include <algorithm>

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The next dot-separated component of the text, removed from it.
std::string_view NextComponent(std::string_view& text) {
    const size_t dot = text.find('.');
    const std::string_view part = text.substr(0, dot);
    text = dot == std::string_view::npos ? std::string_view() : text.substr(dot + 1);
    return part;
}

// -1, 0 or 1 as the digit runs compare by value, of any length and without overflow.
int CompareNumbers(std::string_view a, std::string_view b) {
    a.remove_prefix(std::min(a.find_first_not_of('0'), a.size()));
    b.remove_prefix(std::min(b.find_first_not_of('0'), b.size()));
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
}

// Compares one component: its leading digits by value, then the rest as text.
int CompareComponents(std::string_view a, std::string_view b) {
    const auto digits = [](std::string_view s) {
        return s.substr(0, size_t(std::find_if_not(s.begin(), s.end(), IsDigit) - s.begin()));
    };
    const std::string_view na = digits(a);
    const std::string_view nb = digits(b);
    if (const int numbers = CompareNumbers(na, nb); numbers != 0)
        return numbers;
    const int rest = a.substr(na.size()).compare(b.substr(nb.size()));
    return rest < 0 ? -1 : (rest == 0 ? 0 : 1);
}

} // namespace

std::string VersionRequestPath(std::string_view productCode) {
    return qv::sprintf("%s?app=%s", "/util/version.php", productCode);
}

bool IsNewerVersion(std::string_view own, std::string_view remote) {
    if (remote.empty() || !IsDigit(remote.front()))
        return false;
    while (!own.empty() || !remote.empty()) {
        std::string_view a = NextComponent(own);
        std::string_view b = NextComponent(remote);
        if (const int order = CompareComponents(a.empty() ? "0" : a, b.empty() ? "0" : b);
            order != 0)
            return order < 0;
    }
    return false;
}

std::optional<std::string> UpdateNotice(std::string_view reply, std::string_view own) {
    const std::string version = XmlReadString(reply, "version");
    if (!IsNewerVersion(own, version))
        return std::nullopt;
    // The server's text is only ever an argument of the format, never the format itself.
    return qv::sprintf("New version %s is available!", version);
}
