#pragma once

#include "core/xml/XmlElement.h"

#include <memory>
#include <string>
#include <string_view>

// Owner of an element tree that can join several XML texts under one root named "root".
// Failures are returned as false with a short description in `error`; the tree built so
// far stays.
class XmlDocument {
public:
    XmlDocument();
    ~XmlDocument();
    XmlDocument(const XmlDocument&) = delete;
    XmlDocument& operator=(const XmlDocument&) = delete;

    // The first text becomes the root; from the second on, a root not named "root" is put
    // under a new element "root", and each text's element is appended as its last child.
    // Returns false when the text is malformed (see XmlElement::fromString); it is added anyway.
    bool addString(std::string_view text, std::string* error = nullptr);
    // Reads the whole file and adds it with `addString`. A file that cannot be read (or a
    // directory) is added as an element with an empty tag, and false is returned.
    bool addFile(const std::string& path, std::string* error = nullptr);
    // Replaces the root by "root" with the tree of an indented text outline: "[name]" lines
    // open a node whose children follow until a "}" line, other lines are leaf nodes, "{"
    // lines are skipped; each node is <node name="...">. Returns false and leaves the document
    // unchanged when the file cannot be read; returns false after reading when the outline
    // nests deeper than XmlElement::kMaxDepth (the nodes read until then stay).
    bool fromTextFile(const std::string& path, std::string* error = nullptr);

    std::unique_ptr<XmlElement> m_root;

private:
    static std::unique_ptr<XmlElement> MakeOutlineNode(std::string_view line);
    static bool LoadOutline(std::string_view outline, XmlElement& root, std::string* error);
};

// The decoded attribute `name` of the root element of an XML text; empty when absent or when
// the text holds no element.
std::string XmlReadString(std::string_view xml, std::string_view name);
// The same read as a signed decimal number; 0 when absent or not a number.
int XmlReadInt(std::string_view xml, std::string_view name);
