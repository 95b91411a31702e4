/*
 * Exercises a menu without opening real UI: items are built from texts, existing commands, window
 * ids or id ranges, then read back through items(). Items point at commands, so the checks compare
 * pointers where a command is shared and texts where the menu made its own. Running a menu goes
 * through the test platform's menuChoice hook, which plays the user's pick. The last tests cover
 * the change signal of a command and the position at which a drop-down opens.
 */
#include "ui/commands/Menu.h"
#include "ui/windows/Window.h"

#include "support/ui/UiTestApp.h"
#include "ui/TestWindows.h"

#include <gtest/gtest.h>

namespace {

class MenuTest : public testing::Test {
protected:
    kvtest::UiTestApp testApp;
    kvtest::Journal journal = kvtest::NewJournal();
    kvtest::TestWindow window{"w", journal};
};

TEST_F(MenuTest, BuildersAppendItemsOfTheirKindsInOrder) {
    ui::Menu menu;
    EXPECT_EQ(menu.command()->type, ui::Command::SubMenu);
    ui::Command shared("Shared");
    ui::Command* made = menu.addCommand("&Open", "Ctrl+O", "open");
    menu.addSeparator();
    // Passed by reference, the command is shown as it stands: item 2 below holds the address of
    // this local object, so the command has to outlive its use by the menu.
    menu.addCommand(shared);
    menu.addMenuBreak();
    menu.addCommand(new ui::Command("Taken"));
    ui::Menu* sub = menu.addMenu("&Recent");

    ASSERT_EQ(menu.items().size(), 6u);
    EXPECT_EQ(menu.items()[0]->command(), made);
    EXPECT_EQ(made->data.toString(), "&Open");
    EXPECT_EQ(made->shortcut, "Ctrl+O");
    EXPECT_EQ(menu.items()[1]->command()->type, ui::Command::Separator);
    EXPECT_EQ(menu.items()[2]->command(), &shared);
    EXPECT_EQ(menu.items()[3]->command()->type, ui::Command::MenuBreak);
    EXPECT_EQ(menu.items()[4]->command()->text, "Taken");
    EXPECT_EQ(menu.items()[5]->command(), sub->command());
    EXPECT_EQ(sub->command()->text, "&Recent");
}

TEST_F(MenuTest, AWindowCommandIsReferredToAndAnUnknownIdSharesOneSeparator) {
    ui::Command* save = window.addCommand(7, "Save");
    ui::Menu menu;
    // Id 7 is in the window's table, so the item shows that very command. Ids 8 and 9 are not, and
    // both items show one and the same separator command.
    menu.addCommand(window, 7);
    menu.addCommand(window, 8);
    menu.addCommand(window, 9);
    EXPECT_EQ(menu.items()[0]->command(), save);
    EXPECT_EQ(menu.items()[1]->command()->type, ui::Command::Separator);
    EXPECT_EQ(menu.items()[1]->command(), menu.items()[2]->command());
}

// A window's table of commands and a range of them in a menu, the gap a separator.
TEST_F(MenuTest, ARangeOfATablesCommandsShowsEachInOrder) {
    const ui::Window::CommandRow rows[] = {{7, "Save", "Ctrl+S", ""}, {9, "Quit", "", ""}};
    window.addCommands(rows);
    ui::Menu menu;
    // Both ends of the range count. Ids 6 to 9 give four items: 6 is missing (separator), 7 is
    // Save, 8 is missing (separator), 9 is Quit.
    menu.addCommands(window, 6, 9);
    ASSERT_EQ(menu.items().size(), 4u);
    EXPECT_EQ(menu.items()[0]->command()->type, ui::Command::Separator);
    EXPECT_EQ(menu.items()[1]->command(), window.command(7));
    EXPECT_EQ(menu.items()[2]->command()->type, ui::Command::Separator);
    EXPECT_EQ(menu.items()[3]->command(), window.command(9));
    EXPECT_EQ(window.command(9)->text, "Quit");
}

TEST_F(MenuTest, TheDefaultCommandMustBeShownByAnItemAndNullClearsIt) {
    ui::Menu menu;
    ui::Command* first = menu.addCommand("First");
    ui::Command stranger("Stranger");
    menu.setDefaultCommand(first);
    // No item shows this command, so the call leaves the earlier default in place rather than
    // clearing it.
    menu.setDefaultCommand(&stranger);
    EXPECT_EQ(menu.defaultCommand(), first);
    menu.setDefaultCommand(nullptr);
    EXPECT_EQ(menu.defaultCommand(), nullptr);
}

TEST_F(MenuTest, TitlesAreNumberedWithADigitMnemonicUpToTen) {
    ui::Menu menu;
    EXPECT_EQ(menu.titleWithNumber("x", 0), "&0 x");
    EXPECT_EQ(menu.titleWithNumber("x", 9), "&9 x");
    // The mnemonic marker sits before a single digit. For 10 it marks the 0, giving "1&0 x", and
    // 11 gets a plain number with no marker.
    EXPECT_EQ(menu.titleWithNumber("x", 10), "1&0 x");
    EXPECT_EQ(menu.titleWithNumber("x", 11), "11 x");
}

TEST_F(MenuTest, ExecGivesTheChoiceAndOnlyExecCommandTriggersIt) {
    ui::Menu menu;
    ui::Command* item = menu.addCommand("Item");
    int triggered = 0;
    item->triggered.connect([&] { ++triggered; });
    std::optional<ui::Point> openedAt;
    // Stands in for the user: it records where the menu was asked to open and picks the first
    // item.
    testApp.platform().menuChoice = [&](ui::Menu& m, std::optional<ui::Point> at) {
        openedAt = at;
        return m.items()[0]->command();
    };
    EXPECT_EQ(menu.exec(ui::Point{3, 4}), item);
    EXPECT_EQ(triggered, 0);
    EXPECT_EQ(openedAt, (ui::Point{3, 4}));
    menu.execCommand(std::nullopt);
    EXPECT_EQ(triggered, 1);
    // Without a hook nothing is chosen, so execCommand has no command to trigger and the count
    // stays at 1.
    testApp.platform().menuChoice = nullptr;
    menu.execCommand(std::nullopt);
    EXPECT_EQ(triggered, 1);
}

TEST_F(MenuTest, SettersEmitChangedOnlyWhenTheValueDiffers) {
    ui::Command command("Text");
    int changes = 0;
    command.changed.connect([&] { ++changes; });
    EXPECT_FALSE(command.setText("Text"));
    EXPECT_TRUE(command.setText("Other"));
    EXPECT_TRUE(command.setSuffix("1 MB"));
    EXPECT_FALSE(command.setSuffix("1 MB"));
    EXPECT_TRUE(command.setCheckable(true));
    EXPECT_TRUE(command.setChecked(true));
    EXPECT_FALSE(command.setChecked(true));
    // The four calls that returned true each emitted once: text, suffix, checkable and checked.
    // The three repeats of a current value emitted nothing.
    EXPECT_EQ(changes, 4);
    EXPECT_EQ(command.data.toString(), "Text") << "data stays the text it was made from";
}

TEST(MenuPos, ADropDownOpensAtItsControlsTopLeftCorner) {
    EXPECT_EQ(ui::GetMenuPos(ui::Rect{10, 20, 30, 40}), (ui::Point{10, 20}));
}

} // namespace
