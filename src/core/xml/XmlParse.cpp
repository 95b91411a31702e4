/*
 * Parses XML text into a tree in a single forward scan. fromString clears the element and hands it
 * to XmlParser, which cuts the text at '<' and '>' and passes each tag, with the text in front of
 * it, to onTag. Start tags fill an element through setTagAndAttributes and parseAttributes;
 * closing tags store the text through parseData and step back to the parent. Most faults are only
 * recorded and the scan goes on, but an unterminated tag or too deep nesting ends it.
 */
#include "core/xml/XmlElement.h"

#include "core/text/StringUtils.h"
#include "core/text/TextConv.h"

#include <string>

namespace {

using qv::detail::IsSpace;

// A reference that starts with '&' must end with ';' after its name; "R&D" and a bare '&'
// are faults of the source (the text is still kept as written).
bool HasUnterminatedEntity(std::string_view text) {
    for (std::size_t amp = text.find('&'); amp != std::string_view::npos;
         amp = text.find('&', amp + 1)) {
        std::size_t end = amp + 1;
        while (end < text.size() && text[end] != ';' && text[end] != '&' && !IsSpace(text[end]))
            ++end;
        // "&lt;" passes, while "&;" has no name, "R&D" runs to the end of the text and in "&a&b;"
        // the first reference is cut off by the second.
        if (end == amp + 1 || end == text.size() || text[end] != ';')
            return true;
    }
    return false;
}

// Values are decoded once, here, in one pass (see Unwebify): "&amp;lt;" reads "&lt;", and
// every later read gives the same text.
std::string Decode(std::string_view raw) {
    std::string text(raw);
    Unwebify(text);
    return text;
}

// One pass over the text; the current element is the one most recently opened and not closed.
class XmlParser {
public:
    explicit XmlParser(XmlElement& root) : m_root(root), m_current(&root) {}

    bool run(std::string_view text, std::string* error) {
        std::size_t resume = 0;
        while (true) {
            const std::size_t open = text.find('<', resume);
            if (open == std::string_view::npos)
                break;
            // Quotes are not looked at here, so a '>' inside an attribute value has to be written
            // as "&gt;".
            const std::size_t close = text.find('>', open + 1);
            if (close == std::string_view::npos) {
                fail("unterminated tag", open);
                break;
            }
            const std::string_view tag = text.substr(open + 1, close - open - 1);
            if (!onTag(tag, text.substr(resume, open - resume), open))
                break;
            resume = close + 1;
        }
        // Runs however the loop ended. After an early stop the elements still open count as a
        // fault too, but the fault recorded first is the one kept.
        finish();
        // Also written on success, when it replaces the caller's string with an empty one.
        if (error != nullptr)
            *error = m_error;
        return m_error.empty();
    }

private:
    // Only a closing tag uses data, so text in front of a child is dropped: "<a>x<b/>y</a>" leaves
    // "y" as the text of a.
    bool onTag(std::string_view tag, std::string_view data, std::size_t at) {
        if (tag.empty() || tag.front() == '!' || tag.front() == '?')
            return true;
        if (tag.front() == '/') {
            onClosingTag(tag.substr(1), data, at);
            return true;
        }
        // A leading '/' was handled above, so a tag ending in '/' has at least one more byte and
        // is not empty after the cut.
        const bool selfClosing = tag.back() == '/';
        if (selfClosing)
            tag.remove_suffix(1);
        // Comes before the attributes are parsed, so that a bad entity in a value is reported as
        // such and not as malformed attributes.
        check(!HasUnterminatedEntity(tag), "unterminated entity", at);
        // An empty root tag means that no start tag has named the root yet. This is why fromString
        // must reset first: with an old tag left in place, the first start tag would become a
        // child.
        if (m_root.m_tag.empty()) {
            check(m_root.setTagAndAttributes(tag), "malformed attributes", at);
            m_rootOpen = !m_root.m_tag.empty() && !selfClosing;
            return true;
        }
        // m_depth counts the open elements below the root, so with 256 of them open the next child
        // is refused, even a self-closing one.
        if (m_depth >= XmlElement::kMaxDepth) {
            fail("elements nested too deeply", at);
            return false;
        }
        auto child = std::make_unique<XmlElement>();
        check(child->setTagAndAttributes(tag), "malformed attributes", at);
        // The link is set by hand because appendChild is private to XmlElement and its friend
        // XmlDocument.
        child->m_parent = m_current;
        m_current->m_children.push_back(std::move(child));
        if (!selfClosing) {
            m_current = m_current->m_children.back().get();
            ++m_depth;
        }
        return true;
    }

    // Each closing tag closes the current element, whatever its name; a wrong name is only
    // reported, so the tree is the same as from a reader that does not look at names.
    void onClosingTag(std::string_view name, std::string_view data, std::size_t at) {
        // Must come before m_current moves up, since the text belongs to the element being closed.
        check(m_current->parseData(data), "unterminated entity", at);
        while (!name.empty() && IsSpace(name.back()))
            name.remove_suffix(1);
        // Names are not compared once the root is closed; a mismatch recorded here would hide the
        // report of a surplus closing tag below.
        if (m_current != &m_root || m_rootOpen)
            check(name == m_current->m_tag, "closing tag does not match its start tag", at);
        // Compared with the root itself and not with a null parent, because the parsed element may
        // be part of a larger tree and have a parent of its own.
        if (m_current != &m_root) {
            m_current = m_current->m_parent;
            --m_depth;
        } else if (m_rootOpen) {
            m_rootOpen = false;
        } else {
            fail("closing tag without a start tag", at);
        }
    }

    void finish() {
        if (m_root.m_tag.empty())
            fail("no element", 0);
        else if (m_current != &m_root || m_rootOpen)
            fail("element <" + m_current->m_tag + "> is not closed");
    }

    void check(bool ok, const char* what, std::size_t at) {
        if (!ok)
            fail(what, at);
    }
    void fail(const char* what, std::size_t at) {
        fail(std::string(what) + " at byte " + std::to_string(at));
    }
    void fail(std::string what) {
        // Later faults are often consequences of the first, so only the first is kept.
        if (m_error.empty())
            m_error = std::move(what);
    }

    XmlElement& m_root;
    XmlElement* m_current;
    int m_depth = 0;
    // m_current stays on the root after the root is closed; this flag tells the two states apart.
    bool m_rootOpen = false;
    std::string m_error;
};

} // namespace

bool XmlElement::fromString(std::string_view text, std::string* error) {
    reset();
    return XmlParser(*this).run(text, error);
}

bool XmlElement::setTagAndAttributes(std::string_view tagText) {
    std::size_t space = 0;
    while (space < tagText.size() && !IsSpace(tagText[space]))
        ++space;
    m_tag.assign(tagText.substr(0, space));
    // Leaves the attributes as they are, so an element used before has to be reset first.
    if (space == tagText.size())
        return true;
    return parseAttributes(tagText.substr(space + 1));
}

bool XmlElement::parseAttributes(std::string_view text) {
    m_attributes.clear();
    bool ok = true;
    std::size_t i = 0;
    while (true) {
        while (i < text.size() && IsSpace(text[i]))
            ++i;
        if (i == text.size())
            return ok;
        const std::size_t equals = text.find('=', i);
        if (equals == std::string_view::npos || equals + 1 == text.size())
            return false;
        // The search may run past other bytes: in a=b c="1" the attribute a gets the value "1",
        // and the bytes skipped on the way make the result false.
        const std::size_t quote = text.find_first_of("\"'", equals + 1);
        if (quote == std::string_view::npos || quote + 1 == text.size())
            return false;
        // Bytes between '=' and the quote are skipped, but only white space belongs there.
        for (std::size_t k = equals + 1; k < quote; ++k)
            ok = IsSpace(text[k]) && ok;
        // Only the same quote character ends the value, so "it's" can stand between double quotes.
        const std::size_t end = text.find(text[quote], quote + 1);
        if (end == std::string_view::npos)
            return false;
        const std::string_view raw = text.substr(quote + 1, end - quote - 1);
        // A fault here does not stop the loop, and ok stays false once it has been cleared.
        ok = !HasUnterminatedEntity(raw) && ok;
        m_attributes.try_emplace(std::string(text.substr(i, equals - i)), Decode(raw));
        i = end + 1;
    }
}

bool XmlElement::parseData(std::string_view text) {
    std::size_t start = 0;
    while (start < text.size() && IsSpace(text[start]))
        ++start;
    // Mere indentation in front of a closing tag is not stored as a text.
    if (start == text.size())
        return true;
    text.remove_prefix(start);
    if (m_attributes.find(std::string_view(".")) == m_attributes.end())
        m_attributes.emplace(".", Decode(text));
    // Tests the text as written, since decoding may leave a bare '&' that was correctly escaped in
    // the source.
    return !HasUnterminatedEntity(text);
}
