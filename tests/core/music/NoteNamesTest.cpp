/*
 * Checks the conversions between MIDI note numbers and their names, in sharp and flat spelling,
 * and the map from computer keys to notes. Tables of cases feed the parameterised tests, so a
 * failing row is reported on its own. Text or keys that give no note are answered with -1.
 */
#include "core/music/NoteNames.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct NoteCase {
    int note;
    const char* sharp;
    const char* flat;
};

class NoteNames : public testing::TestWithParam<NoteCase> {};

TEST_P(NoteNames, NameEachNoteWithItsOctave) {
    const auto [note, sharp, flat] = GetParam();
    EXPECT_EQ(NOTENAMES[static_cast<std::size_t>(note)], sharp);
    EXPECT_EQ(NOTENAMES2[static_cast<std::size_t>(note)], flat);
    EXPECT_EQ(PrintNote(note), sharp);
    EXPECT_EQ(ParseNote(sharp), note);
    EXPECT_EQ(ParseNote(flat), note);
}

// The number is (octave + 2) * 12 plus the semitones above C: C#3 is 5 * 12 + 1 = 61, and G8 is 10
// * 12 + 7 = 127.
INSTANTIATE_TEST_SUITE_P(Cases, NoteNames,
                         testing::Values(NoteCase{0, "C-2", "C-2"}, NoteCase{1, "C#-2", "Db-2"},
                                         NoteCase{23, "B-1", "B-1"}, NoteCase{24, "C0", "C0"},
                                         NoteCase{60, "C3", "C3"}, NoteCase{61, "C#3", "Db3"},
                                         NoteCase{70, "A#3", "Bb3"}, NoteCase{127, "G8", "G8"}));

TEST(PrintNote, GivesEmptyTextOutsideTheMidiRange) {
    EXPECT_EQ(PrintNote(128), "");
    EXPECT_EQ(PrintNote(-1), "");
}

TEST(DumpNote, GivesNameAndNumberOrMarksABadNumber) {
    EXPECT_EQ(DumpNote(60), "C3 (60)");
    EXPECT_EQ(DumpNote(128), "### 128");
    EXPECT_EQ(DumpNote(-1), "### -1");
}

struct ParseCase {
    const char* text;
    int note;
};

class ParseNoteText : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseNoteText, FindsTheNoteNumber) {
    EXPECT_EQ(ParseNote(GetParam().text), GetParam().note) << GetParam().text;
}

// An accidental may cross the octave line: Cb4 is one below C4 (72), so 71, while Cb-2 would fall
// below 0. White space is skipped even inside a name. The flat sign has to be a small b, so DB3
// fails.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseNoteText,
    testing::Values(ParseCase{" c#3 ", 61}, ParseCase{"\tC\n#3\r", 61}, ParseCase{"Db3", 61},
                    ParseCase{"Cb4", 71}, ParseCase{"B#3", 72}, ParseCase{"Fb4", 76},
                    ParseCase{"E#4", 77}, ParseCase{"cb4", 71}, ParseCase{"Cb-2", -1},
                    ParseCase{"B#8", -1}, ParseCase{"Cb", -1}, ParseCase{"Cbx", -1},
                    ParseCase{"H3", -1}, ParseCase{"C#", -1}, ParseCase{"", -1},
                    ParseCase{"G9", -1}, ParseCase{"c3", 60}, ParseCase{"DB3", -1}));

struct KeyCase {
    char key;
    int note;
};

class KeyToNoteMap : public testing::TestWithParam<KeyCase> {};

TEST_P(KeyToNoteMap, PlaysTheKeyboardRows) {
    EXPECT_EQ(KeyToNote(GetParam().key), GetParam().note) << GetParam().key;
}

// The upper row goes on where the lower one ends: slash is 52 and Q is 53.
INSTANTIATE_TEST_SUITE_P(Cases, KeyToNoteMap,
                         testing::Values(KeyCase{'Z', 36}, KeyCase{'S', 37}, KeyCase{',', 48},
                                         KeyCase{'/', 52}, KeyCase{'Q', 53}, KeyCase{'2', 54},
                                         KeyCase{'P', 69}, KeyCase{'-', 70}, KeyCase{']', 72},
                                         KeyCase{'A', -1}, KeyCase{'1', -1}, KeyCase{'z', -1},
                                         KeyCase{'\0', -1}));

TEST(KeyToNoteMap, RejectsNonAsciiKeys) {
    // This code has the same low byte as Z, so a lookup that cut it to eight bits would return 36.
    EXPECT_EQ(KeyToNote(0x100 + 'Z'), -1);
    EXPECT_EQ(KeyToNote(-1), -1);
}

} // namespace
