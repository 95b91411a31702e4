#pragma once

#include <absl/container/inlined_vector.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>

// One element of a small XML subset: tag, attributes, the text after its last child, and
// the owned child elements. Parsing never throws: malformed input keeps whatever was built
// before the fault, and `fromString` returns false with a short description of the first fault.
// Attribute values and the text are decoded once, when parsed ("%%", "&amp;", "&gt;", "&lt;",
// in one pass), so every read gives the same text.
class XmlElement {
public:
    using Children = absl::InlinedVector<std::unique_ptr<XmlElement>, 16>;

    // Elements nested deeper than this below the parsed element stop the parse.
    static constexpr int kMaxDepth = 256;

    XmlElement() = default;
    // Parses the text with `fromString`; call `fromString` itself to learn about faults.
    explicit XmlElement(std::string_view text);
    ~XmlElement();
    XmlElement(const XmlElement&) = delete;
    XmlElement& operator=(const XmlElement&) = delete;

    // Resets the element and parses the text into it and its descendants. The first start tag
    // names this element; each later start tag opens a child of the element most recently
    // opened and not yet closed. Returns false (and describes the first fault in `error`) on an
    // unterminated tag, a malformed attribute, an unterminated entity, nesting deeper than
    // kMaxDepth (the parse stops there), a closing tag whose name differs from its element's,
    // elements left open at the end, a surplus closing tag, or a text without any element.
    // Apart from the depth bound the tree is the same either way: closing tags close the
    // current element whatever their name, and the tree built so far stays.
    bool fromString(std::string_view text, std::string* error = nullptr);
    // Clears the tag and the attributes and deletes the children; the parent link stays.
    void reset();
    // The tag is the start-tag text up to its first white space; what follows that one byte
    // goes to `parseAttributes`. Returns false when the attributes are malformed.
    bool setTagAndAttributes(std::string_view tagText);
    // Replaces all attributes by name='value' or name="value" pairs; a repeated name keeps its
    // first value. Stops at a name without '=', a missing or unclosed quote, and returns false
    // then; also returns false when other bytes than white space stand between '=' and the
    // quote (they are skipped) or a value holds an unterminated entity (kept as written).
    bool parseAttributes(std::string_view text);
    // Keeps the text (leading white space skipped) under the attribute name "." unless the
    // element already has a text. Returns false when it holds an unterminated entity.
    bool parseData(std::string_view text);

    // The decoded value; empty when absent.
    std::string attribute(std::string_view name) const;
    // The first byte of the value; 0 when absent or empty.
    char charAttribute(std::string_view name) const;
    // An optional '-' and decimal digits, 32-bit wrap-around; 0 when absent or not a number.
    int intAttribute(std::string_view name) const;
    // "0x" and hexadecimal digits (other bytes count as 0), or unsigned decimal digits;
    // 0 when absent or not a number.
    int intAutoAttribute(std::string_view name) const;
    // When the attribute exists, stores it read as by `intAttribute` and returns true;
    // otherwise leaves the value as it was and returns false.
    template <class T = int>
    bool intAttribute_if(std::string_view name, T& value) const {
        static_assert(std::is_integral_v<T>);
        const std::string* stored = find(name);
        if (stored == nullptr)
            return false;
        value = static_cast<T>(ParseSignedInt(*stored));
        return true;
    }

    // Pre-order depth-first search from this element for the first element whose tag and whose
    // attribute `name` equal the given texts, ignoring ASCII letter case (an absent attribute
    // reads as empty). Null when there is none.
    const XmlElement* findElement(std::string_view tag, std::string_view name,
                                  std::string_view value) const;

    // Indented XML of the element and its subtree, escaped so that `fromString` reads back the
    // same tree; an element with an empty tag prints as an empty text.
    std::string print(int level) const;
    std::string toString() const { return print(0); }
    // The attributes other than the text, name="value", joined by two tabs, sorted by name.
    std::string printAttributes() const;
    // The number of children that have a tag.
    int nonEmptyChildren() const;

    std::string m_tag;
    Children m_children;
    XmlElement* m_parent = nullptr;

private:
    friend class XmlDocument;

    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const noexcept {
            return std::hash<std::string_view>{}(s);
        }
    };
    using Attributes = std::unordered_map<std::string, std::string, NameHash, std::equal_to<>>;

    const std::string* find(std::string_view name) const;
    XmlElement* appendChild(std::unique_ptr<XmlElement> child);
    void printStartTag(std::string& out, std::string_view prefix) const;
    std::string_view printableText() const;
    static int ParseSignedInt(std::string_view text);

    Attributes m_attributes;
};
