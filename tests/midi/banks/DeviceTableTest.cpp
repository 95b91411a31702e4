/*
 * Tests the value tables a device builds from definition text, from parsing single entries to
 * looking them up by value or by name. Parse feeds section text straight to the parser, while the
 * DeviceTables tests go through a device, which creates each table on first use and then returns
 * the same one. Entries turns either result into plain records that can be compared and printed.
 */
#include "midi/banks/DeviceTable.h"

#include "BankTestDevice.h"
#include "core/ini/IniFile.h"
#include "core/music/NoteNames.h"

#include <gtest/gtest.h>

namespace {

using kvtest::BankTestDevice;

struct Entry {
    int value;
    std::string name, group;
    bool operator==(const Entry&) const = default;
};

// Lets a failed comparison print readable entries; it sits in the namespace of Entry so that the
// test library finds it by argument lookup.
std::ostream& operator<<(std::ostream& out, const Entry& e) {
    return out << "(" << e.value << ", " << e.group << "|" << e.name << ")";
}

std::vector<Entry> Entries(const qv::vector<TableData>& table) {
    std::vector<Entry> out;
    for (const TableData& d : table)
        out.push_back({d.value, d.name, d.group});
    return out;
}

std::vector<Entry> Parse(const std::string& text, int mode) {
    IniFile ini;
    ini.addString("[T]\n" + text);
    return Entries(TableData::parseInts(ini.section("T"), mode));
}

// Mode 1 reads one number and mode 2 a pair worth first * 128 + second, so 1,5 is 133, the same as
// the four hex digits 0085. An entry without a number part takes its position as value, whereas an
// unreadable number gives 0. Without Hex=1, 7F is read up to its first non-digit and gives 7. The
// last bar separates group from name, and further commas belong to the name.
TEST(TableParsing, ReadsNumberPartsByMode) {
    struct Case {
        const char* text;
        int mode;
        std::vector<Entry> entries;
    };
    const Case cases[] = {
        {"Hex=1\n=10,Ten\n=7F,Max\n", 1, {{16, "Ten", ""}, {127, "Max", ""}}},
        {"=10,Ten\n=7F,Max\n", 1, {{10, "Ten", ""}, {7, "Max", ""}}},
        {"Hex=0\n=-3,Minus\n=x,Bad\n", 1, {{-3, "Minus", ""}, {0, "Bad", ""}}},
        {"=1,5,Bank A\n", 2, {{133, "Bank A", ""}}},
        {"=0085,Bank A\n", 2, {{133, "Bank A", ""}}},
        {"=00zz,Bad Hex\n", 2, {{0, "Bad Hex", ""}}},
        {"=GM|General\n=x\n", 2, {{0, "General", "GM"}, {1, "x", ""}}},
        {"=Plain\n=A|B|C\n", 1, {{0, "Plain", ""}, {1, "C", "A|B"}}},
        {"=300,2,Wide\n", 2, {{(300 & 0xFF) * 128 + 2, "Wide", ""}}},
        {"Hex=1\n=3F,01,Page|Two\n", 2, {{0x3F * 128 + 1, "Two", "Page"}}},
        {"=9,Nine,Extra\n", 1, {{9, "Nine,Extra", ""}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Parse(c.text, c.mode), c.entries) << c.text;
    EXPECT_TRUE(TableData::parseInts(nullptr, 1).empty());
}

// Stricter than the entry numbers above: one stray character, even a leading space or plus sign,
// makes the whole text 0, and so does a number too large for an int. A result of 0 therefore does
// not tell a real zero from bad input.
TEST(TableParsing, WholeNumbersAreDigitsOnly) {
    struct Case {
        const char* text;
        int value;
    };
    const Case cases[] = {{"12", 12}, {"-7", -7}, {"", 0},     {"-", 0},          {"12x", 0},
                          {" 1", 0},  {"+1", 0},  {"0x10", 0}, {"99999999999", 0}};
    for (const Case& c : cases)
        EXPECT_EQ(IniWholeNumber(c.text), c.value) << c.text;
}

TEST(TableData, FullPathNameJoinsGroupAndName) {
    EXPECT_EQ(TableData(1, "Hall", "Reverb").fullPathName(), "Reverb|Hall");
    EXPECT_EQ(TableData(1, "Hall", "").fullPathName(), "Hall");
}

// A name containing a bar is itself the table: its pieces become the entries, valued by position
// from 0. An empty name also counts as inline, with no entries.
TEST(DeviceTables, InlineTablesListTheirNamesPieces) {
    BankTestDevice device;
    const DeviceTable& table = *device.createTable("Off|On");
    EXPECT_TRUE(table.isInline());
    EXPECT_EQ(table.valueSize(), 1);
    EXPECT_EQ(Entries(table), (std::vector<Entry>{{0, "Off", ""}, {1, "On", ""}}));
    EXPECT_TRUE(device.createTable("")->empty());
    EXPECT_TRUE(device.createTable("")->isInline());
}

// The same entry 1,5,X reads as 1 with Size=1 and as 1 * 128 + 5 = 133 with Size=2. A negative or
// absent Size counts as 1.
TEST(DeviceTables, SizeSelectsTheModeAndIsAtLeastOne) {
    BankTestDevice device("[ONE]\nSize=1\n=1,5,X\n[TWO]\nSize=2\n=1,5,X\n[NEG]\nSize=-4\n=1\n"
                          "[NONE]\n=1,5,X\n");
    EXPECT_EQ(device.createTable("ONE")->front().value, 1);
    EXPECT_EQ(device.createTable("TWO")->front().value, 133);
    EXPECT_EQ(device.createTable("TWO")->valueSize(), 2);
    EXPECT_EQ(device.createTable("NEG")->valueSize(), 1);
    EXPECT_EQ(device.createTable("NONE")->front().value, 1);
}

// getTable only finds tables that createTable has already made. A missing section still yields a
// table, an empty one, not null.
TEST(DeviceTables, AreMadeOnceAndFoundByName) {
    BankTestDevice device("[T]\n=a\n");
    EXPECT_EQ(device.getTable("T"), nullptr);
    DeviceTable* table = device.createTable("T");
    EXPECT_EQ(device.createTable("T"), table);
    EXPECT_EQ(device.getTable("T"), table);
    EXPECT_TRUE(device.createTable("MISSING")->empty());
}

// Lookups create the table when needed. Value 5 appears twice and prints the first name; indexOf
// returns a position, not a value, and is case-sensitive.
TEST(DeviceTables, LookUpNamesAndValues) {
    BankTestDevice device("[T]\n=5,Five\n=7,Seven\n=5,Also Five\n");
    EXPECT_EQ(device.printData(5, "T"), "Five");
    EXPECT_EQ(device.printData(6, "T"), "");
    EXPECT_EQ(device.getPrintedData("Seven", "T"), 7);
    EXPECT_EQ(device.getPrintedData("Eight", "T"), -1);
    EXPECT_EQ(device.getPrintedData("Five", "MISSING"), -1);
    EXPECT_EQ(device.createTable("T")->indexOf("Also Five"), 2);
    EXPECT_EQ(device.createTable("T")->indexOf("five"), -1);
}

// The device is given no text of its own, so NOTES comes from definitions shared between devices.
// Note 60 is C3 here, which puts note 0 in octave -2.
TEST(DeviceTables, SharedDefinitionsComeFirstAndNameEveryNote) {
    BankTestDevice device;
    const DeviceTable& notes = *device.createTable("NOTES");
    ASSERT_EQ(notes.size(), 128u);
    for (int n = 0; n < 128; ++n) {
        EXPECT_EQ(notes[static_cast<size_t>(n)].value, n);
        EXPECT_EQ(notes[static_cast<size_t>(n)].name, PrintNote(n)) << n;
    }
    EXPECT_EQ(notes[60].name, "C3");
    EXPECT_EQ(device.printData(61, "NOTES"), "C#3");
}

} // namespace
