/*
 * Tests the menu for choosing a parameter's value, either from a plain number range or from a
 * table of named entries. Most tests fill a ParamInfo, build the menu and compare it as lines;
 * others call getValue, which pops the menu up and returns the pick. What an item carries, and
 * getValue returns, is the value itself: for a table, the position of its entry.
 */
#include "editor/controls/menus/ParamMenu.h"

#include "editor/controls/menus/MenuModel.h"
#include "midi/banks/DeviceTable.h"
#include "midi/device/MidiDevice.h"
#include "midi/hub/MidiApp.h"

#include <climits>
#include <gtest/gtest.h>

namespace {

using kvtest::Lines;

// A table of the given entries, their data 10 upward.
class Table : public DeviceTable {
public:
    // Whatever the base constructor put in is cleared first, so positions start at 0 with the
    // given entries. Their data starts at 10, so a menu that gave out data in place of positions
    // would fail the tests.
    Table(std::initializer_list<std::pair<const char*, const char*>> entries)
        : DeviceTable(nullptr, "-|-") {
        clear();
        int data = 10;
        for (const auto& [group, name] : entries)
            emplace_back(data++, name, group);
    }
};

class ParamMenuTest : public ::testing::Test {
protected:
    // The menu of the parameter as lines, built as getValue builds it.
    Lines built(const ParamInfo& info, int current) {
        ParamMenu menu(ui.window);
        menu.init(info, current);
        return kvtest::MenuLines(menu);
    }

    kvtest::MenuPicker ui;
};

TEST_F(ParamMenuTest, ListsThePlainValuesAsShownWithTheCurrentOneChecked) {
    ParamInfo info;
    info.max = 2;
    info.prefix = "Gain";
    info.metric = "dB";
    info.numbers = 2;
    // With numbers at 2 the leading number has two digits, and prefix and metric enclose the
    // value.
    EXPECT_EQ(built(info, 1), (Lines{"00 Gain 0dB = 0", "[x] 01 Gain 1dB = 1", "02 Gain 2dB = 2"}));
}

TEST_F(ParamMenuTest, GroupsItemPathsIntoCheckedSubmenus) {
    // The last entry is apart from the others of group A and must still join their submenu. The
    // entry with neither group nor name gets no item, yet it keeps its position, so w stays 5.
    Table table{{"A", "x"}, {"A", "y"}, {"B", "z"}, {"", "Rock & Roll"}, {"", ""}, {"A", "w"}};
    ParamInfo info;
    info.items = &table;
    info.max = 5;
    EXPECT_EQ(built(info, 1), (Lines{"[x] > A", "  x = 0", "  [x] y = 1", "  w = 5", "> B",
                                     "  z = 2", "Rock && Roll = 3"}));
}

TEST_F(ParamMenuTest, ValuesBeyondTheTableGetNoEntry) {
    Table table{{"", "a"}, {"", "b"}};
    ParamInfo info;
    info.items = &table;
    // The range reaches past both ends of the two-entry table, from -3 to 9, and only positions 0
    // and 1 appear.
    info.min = -3;
    info.max = 9;
    EXPECT_EQ(built(info, 0), (Lines{"[x] a = 0", "b = 1"}));
}

// The hub of a program: it names the colour set asked for, colours by text length, and refuses
// the entries whose path ends in "2".
class MenuHub : public MidiApp {
public:
    // The sets asked for are noted in a const method, which is why the list is mutable.
    std::function<Color(std::string_view)> colorProvider(std::string_view set) const override {
        sets.push_back(std::string(set));
        return [](std::string_view text) { return Color::fromRgb(int(text.size()), 0, 0); };
    }
    bool canAppendParamMenu(ParamMenu*, const qv::vector<std::string>& path) override {
        return path.back() != "2";
    }
    mutable Lines sets;
};

TEST_F(ParamMenuTest, TheProgramColoursTheEntriesAndMayRefuseThem) {
    // The hub is not handed to the menu; it takes effect just by existing while the menu is built.
    MenuHub hub;
    ParamInfo info;
    info.max = 2;
    info.color_provider = "zones";
    ParamMenu menu(ui.window);
    // The current value -1 lies outside 0 to 2, so no entry is checked.
    menu.init(info, -1);
    EXPECT_EQ(kvtest::MenuLines(menu), (Lines{"0 = 0 swatch", "1 = 1 swatch"}));
    EXPECT_EQ(hub.sets, (Lines{"zones", "zones"}));
    // The entry carries the hub's colour function itself: "Red" has three letters, which gives a
    // red part of 3.
    EXPECT_EQ(menu.items().at(0)->command()->colorOf("Red"), Color::fromRgb(3, 0, 0));
    info.color_provider.clear();
    // Without a set name the swatches go, but the hub still refuses the value 2.
    EXPECT_EQ(built(info, -1), (Lines{"0 = 0", "1 = 1"}));
}

TEST_F(ParamMenuTest, GivesTheChosenValueOrMinusOneWhenDismissed) {
    ParamInfo info;
    info.min = -1;
    info.max = 3;
    // Position 2 of the values -1, 0, 1, 2, 3 is the value 1, so the position alone is not the
    // answer.
    ui.pick({2});
    EXPECT_EQ(ParamMenu::getValue(ui.window, {30, 40}, info, 0), 1);
    ASSERT_EQ(ui.points.size(), 1u);
    EXPECT_EQ(ui.points[0], (ui::Point{30, 40}));
    ui.pick({});
    EXPECT_EQ(ParamMenu::getValue(ui.window, {30, 40}, info, 0), -1) << "though -1 is a value";
    Table table{{"G", "a"}, {"G", "b"}};
    info.items = &table;
    info.min = 0;
    // The path opens submenu G and picks its second entry. The result is position 1, not the
    // entry's data, 11.
    ui.pick({0, 1});
    EXPECT_EQ(ParamMenu::getValue(ui.window, {0, 0}, info, 0), 1);
}

TEST_F(ParamMenuTest, AnEmptyRangeShowsAnEmptyMenu) {
    ParamInfo info;
    info.min = 5;
    info.max = 4;
    // A range with its minimum above its maximum still pops up a menu, one without items, and no
    // pick gives -1.
    EXPECT_EQ(ParamMenu::getValue(ui.window, {0, 0}, info, 5), -1);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_TRUE(ui.shown[0].empty());
}

TEST_F(ParamMenuTest, AHugePlainRangeOpensNoMenu) {
    ParamInfo info;
    // With the minimum at 0 this range holds exactly kMaxPlainValues values, the most that is
    // allowed; one more is too long.
    info.max = int(ParamMenu::kMaxPlainValues) - 1;
    EXPECT_FALSE(ParamMenu::tooLong(info));
    for (int max : {int(ParamMenu::kMaxPlainValues), (1 << 21) - 1, INT_MAX}) {
        info.max = max;
        EXPECT_TRUE(ParamMenu::tooLong(info)) << max;
        EXPECT_EQ(ParamMenu::getValue(ui.window, {0, 0}, info, 0), -1);
        EXPECT_EQ(built(info, 0), Lines{});
    }
    // The full int range has 2^32 values, a count that does not fit in an int itself.
    info.min = INT_MIN;
    info.max = INT_MAX;
    EXPECT_EQ(ParamMenu::getValue(ui.window, {0, 0}, info, 0), -1);
    // None of the getValue calls above reached the platform, so the -1 comes from the length check
    // and not from a dismissed menu.
    EXPECT_TRUE(ui.shown.empty());
}

} // namespace
