/*
 * Checks the menu that lists a folder's files, with a sub-menu for each folder, and gives back the
 * path of the file picked. Each test works on a scratch tree of real files and adds the folders,
 * files or links it needs. Most call addFolder and then walk the items it made. The tests of
 * getFilename go through the whole choice, with a function on the fake platform playing the user.
 */
#include "ui/commands/FolderMenu.h"

#include "support/ScratchFolder.h"
#include "support/ui/UiTestApp.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

class FolderMenuTest : public testing::Test {
protected:
    kvtest::UiTestApp testApp;
    ScratchFolder root;

    // The folders come first because an ofstream creates only the file. The names cover an
    // underscore, an ampersand and an extension that doesn't match.
    FolderMenuTest() {
        std::filesystem::create_directories(root / "Pianos/Grand");
        for (const char* file : {"Pianos/Grand/Concert_Hall.syx", "Pianos/Upright.syx",
                                 "Rock & Roll.syx", "notes.txt"})
            std::ofstream(root / file) << "x";
    }
    // Finds the item with the text in the menu.
    static ui::IMenuItem* Item(const ui::Menu& menu, const std::string& text) {
        // Looks at one level only, by the text as shown. A test that wants an item further down
        // finds the sub-menu first and searches that.
        for (const auto& item : menu.items())
            if (item->command()->text == text)
                return item.get();
        return nullptr;
    }
};

// The result tells whether the selected file was found. The text shown differs from the file name:
// the extension goes, an underscore becomes a space and & is doubled, since a single one would
// mark a shortcut letter. The command's data keeps the real path.
TEST_F(FolderMenuTest, TheSelectedFileAndEverySubMenuOnTheWayToItAreChecked) {
    ui::FolderMenu menu;
    const std::string selected = root / "Pianos/Grand/Concert_Hall.syx";
    EXPECT_TRUE(menu.addFolder(&menu, root.path(), {"syx"}, selected, true));
    ASSERT_EQ(menu.items().size(), 2u) << "the folder first, no text file";
    // A sub-menu is itself an item of its parent, so the cast both proves that the entry is a
    // folder and opens the way to its items.
    auto* pianos = dynamic_cast<ui::Menu*>(Item(menu, "Pianos"));
    ASSERT_NE(pianos, nullptr);
    EXPECT_TRUE(pianos->command()->checked);
    auto* grand = dynamic_cast<ui::Menu*>(Item(*pianos, "Grand"));
    ASSERT_NE(grand, nullptr);
    EXPECT_TRUE(grand->command()->checked);
    ui::Command* hall = Item(*grand, "Concert Hall")->command();
    EXPECT_TRUE(hall->checked);
    EXPECT_EQ(hall->data.toString(), selected);
    EXPECT_FALSE(Item(*pianos, "Upright")->command()->checked);
    EXPECT_FALSE(Item(menu, "Rock && Roll")->command()->checked) << "the & shows as typed";
}

// A false result doesn't mean an empty menu: the entries are there, but none is the selected file.
// Without recursion only the file directly in the root is left.
TEST_F(FolderMenuTest, WithoutAMatchNothingIsCheckedAndWithoutRecursionFoldersAreLeftOut) {
    ui::FolderMenu menu;
    EXPECT_FALSE(menu.addFolder(&menu, root.path(), {"syx"}, root / "other.syx", true));
    EXPECT_FALSE(Item(menu, "Pianos")->command()->checked);
    ui::FolderMenu flat;
    EXPECT_FALSE(flat.addFolder(&flat, root.path(), {"syx"}, {}, false));
    ASSERT_EQ(flat.items().size(), 1u);
    EXPECT_EQ(flat.items()[0]->command()->text, "Rock && Roll");
}

// A folder with no file to pick at any depth would open an empty submenu: it is no entry.
TEST_F(FolderMenuTest, AFolderWithoutAMatchingFileBelowItIsNoEntry) {
    std::filesystem::create_directories(root / "files/deeper");
    std::ofstream(root / "files/readme.txt") << "x";
    std::ofstream(root / "files/deeper/notes.txt") << "x";
    std::filesystem::create_directories(root / "Pianos/Empty");
    ui::FolderMenu menu;
    EXPECT_FALSE(menu.addFolder(&menu, root.path(), {"syx"}, {}, true));
    EXPECT_EQ(Item(menu, "files"), nullptr);
    // The two are Pianos and Rock & Roll: the new folder holds text files only, at both its
    // levels.
    ASSERT_EQ(menu.items().size(), 2u);
    auto* pianos = dynamic_cast<ui::Menu*>(Item(menu, "Pianos"));
    ASSERT_NE(pianos, nullptr);
    EXPECT_EQ(Item(*pianos, "Empty"), nullptr);
    EXPECT_NE(Item(*pianos, "Grand"), nullptr) << "a file two levels down keeps the way to it";

    ui::FolderMenu nothing;
    EXPECT_FALSE(nothing.addFolder(&nothing, root / "files", {"syx"}, {}, true));
    EXPECT_TRUE(nothing.items().empty());
}

// A link back to a folder on the way down would list that folder again without end: it is
// followed no further, while a link to a folder elsewhere is listed as that folder. A link to
// itself is no entry.
TEST_F(FolderMenuTest, ALinkBackUpTheTreeIsNotFollowedAgain) {
    std::filesystem::create_directories(root / "Other");
    std::ofstream(root / "Other/Bright.syx") << "x";
    // Three kinds of link: loop leads to the root, which is already being listed on the way to it;
    // linked leads to Other, which is not on that way; self resolves to nothing.
    std::filesystem::create_directory_symlink(root.path(), root / "Pianos/Grand/loop");
    std::filesystem::create_directory_symlink(root / "Other", root / "Pianos/linked");
    std::filesystem::create_symlink(root / "Pianos/self", root / "Pianos/self");
    ui::FolderMenu menu;
    EXPECT_TRUE(menu.addFolder(&menu, root.path(), {"syx"}, root / "Other/Bright.syx", true));
    auto* pianos = dynamic_cast<ui::Menu*>(Item(menu, "Pianos"));
    ASSERT_NE(pianos, nullptr);
    auto* grand = dynamic_cast<ui::Menu*>(Item(*pianos, "Grand"));
    ASSERT_NE(grand, nullptr);
    EXPECT_EQ(Item(*grand, "loop"), nullptr);
    EXPECT_NE(Item(*pianos, "linked"), nullptr);
    EXPECT_EQ(Item(*pianos, "self"), nullptr);
}

// With nothing to pick the menu says so in one entry that cannot be chosen, when the caller
// gives the words; without them no menu opens.
TEST_F(FolderMenuTest, WithNothingToPickTheMenuSaysSo) {
    std::filesystem::create_directories(root / "files");
    std::ofstream(root / "files/readme.txt") << "x";
    std::vector<std::vector<std::string>> shown;
    // Plays the user: it receives the menu about to open and returns the command chosen. Here it
    // records the entries and picks the first although it is disabled, so the empty results below
    // show that such a pick gives no path.
    testApp.platform().menuChoice = [&](ui::Menu& m, std::optional<ui::Point>) {
        std::vector<std::string> entries;
        for (const auto& item : m.items())
            entries.push_back(item->command()->text +
                              (item->command()->enabled ? "" : " (disabled)"));
        shown.push_back(entries);
        return m.items().front()->command();
    };
    ui::FolderMenu picker;
    EXPECT_EQ(picker.getFilename({5, 6}, root / "files", {"syx"}, {}, "No sound files here"), "");
    EXPECT_EQ(picker.getFilename({5, 6}, root / "missing", {"syx"}, {}, "None"), "");
    EXPECT_EQ(shown, (std::vector<std::vector<std::string>>{{"No sound files here (disabled)"},
                                                            {"None (disabled)"}}));
    // Cleared so that a menu opened by the next call would be the only thing recorded.
    shown.clear();
    EXPECT_EQ(picker.getFilename({5, 6}, root / "files", {"syx"}, {}), "");
    EXPECT_TRUE(shown.empty());
}

TEST_F(FolderMenuTest, GetFilenameGivesTheChosenPathOrNothing) {
    ui::FolderMenu picker;
    std::optional<ui::Point> openedAt;
    // Keeps the position as well, to show that the point given to getFilename reaches the platform
    // unchanged.
    testApp.platform().menuChoice = [&](ui::Menu& m, std::optional<ui::Point> at) {
        openedAt = at;
        return Item(m, "Rock && Roll")->command();
    };
    EXPECT_EQ(picker.getFilename({5, 6}, root.path(), {"syx"}, {}), root / "Rock & Roll.syx");
    EXPECT_EQ(openedAt, (ui::Point{5, 6}));

    // Reset so that the position from the first call can't pass for a menu opened by this one.
    openedAt.reset();
    EXPECT_EQ(picker.getFilename({5, 6}, root / "missing", {"syx"}, {}), "");
    EXPECT_FALSE(openedAt.has_value()) << "no menu for a folder that does not exist";
    // With no function to pick an entry nothing is chosen, and the result is empty although the
    // folder has files.
    testApp.platform().menuChoice = nullptr;
    EXPECT_EQ(picker.getFilename({5, 6}, root.path(), {"syx"}, {}), "");
}

} // namespace
