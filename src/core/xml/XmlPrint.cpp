#include "core/xml/XmlElement.h"

#include "core/text/TextConv.h"

#include <algorithm>
#include <vector>

namespace {

constexpr std::string_view kText = ".";

// Our reader would take '&', '<' and '>' as markup and turns "%%" into "%". Quotes are not
// escaped because the reader keeps "&quot;" as written; the caller picks a quote character that
// the value does not hold.
constexpr XmlEscapes kOwnReader{.percent = true};

// A parsed value never holds both quote characters, since it ended at its own quote.
char QuoteFor(std::string_view value) {
    return value.find('"') != std::string_view::npos ? '\'' : '"';
}

} // namespace

std::string XmlElement::printAttributes() const {
    std::vector<const Attributes::value_type*> sorted;
    for (const auto& entry : m_attributes)
        if (entry.first != kText)
            sorted.push_back(&entry);
    std::sort(sorted.begin(), sorted.end(),
              [](const auto* a, const auto* b) { return a->first < b->first; });
    std::string out;
    for (const auto* entry : sorted) {
        if (!out.empty())
            out += "\t\t";
        const char quote = QuoteFor(entry->second);
        out += entry->first;
        out += '=';
        out += quote;
        AppendXmlEscaped(out, entry->second, kOwnReader);
        out += quote;
    }
    return out;
}

void XmlElement::printStartTag(std::string& out, std::string_view prefix) const {
    out += prefix;
    out += '<';
    out += m_tag;
    const std::string attributes = printAttributes();
    if (!attributes.empty()) {
        out += ' ';
        out += attributes;
    }
}

// The reader skips the leading white space of a text, so it is not printed either.
std::string_view XmlElement::printableText() const {
    const std::string* text = find(kText);
    if (text == nullptr)
        return {};
    std::string_view view = *text;
    while (!view.empty() && (view.front() == ' ' || (view.front() >= '\t' && view.front() <= '\r')))
        view.remove_prefix(1);
    return view;
}

// The text goes right before the closing tag: the reader keeps only the text after an
// element's last child, skips its leading white space and keeps its trailing white space.
std::string XmlElement::print(int level) const {
    if (m_tag.empty())
        return {};
    const std::string prefix(static_cast<std::size_t>(std::max(level, 0)), '\t');
    const std::string_view text = printableText();
    const bool hasChildren = nonEmptyChildren() > 0;
    std::string out;
    if (!hasChildren && text.empty()) {
        printStartTag(out, prefix);
        out += "/>\n";
        return out;
    }
    if (hasChildren)
        out += '\n';
    printStartTag(out, prefix);
    if (out.back() == '/')
        out += ' '; // a tag name ending in '/' must not read as self-closing
    out += '>';
    if (hasChildren) {
        out += '\n';
        for (const auto& child : m_children)
            out += child->print(level + 1);
        out += prefix;
    }
    AppendXmlEscaped(out, text, kOwnReader);
    out += "</";
    out += m_tag;
    out += ">\n";
    return out;
}
