/*
 * Tables of inputs drive LaunchInfo and CommonInfo, with a fresh object for each row, and compare
 * the text or key code left behind with a literal. No state passes between rows, so one can be
 * added or dropped alone.
 */
#include "editor/controls/params/CommonInfo.h"

#include <gtest/gtest.h>
#include <string>

namespace {

struct Section {
    const char* subsection;
    int data;
    const char* text;
};

// The low fourteen bits are split into two halves of seven, each taking a byte: 129 is 1 and 1,
// thus 0x0101 or 257. Higher bits are dropped, so 0x4005 reads as 5. The format name is matched
// with its case.
TEST(LaunchInfoSection, WritesTheFourteenBitDataInTheNamedFormat) {
    const Section cases[] = {{"dec", 0, "0"},      {"hex", 0, "0000"},      {"dec", 129, "257"},
                             {"hex", 129, "0101"}, {"hex", 0x3FFF, "7F7F"}, {"hex", -1, "7F7F"},
                             {"dec", 0x4005, "5"}, {"", 129, ""},           {"Hex", 129, ""}};
    for (const Section& c : cases) {
        LaunchInfo launch;
        launch.subsection = c.subsection;
        launch.setSectionValue(c.data);
        EXPECT_EQ(launch.section_value, c.text) << c.subsection << " " << c.data;
    }
}

TEST(LaunchInfoSection, TellsWhetherTheTextChanged) {
    LaunchInfo launch;
    launch.subsection = "dec";
    EXPECT_TRUE(launch.setSectionValue(5));
    EXPECT_FALSE(launch.setSectionValue(5));
    EXPECT_TRUE(launch.setSectionValue(6));
    // An unknown format turns "6" into empty text, which counts as a change. After that 7 gives
    // empty text again, so nothing changes.
    launch.subsection = "other";
    EXPECT_TRUE(launch.setSectionValue(6));
    EXPECT_EQ(launch.section_value, "");
    EXPECT_FALSE(launch.setSectionValue(7));
}

struct Key {
    const char* text;
    int code;
};

// "F" adds the number after it to 0x0100002F, or nothing when none follows. Other text gives its
// first character as a signed char, so 0xE9 is -23.
TEST(CommonInfoKey, TurnsTheKeyTextIntoItsCode) {
    const Key cases[] = {{"", 0},
                         {"Q", 0x51},
                         {"q", 0x71},
                         {"a", 0x61},
                         {"F", 0x0100002F},
                         {"Fx", 0x0100002F},
                         {"F1", 0x01000030},
                         {"F5", 0x0100002F + 5},
                         {"F12", 0x0100002F + 12},
                         {"F-1", 0x0100002F - 1},
                         {"f1", 0x66},
                         {"\xE9", -23}};
    for (const Key& c : cases) {
        CommonInfo info;
        info.setKey(c.text);
        EXPECT_EQ(info.keyCode, c.code) << '"' << c.text << '"';
        EXPECT_EQ(info.key, c.text);
    }
}

} // namespace
