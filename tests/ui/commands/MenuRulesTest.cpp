/*
 * Checks the rules that decide what a menu shows and which command a key reaches, apart from any
 * drawn menu. Most tests build a small menu, ask one rule about it and compare the answer with a
 * table. The rules cover redundant separators, menus with nothing to show, column widths, the item
 * a pop-up is placed by, and shortcuts. The last tests deal with the application menu: where its
 * entries go in a main menu, and which commands it holds and finds.
 */
#include "ui/commands/MenuRules.h"
#include "ui/commands/ApplicationMenu.h"
#include "ui/commands/Menu.h"
#include "ui/input/KeyCodes.h"

#include "support/ui/UiTestApp.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <vector>

namespace {

using ui::Command;
using ui::ShortcutKey;

// A menu from a pattern: "A" a command, "h" a hidden command, "-" a separator, "|" a column
// break.
void Fill(ui::Menu& menu, const std::string& pattern) {
    // Each character adds one item in order, so a position in the pattern is also the item's
    // index. A command is named by its character.
    for (const char c : pattern) {
        if (c == '-')
            menu.addSeparator();
        else if (c == '|')
            menu.addMenuBreak();
        else
            menu.addCommand(std::string(1, c))->setVisible(c != 'h');
    }
}

// The hidden flags as a pattern: "x" hidden, "." shown.
std::string HiddenPattern(const ui::Menu& menu) {
    // One character per item, so the result lines up with the pattern that filled the menu.
    std::string out;
    for (const bool hidden : ui::RedundantItems(menu))
        out += hidden ? 'x' : '.';
    return out;
}

class MenuRulesTest : public testing::Test {
protected:
    kvtest::UiTestApp testApp;
};

TEST_F(MenuRulesTest, SeparatorsAtTheEndsOrAfterAnotherNonContentItemAreHidden) {
    // A hidden command doesn't count as content. In "A-h-B" the first separator stays, h is
    // hidden, and the second separator then follows the first with nothing shown between them,
    // which gives "..xx.". In "A-B-h" the last separator goes because only a hidden command comes
    // after it. Where a break meets a separator, as in "A|-B", the break is hidden and the
    // separator stays.
    const std::pair<std::string, std::string> cases[] = {
        {"A-B", "..."},     {"-A", "x."}, {"A-", ".x"},       {"A--B", "..x."},
        {"A-h-B", "..xx."}, {"--", "xx"}, {"h-A-h", "xx.xx"}, {"A|-B", ".x.."},
        {"A-|-B", "..xx."}, {"", ""},     {"A", "."},         {"-h-", "xxx"},
        {"A-B-h", "...xx"}, {"hA", "x."},
    };
    for (const auto& [pattern, expected] : cases) {
        ui::Menu menu;
        Fill(menu, pattern);
        EXPECT_EQ(HiddenPattern(menu), expected) << pattern;
    }
}

TEST_F(MenuRulesTest, AMenuOfOnlyHiddenCommandsSeparatorsAndBreaksShowsNoEntries) {
    const std::pair<std::string, bool> cases[] = {
        {"", true},   {"h", true},    {"-|-", true}, {"h-h", true},
        {"A", false}, {"h-A", false}, {"|A", false},
    };
    for (const auto& [pattern, expected] : cases) {
        ui::Menu menu;
        Fill(menu, pattern);
        EXPECT_EQ(ui::ShowsNoEntries(menu), expected) << pattern;
    }
    // A shown sub-menu is an entry, whatever its own menu holds.
    ui::Menu menu;
    menu.addMenu("Empty");
    EXPECT_FALSE(ui::ShowsNoEntries(menu));
    // Hiding a sub-menu goes through the command that stands for it in its parent.
    menu.items().front()->command()->setVisible(false);
    EXPECT_TRUE(ui::ShowsNoEntries(menu));
}

TEST_F(MenuRulesTest, DrawnItemsShareTheWidestLabelAndSuffixColumns) {
    // Fixed widths stand in for a font. A text not in the map makes at() throw, so the test also
    // proves that "&Wide" is measured without its ampersand.
    const std::map<std::string, int> widths{{"Hundred", 100}, {"Wide", 250}, {"Huge", 700},
                                            {"40 KB", 40},    {"Red", 30},   {"", 0}};
    const auto measure = [&](std::string_view text) { return widths.at(std::string(text)); };
    Command hundred("Hundred"), wide("&Wide"), huge("Huge"), red("Red");
    wide.suffix = "40 KB";
    red.colorOf = [](std::string_view) { return Color::fromRgb(255, 0, 0); };

    // Each column takes its own widest text, even from different items: 250 from one label, 40
    // from the one suffix, 24 between the columns and 28 around them make 342.
    const ui::CustomItemColumns both = ui::MeasureCustomItems({&hundred, &wide}, measure, 20);
    EXPECT_EQ(both.label, 250);
    EXPECT_EQ(both.suffix, 40);
    EXPECT_EQ(both.width(), 250 + 40 + 24 + 28);
    // A label of 700 counts as 600 at most.
    EXPECT_EQ(ui::MeasureCustomItems({&huge}, measure, 20).width(), 600 + 28);
    // A colour swatch takes the item height in front of the label; no suffix adds no gap.
    EXPECT_EQ(ui::MeasureCustomItems({&red}, measure, 20).width(), 30 + 20 + 28);
    // With no items the 28 around the columns is all that remains.
    EXPECT_EQ(ui::MeasureCustomItems({}, measure, 20).width(), 28);
}

TEST_F(MenuRulesTest, OnlyCommandsWithASuffixOrTheirOwnDrawingAreDrawnItems) {
    Command plain("Plain"), suffixed("Suffixed"), drawn("Drawn"), coloured("Coloured");
    suffixed.suffix = "1 KB";
    drawn.draw = [](ui::Painter&, ui::Rect) {};
    // Having the function is enough; the colour it returns plays no part.
    coloured.colorOf = [](std::string_view) { return Color(); };
    EXPECT_FALSE(ui::UsesCustomItem(plain));
    EXPECT_TRUE(ui::UsesCustomItem(suffixed));
    EXPECT_TRUE(ui::UsesCustomItem(drawn));
    EXPECT_TRUE(ui::UsesCustomItem(coloured));
}

struct PositionCase {
    // Per item: checkable, checked, enabled, visible.
    std::vector<std::array<bool, 4>> items;
    int expected;
};

TEST_F(MenuRulesTest, APopUpIsPositionedByItsFirstCheckedEnabledVisibleItem) {
    // In the first case items 1 and 2 both qualify and the earlier wins. In the second, item 0 is
    // disabled and item 1 invisible, so 2 is left. In the third, item 0 is checked but not
    // checkable and item 1 is not checked, so the answer is -1, for no item.
    const PositionCase cases[] = {
        {{{true, false, true, true}, {true, true, true, true}, {true, true, true, true}}, 1},
        {{{true, true, false, true}, {true, true, true, false}, {true, true, true, true}}, 2},
        {{{false, true, true, true}, {true, false, true, true}}, -1},
        {{}, -1},
    };
    for (const PositionCase& c : cases) {
        ui::Menu menu;
        for (const auto& [checkable, checked, enabled, visible] : c.items) {
            Command* command = menu.addCommand("v");
            command->checkable = checkable;
            command->checked = checked;
            command->enabled = enabled;
            command->visible = visible;
        }
        EXPECT_EQ(ui::PositioningItem(menu), c.expected);
    }
    // A separator before the checked entry counts as an item.
    ui::Menu menu;
    menu.addSeparator();
    ui::Menu* folder = menu.addMenu("Folder");
    // A sub-menu qualifies through its own command, just as a plain entry does.
    folder->command()->checkable = folder->command()->checked = true;
    EXPECT_EQ(ui::PositioningItem(menu), 1);
}

TEST_F(MenuRulesTest, AShortcutFindsTheVisibleEnabledCommandDepthFirst) {
    ui::Menu menu;
    Command* hidden = menu.addCommand("Hidden", "Ctrl+S");
    hidden->setVisible(false);
    Command* disabled = menu.addCommand("Disabled", "Ctrl+S");
    disabled->setEnabled(false);
    ui::Menu* sub = menu.addMenu("Sub");
    Command* save = sub->addCommand("Save", "Ctrl+S");
    Command* later = menu.addCommand("Later", "Ctrl+S");
    ui::Menu* hiddenSub = menu.addMenu("Hidden sub");
    hiddenSub->command()->setVisible(false);
    hiddenSub->addCommand("Find", "F3");

    // The search takes the items in order and enters Sub when it reaches it, so Save is found
    // before Later, which comes after Sub at the top level. The key is the lower-case letter
    // although the shortcut text says S.
    EXPECT_EQ(ui::FindShortcutCommand(menu, ShortcutKey{ShortcutKey::Control, 's'}), save);
    // Hiding the sub-menu takes everything below it out of the search, although Save itself is
    // still visible and enabled.
    sub->command()->setVisible(false);
    EXPECT_EQ(ui::FindShortcutCommand(menu, ShortcutKey{ShortcutKey::Control, 's'}), later);
    // This is F3, whose only command lies in the hidden sub-menu.
    EXPECT_EQ(ui::FindShortcutCommand(menu, ShortcutKey{ShortcutKey::NoModifier, ui::Key_F1 + 2}),
              nullptr);
    EXPECT_EQ(ui::FindShortcutCommand(menu, ShortcutKey{ShortcutKey::Shift, 's'}), nullptr);
    // Sub is still hidden here, and the answer is true all the same.
    EXPECT_TRUE(ui::MenuShowsCommand(menu, save));
    EXPECT_FALSE(ui::MenuShowsCommand(menu, nullptr));
}

TEST_F(MenuRulesTest, ATextFieldKeepsTypingAndItsEditingKeysFromTheMenus) {
    const auto ctrl = ShortcutKey::Control, plain = ShortcutKey::NoModifier;
    // True means that the text field gets the key and the menus don't. Function keys are written
    // as offsets from F1, so + 1 is F2, which the field keeps plain or with Shift but not with
    // Ctrl; F1, F8 and F9 go to the menus. Plain characters are typing. With Ctrl the field keeps
    // only some keys: Ctrl+Z stays with it, Ctrl+Y does not.
    const std::pair<ShortcutKey, bool> cases[] = {
        {{ctrl, 'a'}, true},
        {{ctrl, 'c'}, true},
        {{ctrl, 'v'}, true},
        {{ctrl, 'x'}, true},
        {{ctrl, 'z'}, true},
        {{ctrl, ui::Key_Left}, true},
        {{ctrl, ui::Key_Right}, true},
        {{ctrl, ui::Key_Delete}, true},
        {{plain, ui::Key_Delete}, true},
        {{plain, ui::Key_F1 + 1}, true},
        {{plain, 'c'}, true},
        {{plain, ' '}, true},
        {{ShortcutKey::Shift, ui::Key_F1 + 1}, true},
        {{plain, ui::Key_F1}, false},
        {{plain, ui::Key_F1 + 7}, false},
        {{ShortcutKey::Shift, ui::Key_F1 + 8}, false},
        {{ctrl, 's'}, false},
        {{ctrl, 'y'}, false},
        {{ctrl, ui::Key_Up}, false},
        {{ctrl, ui::Key_F1 + 1}, false},
        {{ShortcutKey::Alt, 'c'}, false},
        {{ShortcutKey::Alt, ui::Key_Left}, false},
    };
    for (const auto& [key, kept] : cases)
        EXPECT_EQ(ui::TextFieldKeepsShortcut(key), kept)
            << int(key.modifier) << " " << std::hex << key.key;
}

TEST_F(MenuRulesTest, ApplicationMenuEntriesGoWhereALinuxUserLooks) {
    struct Case {
        std::vector<std::string> titles;
        int about, preferences, quit;
    };
    // The numbers are indexes into the main menu. With the usual titles About goes to Help (3),
    // Preferences to Edit (1) and Quit to File (0), with or without the & in the title. In the
    // second case there is no Help, and About lands in the last menu, 2. A single menu takes all
    // three, and an empty main menu gives -1.
    const Case cases[] = {
        {{"&File", "&Edit", "&View", "&Help"}, 3, 1, 0},
        {{"Sounds", "&File", "Edit"}, 2, 2, 1},
        {{"Sounds"}, 0, 0, 0},
        {{}, -1, -1, -1},
    };
    for (const Case& c : cases) {
        ui::Menu mainMenu;
        for (const std::string& title : c.titles)
            mainMenu.addMenu(title);
        EXPECT_EQ(ui::AppMenuTarget(mainMenu, ui::AppMenuRole::About), c.about);
        EXPECT_EQ(ui::AppMenuTarget(mainMenu, ui::AppMenuRole::Preferences), c.preferences);
        EXPECT_EQ(ui::AppMenuTarget(mainMenu, ui::AppMenuRole::Quit), c.quit);
    }
}

TEST_F(MenuRulesTest, TheApplicationMenuHoldsAboutAndQuitAndWhatTheProgramAdds) {
    ui::ApplicationMenu appMenu;
    ASSERT_EQ(appMenu.entries().size(), 2u);
    EXPECT_EQ(appMenu.entries()[0].command->text, "About KV Librarian");
    EXPECT_EQ(appMenu.entries()[1].command->text, "Quit KV Librarian");
    Command* quit = appMenu.findShortcut(ShortcutKey{ShortcutKey::Control, 'q'});
    EXPECT_EQ(quit, appMenu.entries()[1].command);
    Command preferences("Preferences...", "Ctrl+,");
    // The menu refers to the program's own command and makes no copy: the lookup below returns the
    // same address.
    appMenu.add(ui::AppMenuRole::Preferences, preferences);
    EXPECT_TRUE(appMenu.holds(&preferences));
    EXPECT_EQ(appMenu.findShortcut(ShortcutKey{ShortcutKey::Control, ','}), &preferences);
    // Entries follow the rule of the other menus: a disabled command is not found by its shortcut.
    quit->setEnabled(false);
    EXPECT_EQ(appMenu.findShortcut(ShortcutKey{ShortcutKey::Control, 'q'}), nullptr);
}

} // namespace
