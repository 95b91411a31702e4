/*
 * Holds the window-independent rules for dropped data: matching file extensions, flattening text
 * and reading local paths out of a URI list. The list is cut into lines, each URI is checked for
 * scheme and host, and its path is then decoded. A URI that fails any step is skipped without
 * spoiling the others.
 */
#include "ui/dnd/DropRules.h"

#include "core/files/Files.h"

#include <algorithm>
#include <cctype>

namespace ui {
namespace {

bool IsAscii(const std::string& text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The path with its %XX escapes decoded; nullopt for a broken escape or an escaped NUL.
std::optional<std::string> PercentDecoded(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // Both digits must be present: for "%4" the size is 2, so 0 + 2 >= 2 refuses it.
        if (i + 2 >= text.size())
            return std::nullopt;
        const int high = HexValue(text[i + 1]), low = HexValue(text[i + 2]);
        if (high < 0 || low < 0 || (high == 0 && low == 0))
            return std::nullopt;
        out += static_cast<char>(high * 16 + low);
        // Skips the two digits; the loop's own step passes the percent sign.
        i += 2;
    }
    return out;
}

// The local path a file URI names; nullopt for any other URI.
std::optional<std::string> LocalPathOfUri(std::string_view uri) {
    constexpr std::string_view scheme = "file://";
    if (uri.size() < scheme.size() ||
        !std::equal(scheme.begin(), scheme.end(), uri.begin(), [](char a, char b) {
            return a == std::tolower(static_cast<unsigned char>(b));
        }))
        return std::nullopt;
    uri.remove_prefix(scheme.size());
    const size_t slash = uri.find('/');
    if (slash == std::string_view::npos)
        return std::nullopt;
    const std::string_view host = uri.substr(0, slash);
    if (!host.empty() && host != "localhost")
        return std::nullopt;
    std::optional<std::string> path = PercentDecoded(uri.substr(slash));
    // A bare "/" is the root directory and is not taken as a dropped file.
    if (path && path->size() == 1)
        return std::nullopt;
    return path;
}

} // namespace

bool AcceptsFileExtensions(const std::set<std::string>& accepted,
                           const std::vector<std::string>& paths, ExtensionCase compare) {
    for (const std::string& path : paths) {
        std::string extension = GetFileExtension(path);
        // Only the path's extension is folded, so the accepted set must itself be lower-case to
        // match here.
        if (compare == ExtensionCase::FoldAscii && IsAscii(extension))
            std::transform(extension.begin(), extension.end(), extension.begin(), [](char c) {
                return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            });
        if (accepted.count(extension) != 0)
            return true;
    }
    return false;
}

std::string DroppedTextOnOneLine(std::string_view text) {
    std::string line(text);
    std::replace(line.begin(), line.end(), '\n', '|');
    return line;
}

std::optional<std::vector<std::string>> LocalPathsOfUriList(std::string_view uriList) {
    std::vector<std::string> paths;
    while (!uriList.empty()) {
        const size_t end = uriList.find('\n');
        std::string_view line = uriList.substr(0, end);
        // Without a line feed the rest is the last line. The test is needed because npos + 1 wraps
        // to 0, which would remove nothing and loop forever.
        uriList.remove_prefix(end == std::string_view::npos ? uriList.size() : end + 1);
        // Lines of a URI list normally end in CR LF.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty() || line.front() == '#')
            continue;
        if (std::optional<std::string> path = LocalPathOfUri(line))
            paths.push_back(std::move(*path));
    }
    if (paths.empty())
        return std::nullopt;
    return paths;
}

} // namespace ui
