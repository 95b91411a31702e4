/*
 * Reads attributes as text, characters or numbers, searches a subtree and links children to their
 * parents. The typed readers share one lookup, find, whose null result tells an absent attribute
 * from an empty one. Numbers are gathered in 32-bit unsigned arithmetic, where overflow wraps
 * instead of being undefined, and become signed only at the end.
 */
#include "core/xml/XmlElement.h"

#include "core/text/StringUtils.h"

#include <cstdint>

namespace {

// True for an empty text as well, which FoldDecimal then turns into 0.
bool AllDigits(std::string_view s) {
    for (char c : s)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// Expects digits only, so callers check with AllDigits first. Too large a number wraps modulo
// 2^32: "4294967297" gives 1.
std::uint32_t FoldDecimal(std::string_view digits) {
    std::uint32_t value = 0;
    for (char c : digits)
        value = value * 10u + static_cast<std::uint32_t>(c - '0');
    return value;
}

std::uint32_t HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return static_cast<std::uint32_t>(c - '0');
    if (c >= 'a' && c <= 'f')
        return static_cast<std::uint32_t>(c - 'a' + 10);
    if (c >= 'A' && c <= 'F')
        return static_cast<std::uint32_t>(c - 'A' + 10);
    return 0;
}

} // namespace

XmlElement::XmlElement(std::string_view text) {
    fromString(text);
}

XmlElement::~XmlElement() = default;

void XmlElement::reset() {
    m_tag.clear();
    m_attributes.clear();
    m_children.clear();
}

// The pointer leads into the map and holds only until that attribute is removed, for instance by
// reset.
const std::string* XmlElement::find(std::string_view name) const {
    auto it = m_attributes.find(name);
    return it == m_attributes.end() ? nullptr : &it->second;
}

std::string XmlElement::attribute(std::string_view name) const {
    const std::string* stored = find(name);
    return stored == nullptr ? std::string() : *stored;
}

char XmlElement::charAttribute(std::string_view name) const {
    const std::string* stored = find(name);
    return stored == nullptr || stored->empty() ? '\0' : stored->front();
}

int XmlElement::intAttribute(std::string_view name) const {
    const std::string* stored = find(name);
    return stored == nullptr ? 0 : ParseSignedInt(*stored);
}

int XmlElement::ParseSignedInt(std::string_view text) {
    const bool negative = !text.empty() && text.front() == '-';
    if (negative)
        text.remove_prefix(1);
    if (!AllDigits(text))
        return 0;
    const std::uint32_t value = FoldDecimal(text);
    // Negating while still unsigned lets "-2147483648" through without signed overflow, and "-5"
    // becomes -5. A lone "-" leaves no digits and gives 0.
    return static_cast<int>(negative ? 0u - value : value);
}

int XmlElement::intAutoAttribute(std::string_view name) const {
    const std::string* stored = find(name);
    if (stored == nullptr)
        return 0;
    std::string_view text = *stored;
    if (text.size() >= 2 && text.substr(0, 2) == "0x") {
        // Bytes that are not hexadecimal digits still take up a place: "0x1g" gives 1 * 16 + 0 =
        // 16.
        std::uint32_t value = 0;
        for (char c : text.substr(2))
            value = value * 16u + HexDigit(c);
        return static_cast<int>(value);
    }
    return AllDigits(text) ? static_cast<int>(FoldDecimal(text)) : 0;
}

const XmlElement* XmlElement::findElement(std::string_view tag, std::string_view name,
                                          std::string_view value) const {
    const std::string* stored = find(name);
    if (qv::l_iequals(m_tag, tag) &&
        qv::l_iequals(stored == nullptr ? std::string_view() : *stored, value))
        return this;
    for (const auto& child : m_children)
        if (const XmlElement* found = child->findElement(tag, name, value))
            return found;
    return nullptr;
}

// The child must not be null. The returned pointer stays valid when m_children grows, because only
// the owning pointers move and not the elements.
XmlElement* XmlElement::appendChild(std::unique_ptr<XmlElement> child) {
    child->m_parent = this;
    m_children.push_back(std::move(child));
    return m_children.back().get();
}

// Untagged children arise when XmlDocument adds a text without an element or a file it could not
// read. They print as nothing, so print uses this count to decide whether there is a child block.
int XmlElement::nonEmptyChildren() const {
    int count = 0;
    for (const auto& child : m_children)
        if (!child->m_tag.empty())
            ++count;
    return count;
}
