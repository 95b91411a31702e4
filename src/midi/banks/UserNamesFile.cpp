/*
 * Writes and reads the lists of names that users give to programs and table entries. Position is
 * the only link between a name and its program or entry, so both directions take care that no line
 * is lost or added.
 */
#include "midi/banks/UserNamesFile.h"

#include "core/files/AtomicWrite.h"
#include "core/files/Files.h"
#include "core/ini/IniFile.h"
#include "core/text/Format.h"

#include <algorithm>

namespace {

// Keeps a written line (its '=' and line feed included) within the reader's limit.
constexpr size_t kMaxNameLength = IniFile::kMaxLineLength - 2;

std::string LineSafe(std::string_view name) {
    std::string text(name.substr(0, kMaxNameLength));
    // One character replaces another, so the length limit still holds after the cut.
    std::replace(text.begin(), text.end(), '\n', ' ');
    std::replace(text.begin(), text.end(), '\r', ' ');
    return text;
}

// The text up to the start of its first line longer than the reader takes.
std::string_view CutAtLongLine(std::string_view text) {
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        // Only whole lines before the long one are kept.
        if (end - start > IniFile::kMaxLineLength)
            return text.substr(0, start);
        start = end + 1;
    }
    return text;
}

} // namespace

bool WriteUserNames(const std::string& path, std::string_view section,
                    const qv::vector<std::string>& names) {
    if (path.empty())
        return false;
    IniSection title{std::string(section), {}};
    std::string text = title.printTitle();
    for (size_t i = 0; i < names.size(); ++i) {
        // An empty name still takes a line to hold its position: "A", "" and "C" become "=A", "1="
        // and "=C".
        if (names[i].empty())
            text += qv::sprintf("%d=\n", static_cast<int>(i));
        else
            text.append("=").append(LineSafe(names[i])).append("\n");
    }
    return WriteFileAtomically(path, text);
}

qv::vector<std::string> ReadUserNames(const std::string& path, std::string_view section) {
    // No file is the normal state before the first store.
    if (path.empty() || !FileExists(path))
        return {};
    const std::string text = qv::file_to_string(path, FileLimit::Settings);
    IniFile file;
    // A text that is refused counts as no names, so the caller's present names stand.
    if (!file.addString(CutAtLongLine(text)))
        return {};
    const IniSection* names = file.section(section);
    return names ? names->items() : qv::vector<std::string>{};
}
