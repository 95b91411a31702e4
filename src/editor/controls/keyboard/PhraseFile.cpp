#include "editor/controls/keyboard/PhraseFile.h"

#include "core/app/CoreApp.h"
#include "core/app/ProgramArgs.h"
#include "core/text/Format.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace {

// U+00C0..U+00FF and U+0100..U+017F: the plain letter each stands for; '_' for the two signs
// among them. The ligatures and Thorn are spelled in Spell.
constexpr std::string_view kLatin1 =
    "AAAAAAACEEEEIIIIDNOOOOO_OUUUUYTsaaaaaaaceeeeiiiidnooooo_ouuuuyty";
constexpr std::string_view kLatinA =
    "AaAaAaCcCcCcCcDdDdEeEeEeEeEeGgGgGgGgHhHhIiIiIiIiIiJjJjKkkLlLlLlLlLl"
    "NnNnNnnNnOoOoOoOoRrRrRrSsSsSsSsTtTtTtUuUuUuUuUuUuWwYyYZzZzZzs";

// The Greek letters in the order of the small letters U+03B1..U+03C9 (final sigma included),
// spelled as capitals; the capitals U+0391..U+03A9 sit at the same places (U+03A2 is unassigned).
constexpr std::array<std::string_view, 25> kGreek = {"A", "V", "G", "D", "E",  "Z",  "I", "Th", "I",
                                                     "K", "L", "M", "N", "X",  "O",  "P", "R",  "S",
                                                     "S", "T", "Y", "F", "Ch", "Ps", "O"};

// Russian capitals U+0410..U+042F; small letters U+0430..U+044F the same in lower case.
constexpr std::array<std::string_view, 32> kCyrillic = {
    "A", "B", "V", "G", "D", "E",  "Zh", "Z",  "I",  "Y",    "K", "L", "M", "N", "O",  "P",
    "R", "S", "T", "U", "F", "Kh", "Ts", "Ch", "Sh", "Shch", "",  "Y", "",  "E", "Yu", "Ya"};

std::string Lowered(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return out;
}

// The spelling of a code point above 0x7F; nothing when it has none.
std::optional<std::string> Spell(uint32_t cp) {
    switch (cp) {
    case 0xC6:
        return "AE";
    case 0xE6:
        return "ae";
    case 0xDF:
        return "ss";
    case 0xDE:
        return "Th";
    case 0xFE:
        return "th";
    case 0x132:
        return "IJ";
    case 0x133:
        return "ij";
    case 0x152:
        return "OE";
    case 0x153:
        return "oe";
    case 0x401:
        return "Yo";
    case 0x451:
        return "yo";
    default:
        break;
    }
    if (cp >= 0xC0 && cp < 0x100 && kLatin1[cp - 0xC0] != '_')
        return std::string(1, kLatin1[cp - 0xC0]);
    if (cp >= 0x100 && cp < 0x180)
        return std::string(1, kLatinA[cp - 0x100]);
    if (cp >= 0x391 && cp <= 0x3A9 && cp != 0x3A2)
        return std::string(kGreek[cp - 0x391]);
    if (cp >= 0x3B1 && cp <= 0x3C9)
        return Lowered(kGreek[cp - 0x3B1]);
    if (cp >= 0x410 && cp < 0x430)
        return std::string(kCyrillic[cp - 0x410]);
    if (cp >= 0x430 && cp < 0x450)
        return Lowered(kCyrillic[cp - 0x430]);
    return std::nullopt;
}

// The code point of the UTF-8 sequence at text[pos] and its length; nothing for a malformed one.
std::optional<std::pair<uint32_t, size_t>> Decode(std::string_view text, size_t pos) {
    const auto lead = uint8_t(text[pos]);
    size_t length = 0;
    uint32_t cp = 0;
    if (lead >= 0xC2 && lead < 0xE0) {
        length = 2;
        cp = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead < 0xF0) {
        length = 3;
        cp = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead < 0xF5) {
        length = 4;
        cp = lead & 0x07u;
    } else {
        return std::nullopt;
    }
    if (pos + length > text.size())
        return std::nullopt;
    for (size_t i = 1; i < length; ++i) {
        const auto next = uint8_t(text[pos + i]);
        if ((next & 0xC0) != 0x80)
            return std::nullopt;
        cp = cp << 6 | (next & 0x3Fu);
    }
    return std::pair{cp, length};
}

} // namespace

std::string TransliterateToLatin(std::string_view text) {
    std::string out;
    size_t pos = 0;
    while (pos < text.size()) {
        const auto c = uint8_t(text[pos]);
        if (c < 0x80) {
            out += c < 0x20 || c == 0x7F || c == '/' || c == '\\' ? '_' : char(c);
            ++pos;
            continue;
        }
        const auto decoded = Decode(text, pos);
        if (!decoded) {
            out += '_';
            ++pos;
            continue;
        }
        const std::optional<std::string> spelling = Spell(decoded->first);
        out += spelling ? *spelling : std::string("_");
        pos += decoded->second;
    }
    return out;
}

std::string PhraseFilePath() {
    CoreApp* app = CoreApp::instance();
    if (app == nullptr)
        return {};
    return qv::sprintf("%s/%s.mid", app->configFolder(), TransliterateToLatin(AppTitle()));
}
