/*
 * Feeds INI texts to IniFile and checks the sections, items and problem reports that come out. A
 * section holds two separate things: a list of items, filled by lines that start with = or a
 * number, and named values, filled by the other keys. Lines are handled in order as they are read,
 * so an include copies only what its source holds at that moment. Limits on line length, on items
 * in a section and on items in one text keep hostile input from growing without end; what they
 * refuse is skipped and reported while reading goes on.
 */
#include "core/ini/IniFile.h"
#include "core/files/AtomicWrite.h"

#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using Items = std::vector<std::string>;

// Drops the result of addString, so tests about acceptance call addString themselves.
IniFile Read(std::string_view text) {
    IniFile ini;
    ini.addString(text);
    return ini;
}

Items ItemsOf(const IniFile& ini, std::string_view name) {
    const IniSection* section = ini.section(name);
    // The marker item keeps a missing section from passing as one with an empty list.
    return section != nullptr ? section->items() : Items{"<no section>"};
}

// count empty items and then the last one.
Items EmptyThen(size_t count, const std::string& last) {
    Items items(count);
    items.push_back(last);
    return items;
}

struct ItemCase {
    const char* what;
    std::string text;
    Items items;
};

// GoogleTest prints parameters with this operator, so a failing case shows its label.
std::ostream& operator<<(std::ostream& out, const ItemCase& c) {
    return out << c.what;
}

class IniItems : public testing::TestWithParam<ItemCase> {};

TEST_P(IniItems, BuildTheListByTheDialectsRules) {
    const IniFile ini = Read(GetParam().text);
    EXPECT_EQ(ItemsOf(ini, "S"), GetParam().items);
}

// A number only pads: 2=EP on an empty list adds two empty items and then EP at index 2, while
// 0=Piano after it finds the list already longer and goes to the end instead of replacing
// anything. A line of digits without = is both number and text, so 42 gives 42 empty items and
// then "42". 4294967296 is 2^32, which would turn into 0 if it were cut to 32 bits, and the item
// would wrongly be accepted.
INSTANTIATE_TEST_SUITE_P(
    Cases, IniItems,
    testing::Values(
        ItemCase{"numbered with a gap", "[S]\n0=Piano\n2=EP\n", {"Piano", "", "EP"}},
        ItemCase{"numbered out of order append", "[S]\n2=EP\n0=Piano\n", {"", "", "EP", "Piano"}},
        ItemCase{"unnumbered", "[S]\n=a\n=b", {"a", "b"}},
        ItemCase{"a bare = line is skipped", "[S]\n=a\n=\n=c\n", {"a", "c"}},
        ItemCase{"digits without =", "[S]\n42\n", EmptyThen(42, "42")},
        ItemCase{"carriage returns", "[S]\r\n=a\r\n\r\n=b\r\n", {"a", "b"}},
        ItemCase{"= inside a value", "[S]\n=a=b\n", {"a=b"}},
        ItemCase{"Total adds no items", "[S]\nTotal=128\n", {}},
        ItemCase{"negative Total", "[S]\nTotal=-5\n=a\n", {"a"}},
        ItemCase{"huge Total", "[S]\nTotal=99999999999999999999999\n=a\n", {"a"}},
        ItemCase{"include appends copies",
                 "[A]\n=x\n=y\n[S]\n=a\n_include=A\n=b\n",
                 {"a", "x", "y", "b"}},
        ItemCase{"include of a later section", "[S]\n_include=B\n=a\n[B]\n=x\n", {"a"}},
        ItemCase{"include of no section", "[S]\n_include=Nothing\n", {}},
        ItemCase{"include of itself", "[S]\n=a\n_include=S\n_include=S\n", {"a"}},
        ItemCase{"item number beyond the bound", "[S]\n=a\n4294967296=x\n99999=y\n", {"a"}}));

TEST(IniFile, FirstValueOfAKeyStays) {
    const IniFile ini = Read("[S]\nx=1\nx=2\n");
    EXPECT_EQ(ini.section("S")->stringValue("x"), "1");
    EXPECT_EQ(ini.section("S")->stringValue("y"), "");
}

TEST(IniFile, KeysAndNamesAreTakenAsTheyStand) {
    const IniFile ini = Read("[Open\n word\nkey = v \n[Closed] tail\nTotal=128\n_include=Open\n");
    // A header without a closing bracket takes the rest of its line as the name.
    ASSERT_NE(ini.section("Open"), nullptr);
    // A line without = is stored with the whole line as both key and value, and spaces are kept on
    // either side.
    EXPECT_EQ(ini.section("Open")->stringValue(" word"), " word");
    EXPECT_EQ(ini.section("Open")->stringValue("key "), " v ");
    ASSERT_NE(ini.section("Closed"), nullptr);
    EXPECT_EQ(ini.section("Closed")->stringValue("Total"), "128");
    EXPECT_EQ(ini.section("Closed")->stringValue("_include"), "") << "not stored";
}

TEST(IniFile, LinesBeforeTheFirstHeaderAndCommentsAreIgnored) {
    const IniFile ini = Read("x=1\n=a\n;[Hidden]\n[S]\n;=b\n=c\n");
    EXPECT_EQ(ini.m_sections.size(), 1u);
    EXPECT_EQ(ItemsOf(ini, "S"), Items{"c"});
}

TEST(IniFile, ALaterSectionOfTheSameNameReplacesTheFirstWhole) {
    IniFile ini;
    // Replacing drops items and values alike, whether the second section comes in the same text
    // or, as further down, in a later one.
    ASSERT_TRUE(ini.addString("[S]\nx=1\n=a\n[S]\ny=2\n"));
    EXPECT_EQ(ini.section("S")->stringValue("x"), "");
    EXPECT_EQ(ini.section("S")->stringValue("y"), "2");
    EXPECT_TRUE(ini.section("S")->items().empty());
    ASSERT_TRUE(ini.addString("[S]\n=b\n"));
    EXPECT_EQ(ini.section("S")->stringValue("y"), "");
    EXPECT_EQ(ItemsOf(ini, "S"), Items{"b"});
}

TEST(IniFile, GroupLinesTagTheSectionsAfterThemWithinOneText) {
    IniFile ini;
    ini.addString("[Before]\n.Patch Names\n[A]\n[B]\n.Other\n[C]\n");
    // The group line doesn't carry over to another text, so D is back in the empty group.
    ini.addString("[D]\n");
    Items names = ini.getSectionNames("Patch Names");
    // Sorted so that the test doesn't depend on the order in which sections are listed.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (Items{"A", "B"}));
    EXPECT_EQ(ini.getSectionNames("Other"), Items{"C"});
    names = ini.getSectionNames("");
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (Items{"Before", "D"}));
}

TEST(IniFile, EmptyTextIsRefused) {
    IniFile ini;
    EXPECT_FALSE(ini.addString(""));
    // A text with no section is still accepted; only one of zero length is refused.
    EXPECT_TRUE(ini.addString("\n"));
}

TEST(IniFile, HarmfulLinesAreSkippedAndReported) {
    // With the leading = the line is one character longer than the limit.
    const std::string longLine = "=" + std::string(IniFile::kMaxLineLength, 'x');
    const IniFile ini = Read("[S]\n=a\n" + longLine + "\n5000000000=z\n_include=S\n=b\n[T]\n=c\n");
    EXPECT_EQ(ItemsOf(ini, "S"), (Items{"a", "b"}));
    EXPECT_EQ(ItemsOf(ini, "T"), Items{"c"});
    ASSERT_EQ(ini.problems().size(), 3u);
    // Finding the prefix at position 0 shows that the report starts with it, and that lines are
    // counted from 1.
    EXPECT_EQ(ini.problems()[0].rfind("line 3: ", 0), 0u) << ini.problems()[0];
    EXPECT_NE(ini.problems()[1].find("5000000000"), std::string::npos) << ini.problems()[1];
    EXPECT_NE(ini.problems()[2].find("includes itself"), std::string::npos);
}

// B holds one item, C0 two, and each later section includes the one before it twice, so sizes
// double: C39 would reach 2^40 items from a text of a few lines.
TEST(IniFile, RepeatedIncludesStopAtTheItemBound) {
    std::string text = "[A]\n=x\n[B]\n_include=A\n";
    for (int i = 0; i < 40; ++i)
        text += "[C" + std::to_string(i) +
                "]\n_include=" + (i == 0 ? "B" : "C" + std::to_string(i - 1)) +
                "\n_include=" + (i == 0 ? "B" : "C" + std::to_string(i - 1)) + "\n";
    const IniFile ini = Read(text);
    size_t total = 0;
    for (const auto& [name, section] : ini.m_sections) {
        EXPECT_LE(section->items().size(), size_t(IniSection::kMaxItems)) << name;
        total += section->items().size();
    }
    EXPECT_LE(total, IniFile::kMaxItemsPerText);
    EXPECT_FALSE(ini.problems().empty());
}

// Each section alone stays within its own bound, as 65535=x pads to 65536 items, but forty of them
// would need 2,621,440. The budget for the whole text therefore has to stop them: S0 gets its full
// list, and S39 nothing.
TEST(IniFile, PaddingManySectionsStopsAtTheBudgetOfOneText) {
    std::string text;
    for (int i = 0; i < 40; ++i)
        text += "[S" + std::to_string(i) + "]\n65535=x\n";
    const IniFile ini = Read(text);
    size_t total = 0;
    for (const auto& [name, section] : ini.m_sections)
        total += section->items().size();
    EXPECT_LE(total, IniFile::kMaxItemsPerText);
    EXPECT_EQ(ini.section("S0")->intValue(65535), "x");
    EXPECT_EQ(ini.section("S39")->items().size(), 0u);
    EXPECT_FALSE(ini.problems().empty());
}

TEST(IniSection, LookupsOutsideTheListAreEmpty) {
    const IniFile ini = Read("[S]\n=a\n=b\n");
    EXPECT_EQ(ini.section("S")->intValue(1), "b");
    EXPECT_EQ(ini.section("S")->intValue(5), "");
    // A negative index has to be caught before it is used as an unsigned position.
    EXPECT_EQ(ini.section("S")->intValue(-1), "");
    EXPECT_EQ(ini.section("Missing"), nullptr);
}

TEST(IniSection, PrintedLinesReadBackIntoTheSameSection) {
    IniSection section("Page 1", "");
    section.addInt(0, "Grand 1");
    section.addInt(1, "Tine = 2");
    section.addValue("Total", "2");
    std::string text = section.printTitle();
    for (int i = 0; i < static_cast<int>(section.items().size()); ++i)
        text += section.printLine(i);
    // Items are printed without their numbers, so their order alone carries the position. Total is
    // a named value and is left out here; it prints only when asked for by name. "Tine = 2"
    // survives reading back because only the first = splits a line.
    EXPECT_EQ(text, "[Page 1]\n=Grand 1\n=Tine = 2\n");
    EXPECT_EQ(section.printLine(2), "");
    EXPECT_EQ(section.printLine("Total"), "Total=2\n");
    EXPECT_EQ(section.printLine("None"), "");
    const IniFile back = Read(text);
    EXPECT_EQ(ItemsOf(back, "Page 1"), section.items());
}

TEST(IniFile, ReadsFilesAndRefusesMissingOrEmptyOnes) {
    ScratchFolder folder;
    ASSERT_TRUE(WriteFileAtomically(folder / "bank.ini", "[0000]\n0=Grand\n1=Tine\n"));
    ASSERT_TRUE(WriteFileAtomically(folder / "empty.ini", ""));
    IniFile ini;
    EXPECT_TRUE(ini.addFile(folder / "bank.ini"));
    EXPECT_EQ(ItemsOf(ini, "0000"), (Items{"Grand", "Tine"}));
    // A file that exists but is empty fails just as a missing one does, matching addString with an
    // empty text.
    EXPECT_FALSE(ini.addFile(folder / "empty.ini"));
    EXPECT_FALSE(ini.addFile(folder / "missing.ini"));
}

} // namespace
