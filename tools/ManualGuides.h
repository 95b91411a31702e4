#pragma once

#include <span>

// The texts of the programs' short guides, which kv-make-manual typesets.
struct GuideBlock {
    enum Kind { Title, Heading, Text } kind;
    const char* text;
};

// KV Editor's guide, "VorelEdit.pdf".
std::span<const GuideBlock> EditorGuide();
// KV Librarian's guide, "VorelLib.pdf".
std::span<const GuideBlock> LibrarianGuide();
