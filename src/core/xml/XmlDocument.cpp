/*
 * Builds element trees from XML texts, from XML files and from bracketed outlines. XML goes
 * through addString, which parses each text into an element of its own and then joins it to the
 * tree; addFile only reads the file first. Outlines go through fromTextFile, where LoadOutline
 * takes pieces from OutlineLines and hangs the nodes of MakeOutlineNode under a fresh root. The
 * two free functions parse the text into a temporary document on every call.
 */
#include "core/xml/XmlDocument.h"

#include "core/files/QvFile.h"
#include "core/text/StringUtils.h"

#include <algorithm>
#include <optional>

namespace {

void SetError(std::string* error, std::string text) {
    if (error != nullptr)
        *error = std::move(text);
}

// Lines are taken in pieces of at most 1023 bytes, so a longer line reads as several lines.
class OutlineLines {
public:
    // Keeps only a view, so the text must outlive this object and the pieces it hands out.
    explicit OutlineLines(std::string_view text) : m_text(text) {}
    bool next(std::string_view& line) {
        if (m_pos >= m_text.size())
            return false;
        std::size_t end = m_text.find('\n', m_pos);
        end = end == std::string_view::npos ? m_text.size() : end + 1;
        // A line of 2000 bytes comes out as pieces of 1023 and 977 bytes, and the caller judges
        // each piece by its own first character.
        end = std::min(end, m_pos + kMaxPiece);
        line = m_text.substr(m_pos, end - m_pos);
        m_pos = end;
        return true;
    }

private:
    static constexpr std::size_t kMaxPiece = 1023;
    std::string_view m_text;
    std::size_t m_pos = 0;
};

// The whole file, or nothing (with the reason in error) when it does not open or cannot be read
// whole within the bound of settings files.
std::optional<std::string> ReadWholeFile(const std::string& path, std::string* error) {
    std::string reason;
    std::optional<std::string> text = qv::read_file(path, FileLimit::Settings, &reason);
    if (!text)
        SetError(error, "cannot read " + path + (reason.empty() ? "" : ": " + reason));
    return text;
}

} // namespace

XmlDocument::XmlDocument() = default;
XmlDocument::~XmlDocument() = default;

// Adding <a/>, <b/> and <c/> gives first the root a, then "root" holding a and b, then "root"
// holding a, b and c. A first text whose own tag is "root" is not wrapped and takes the later ones
// beside its own children.
bool XmlDocument::addString(std::string_view text, std::string* error) {
    auto element = std::make_unique<XmlElement>();
    const bool ok = element->fromString(text, error);
    if (!m_root) {
        m_root = std::move(element);
        return ok;
    }
    if (m_root->m_tag != "root") {
        auto root = std::make_unique<XmlElement>();
        root->m_tag = "root";
        root->appendChild(std::move(m_root));
        m_root = std::move(root);
    }
    m_root->appendChild(std::move(element));
    return ok;
}

bool XmlDocument::addFile(const std::string& path, std::string* error) {
    const std::optional<std::string> text = ReadWholeFile(path, error);
    if (!text) {
        // The empty text yields an untagged element that holds the file's place. No error pointer
        // is passed, so the reason given by the failed read is not overwritten.
        addString({});
        return false;
    }
    return addString(*text, error);
}

bool XmlDocument::fromTextFile(const std::string& path, std::string* error) {
    const std::optional<std::string> text = ReadWholeFile(path, error);
    if (!text)
        return false;
    // Built aside and moved into m_root only after loading, so the old tree survives a failed
    // read, while an outline that is too deep still replaces it with the nodes read so far.
    auto root = std::make_unique<XmlElement>();
    root->m_tag = "root";
    const bool ok = LoadOutline(*text, *root, error);
    m_root = std::move(root);
    return ok;
}

bool XmlDocument::LoadOutline(std::string_view outline, XmlElement& root, std::string* error) {
    OutlineLines lines(outline);
    // current is the open node that takes new children and depth counts the open nodes below root,
    // so depth is 0 exactly when current is root.
    XmlElement* current = &root;
    int depth = 0;
    std::string_view piece;
    while (lines.next(piece)) {
        std::string text(piece);
        const std::string_view line = vx<char>::trim(text);
        if (line.empty() || line.front() == '{')
            continue;
        if (line.front() == '}') {
            // With no node open, a "}" ends the outline: later lines are not read and the result
            // is still true. Stepping up from root would leave current null.
            if (current == &root)
                break;
            current = current->m_parent;
            --depth;
            continue;
        }
        XmlElement* node = current->appendChild(MakeOutlineNode(line));
        if (line.front() != '[')
            continue;
        // Checked after the node was appended: with 256 nodes open, one more "[" node is still
        // stored as a child, but it is never opened and loading stops.
        if (depth >= XmlElement::kMaxDepth) {
            SetError(error, "outline nested too deeply");
            return false;
        }
        current = node;
        ++depth;
    }
    return true;
}

// The name is stored as written: the outline is plain text, so "&", "<" and ">" in a name are
// not markup. Quotes become grave accents, as outline names have always been shown.
std::unique_ptr<XmlElement> XmlDocument::MakeOutlineNode(std::string_view line) {
    std::string name(line);
    // Runs of brackets are stripped at both ends only: "[[a]]" gives "a", "[a] b" gives "a] b" and
    // "[]" gives an empty name.
    if (line.front() == '[') {
        const std::size_t first = name.find_first_not_of('[');
        name.erase(0, first == std::string::npos ? name.size() : first);
        const std::size_t last = name.find_last_not_of(']');
        name.erase(last == std::string::npos ? 0 : last + 1);
    }
    for (char& c : name)
        if (c == '"' || c == '\'')
            c = '`';
    auto node = std::make_unique<XmlElement>();
    node->m_tag = "node";
    node->m_attributes.emplace("name", std::move(name));
    return node;
}

std::string XmlReadString(std::string_view xml, std::string_view name) {
    XmlDocument document;
    // The result can be ignored because addString sets m_root even for malformed text; the
    // attribute is then looked up in whatever was parsed before the fault.
    document.addString(xml);
    return document.m_root->attribute(name);
}

int XmlReadInt(std::string_view xml, std::string_view name) {
    XmlDocument document;
    document.addString(xml);
    return document.m_root->intAttribute(name);
}
