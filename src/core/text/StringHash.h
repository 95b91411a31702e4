#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace qv {

// Transparent hash for maps keyed by std::string, so that lookups by std::string_view or a
// literal build no temporary string.
struct string_view_hash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const noexcept {
        return std::hash<std::string_view>{}(text);
    }
};

// Transparent equality to go with string_view_hash.
using equal_to = std::equal_to<>;

} // namespace qv
