/*
 * Tests the menus for choosing a program, once arranged by bank and once by the category before
 * the colon in a program's name. Most tests fill a BankSet, load a BankMenu from it and compare
 * the menu written out as lines, without showing it. The last one goes through getPatch, where the
 * fake platform's user picks an item or dismisses the menu. The number after each equals sign is
 * the patch, which is the bank number times 256 plus the program.
 */
#include "editor/controls/menus/BankMenu.h"

#include "editor/controls/menus/MenuModel.h"
#include "midi/banks/BankSet.h"
#include "midi/banks/DeviceBank.h"
#include "midi/device/MidiDevice.h"

#include <gtest/gtest.h>

namespace {

using kvtest::Lines;

class MenuDevice : public MidiDevice {
public:
    MenuDevice() : MidiDevice("Maker", "Test", 0) {}
};

class BankMenuTest : public ::testing::Test {
protected:
    // Adds a bank of the names under the path text.
    void bank(uint16_t number, const std::string& name, const std::string& path,
              const std::vector<std::string>& names) {
        // The bank is created with its size only; the names are then put into the entry just
        // added, which is the last one of the set.
        banks.addBank(&device, number, name, path, int(names.size()));
        DeviceBank* added = banks.banks().back();
        added->m_names.assign(names.begin(), names.end());
    }
    // Without a name function the menu shows the names stored in the banks.
    Lines byBank(Patch current, BankMenu::NameFunction names = {}) {
        BankMenu menu(ui.window);
        menu.m_names = std::move(names);
        menu.loadByBank(&device, current, banks);
        return kvtest::MenuLines(menu);
    }
    Lines byCategory(Patch current, const std::string& table = {}) {
        BankMenu menu(ui.window);
        menu.loadByCategory(&device, current, banks, table);
        return kvtest::MenuLines(menu);
    }

    kvtest::MenuPicker ui;
    MenuDevice device;
    BankSet banks;
};

TEST_F(BankMenuTest, OneBankListsItsProgramsAtTheTop) {
    bank(0x0102, "User", "", {"Grand", "Rock & Roll", ""});
    // Bank 0x0102 starts at patch 0x010200 = 66048, so the current patch 0x010201 is its second
    // program, shown as 002. The ampersand is doubled, since a single one marks a shortcut letter
    // in menu texts. A program with an empty name keeps its entry.
    EXPECT_EQ(byBank(0x010201),
              (Lines{"001  Grand = 66048", "[x] 002  Rock && Roll = 66049", "003   = 66050"}));
}

TEST_F(BankMenuTest, BanksShareTheirGroupSubmenusAndTheWayToTheCurrentOneIsChecked) {
    bank(0x0000, "First", "A|B", {"a"});
    bank(0x0001, "Second", "A", {"b"});
    bank(0x0002, "Third", "", {"c"});
    // First and Second share one submenu A, though only First goes on into B. Patch 0 is current,
    // so each submenu on its way is checked, while Second, inside the same A, is not.
    EXPECT_EQ(byBank(0x000000),
              (Lines{"[x] > A", "  [x] > B", "    [x] > First", "      [x] 001  a = 0",
                     "  > Second", "    001  b = 256", "> Third", "  001  c = 512"}));
    // With no current patch nothing is checked, not even patch 0.
    EXPECT_EQ(byBank(Patch::kNone),
              (Lines{"> A", "  > B", "    > First", "      001  a = 0", "  > Second",
                     "    001  b = 256", "> Third", "  001  c = 512"}));
}

TEST_F(BankMenuTest, LongBanksBreakIntoColumnsOfThirtyTwo) {
    bank(0x0000, "Forty", "", std::vector<std::string>(40, "n"));
    Lines lines = byBank(Patch::kNone);
    // 40 programs and one break make 41 lines. The break follows the 32nd program, at index 32.
    ASSERT_EQ(lines.size(), 41u);
    EXPECT_EQ(lines[31], "032  n = 31");
    EXPECT_EQ(lines[32], "|");
    EXPECT_EQ(lines[33], "033  n = 32");
    banks.clear();
    bank(0x0000, "ThirtyTwo", "", std::vector<std::string>(32, "n"));
    lines = byBank(Patch::kNone);
    // A bank of exactly 32 also gets its break, here as the last line with nothing after it.
    ASSERT_EQ(lines.size(), 33u);
    EXPECT_EQ(lines.back(), "|");
}

TEST_F(BankMenuTest, TheNameFunctionNamesTheBankViewOnly) {
    bank(0x0000, "User", "", {"Piano:Grand"});
    const auto names = [](Patch patch) { return "P" + std::to_string(patch.program()); };
    EXPECT_EQ(byBank(Patch::kNone, names), (Lines{"001  P0 = 0"}));
    // The category view is built directly here because byCategory sets no name function. The
    // stored name must appear, as the category is read from it.
    BankMenu menu(ui.window);
    menu.m_names = names;
    menu.loadByCategory(&device, Patch::kNone, banks, "");
    EXPECT_EQ(kvtest::MenuLines(menu), (Lines{"> Piano", "  User:001 Piano:Grand = 0"}));
}

TEST_F(BankMenuTest, CategoriesGatherTheNamesBeforeTheirColon) {
    bank(0x0000, "Main", "", {"Piano:Grand", "Organ", ":Odd", "Organ:B3 & More", "Piano:Upright"});
    // "Organ" has no colon and ":Odd" has nothing before it, so neither gets an entry. The
    // categories stand in the order in which they first appear, and the entries keep their program
    // numbers: Upright is the fifth program, patch 4.
    EXPECT_EQ(byCategory(0x000004), (Lines{"[x] > Piano", "  Main:001 Piano:Grand = 0",
                                           "  [x] Main:005 Piano:Upright = 4", "> Organ",
                                           "  Main:004 Organ:B3 && More = 3"}));
}

TEST_F(BankMenuTest, CategoriesSortByTheirRankAndEqualRanksStayInCollectedOrder) {
    // The categories are collected as Piano, Bass, Strings, Pad. With ranks 2, 0, 1, 0 they sort
    // to Bass, Pad, Strings, Piano, and Bass stays ahead of Pad because it was collected first.
    bank(0x0000, "One", "", {"Piano:A", "Bass:B", "Strings:C", "Piano:D"});
    bank(0x0001, "Two", "", {"Strings:E", "Piano:F", "Pad:G"});
    // An inline table: each name ranks by its position (Lead 0, Strings 1, Piano 2); Bass and
    // Pad are not in it and rank 0 with Lead.
    EXPECT_EQ(byCategory(Patch::kNone, "Lead|Strings|Piano"),
              (Lines{"> Bass", "  One:002 Bass:B = 1", "> Pad", "  Two:003 Pad:G = 258",
                     "> Strings", "  One:003 Strings:C = 2", "  Two:001 Strings:E = 256", "> Piano",
                     "  One:001 Piano:A = 0", "  One:004 Piano:D = 3", "  Two:002 Piano:F = 257"}));
}

TEST_F(BankMenuTest, ALowerRankComesFirstAndAnUnrankedCategoryBeforeAll) {
    // Strings is collected first but comes last. The unused name None holds rank 0, so Bass, which
    // is not in the table, stands alone in front.
    bank(0x0000, "One", "", {"Strings:A", "Piano:B", "Strings:C"});
    bank(0x0001, "Two", "", {"Piano:D", "Bass:E"});
    // Piano ranks 1 and Strings 3 by their positions in the inline table; Bass is not in it.
    EXPECT_EQ(byCategory(Patch::kNone, "None|Piano|Spare|Strings"),
              (Lines{"> Bass", "  Two:002 Bass:E = 257", "> Piano", "  One:002 Piano:B = 1",
                     "  Two:001 Piano:D = 256", "> Strings", "  One:001 Strings:A = 0",
                     "  One:003 Strings:C = 2"}));
}

TEST_F(BankMenuTest, GivesTheChosenPatchOrNoneWhenDismissed) {
    bank(0x0000, "First", "", {"a", "b"});
    bank(0x0102, "Second", "", {"c", "d"});
    // The path picks the second bank's submenu and its second program: 0x0102 * 256 + 1 =
    // 0x010201.
    ui.pick({1, 1});
    EXPECT_EQ(BankMenu::getPatch(ui.window, {5, 6}, &device, banks, Patch::kNone, false, "", {}),
              Patch(0x010201));
    ASSERT_EQ(ui.points.size(), 1u);
    EXPECT_EQ(ui.points[0], (ui::Point{5, 6}));
    // Dismissing the menu gives kNone and not the current patch 0 that was passed in.
    ui.pick({});
    EXPECT_EQ(BankMenu::getPatch(ui.window, {5, 6}, &device, banks, 0, true, "", {}),
              Patch(Patch::kNone));
    BankSet empty;
    EXPECT_EQ(BankMenu::getPatch(ui.window, {5, 6}, &device, empty, 0, false, "", {}),
              Patch(Patch::kNone));
    EXPECT_TRUE(ui.shown.back().empty());
}

} // namespace
