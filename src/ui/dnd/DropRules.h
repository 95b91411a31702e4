#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

// How the extension of a dropped file is compared with the accepted ones.
enum class ExtensionCase {
    // Exactly as written (windows).
    Exact,
    // ASCII letters lower-cased when the extension is all ASCII (native controls).
    FoldAscii,
};

// True when the extension (the text after the last dot of the file name, without the dot) of
// at least one path is in the accepted set; false for an empty set or no paths.
bool AcceptsFileExtensions(const std::set<std::string>& accepted,
                           const std::vector<std::string>& paths, ExtensionCase compare);

// Dropped text on one line: every line feed becomes '|' (carriage returns stay).
std::string DroppedTextOnOneLine(std::string_view text);

// The local paths of a text/uri-list (RFC 2483: one URI a line, '#' lines are comments), in
// order. Only file URIs whose host is empty or "localhost" name a local file; the others are
// left out. nullopt when no local file remains, so that the drop is refused.
std::optional<std::vector<std::string>> LocalPathsOfUriList(std::string_view uriList);

} // namespace ui
