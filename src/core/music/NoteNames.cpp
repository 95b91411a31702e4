/*
 * Converts between note numbers, note names and keyboard keys. Two tables of 128 names are built
 * during static initialization; printing indexes the sharp one, while parsing searches both and
 * then tries four spellings that neither holds. Initializers of globals in other source files must
 * not depend on these tables, as they may run first.
 */
#include "core/music/NoteNames.h"

#include "core/text/StringUtils.h"

#include <charconv>
#include <string>

namespace {

using Row = std::array<const char*, 12>;
constexpr Row kSharps = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
constexpr Row kFlats = {"C", "Db", "D", "Eb", "E", "F", "Gb", "G", "Ab", "A", "Bb", "B"};

std::array<std::string, 128> MakeNames(const Row& row) {
    std::array<std::string, 128> names;
    // Note 0 is C-2, note 60 is C with 60 / 12 - 2 = 3, and note 127 is G8.
    for (int n = 0; n < 128; ++n)
        names[static_cast<std::size_t>(n)] =
            row[static_cast<std::size_t>(n % 12)] + std::to_string(n / 12 - 2);
    return names;
}

int Lookup(std::string_view name) {
    // Natural notes stand at the same index in both tables, so the search order does not affect
    // the result.
    for (const auto* table : {&NOTENAMES, &NOTENAMES2})
        for (std::size_t n = 0; n < table->size(); ++n)
            if ((*table)[n] == name)
                return static_cast<int>(n);
    return -1;
}

// Cb and B# cross the octave boundary (Cb4 is B3, B#3 is C4); Fb and E# stay in their octave.
int LookupEnharmonic(std::string_view name) {
    struct Spelling {
        std::string_view prefix;
        const char* pitch;
        int octaveShift;
    };
    static constexpr Spelling kSpellings[] = {
        {"Cb", "B", -1}, {"B#", "C", 1}, {"Fb", "E", 0}, {"E#", "F", 0}};
    for (const Spelling& s : kSpellings) {
        if (name.substr(0, 2) != s.prefix)
            continue;
        const std::string_view octaveText = name.substr(2);
        int octave = 0;
        const auto [end, ec] =
            std::from_chars(octaveText.data(), octaveText.data() + octaveText.size(), octave);
        // The whole rest must be a number, so "Cb4x" is refused. An accepted octave may still lie
        // outside the tables: "B#8" becomes "C9", which Lookup does not find.
        if (ec != std::errc() || end != octaveText.data() + octaveText.size() || octave < -9 ||
            octave > 99)
            return -1;
        // "Cb4" turns into "B3", note 71.
        return Lookup(s.pitch + std::to_string(octave + s.octaveShift));
    }
    return -1;
}

} // namespace

const std::array<std::string, 128> NOTENAMES = MakeNames(kSharps);
const std::array<std::string, 128> NOTENAMES2 = MakeNames(kFlats);

std::string PrintNote(int note) {
    return note >= 0 && note < 128 ? NOTENAMES[static_cast<std::size_t>(note)] : std::string();
}

std::string DumpNote(int note) {
    if (note < 0 || note >= 128)
        return "### " + std::to_string(note);
    return PrintNote(note) + " (" + std::to_string(note) + ")";
}

int ParseNote(std::string_view text) {
    std::string name(text);
    std::erase_if(name, qv::detail::IsSpace);
    // Only the first letter is raised, because a flat sign must stay a lower-case b: "db3" becomes
    // "Db3", but "DB3" is not found.
    if (!name.empty() && name[0] >= 'a' && name[0] <= 'z')
        name[0] = static_cast<char>(name[0] - 'a' + 'A');
    const int note = Lookup(name);
    return note >= 0 ? note : LookupEnharmonic(name);
}

// Each string lists its keys in semitone order, so the position is the offset from the base note.
// Z is 36 and / is 52; Q carries on at 53, which puts T on 60.
int KeyToNote(int key) {
    static constexpr std::string_view kLower = "ZSXDCVGBHNJM,L.;/";
    static constexpr std::string_view kUpper = "Q2W3E4RT6Y7UI9O0P-[]";
    // Checked before the narrowing cast, which could otherwise turn a larger code such as 346 into
    // 'Z'.
    if (key <= 0 || key > 127)
        return -1;
    const char c = static_cast<char>(key);
    if (const std::size_t i = kLower.find(c); i != std::string_view::npos)
        return 36 + static_cast<int>(i);
    if (const std::size_t i = kUpper.find(c); i != std::string_view::npos)
        return 53 + static_cast<int>(i);
    return -1;
}
