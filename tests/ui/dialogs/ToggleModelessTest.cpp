/*
 * Exercises ui::ToggleModeless through the unique_ptr it fills and empties. With nothing held, or
 * with a hidden dialog held, a call leaves a new visible dialog there; with a visible one held, it
 * deletes that dialog. The journal passed on to the dialogs records their done calls and
 * deletions.
 */
#include "ui/dialogs/ToggleModeless.h"

#include "support/ui/UiTestApp.h"
#include "ui/dialogs/TestDialog.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using kvtest::Journal;
using kvtest::TestDialog;
using Lines = std::vector<std::string>;

class ToggleModelessTest : public testing::Test {
protected:
    ToggleModelessTest() { main.showWindow(true); }

    kvtest::UiTestApp testApp;
    Journal journal = kvtest::NewJournal();
    kvtest::TestWindow main{"main", kvtest::NewJournal()};
    // Declared last, so a dialog still held is destroyed before the main window and the
    // application.
    std::unique_ptr<TestDialog> held;
};

TEST_F(ToggleModelessTest, TwiceInARowShowsTheDialogFloatingThenDeletesIt) {
    ui::ToggleModeless(held, "first", journal);
    ASSERT_NE(held, nullptr);
    EXPECT_TRUE(held->isWindowVisible());
    EXPECT_EQ(testApp.platform().backend(*held).dialogMode, ui::DialogMode::Floating);
    EXPECT_EQ(held->parentWindowId(), main.windowId());

    ui::ToggleModeless(held, "second", journal);
    EXPECT_EQ(held, nullptr);
    // No done line appears: toggling off deletes the dialog without asking it to accept a result.
    EXPECT_EQ(*journal, Lines{"first deleted"});
}

TEST_F(ToggleModelessTest, ADialogClosedByItsCloseButtonIsReplacedByAFreshOne) {
    ui::ToggleModeless(held, "first", journal);
    testApp.platform().backend(*held).clickClose();
    // Closing hides the dialog but leaves it owned here, so a non-null pointer does not mean a
    // visible dialog.
    ASSERT_NE(held, nullptr);
    EXPECT_FALSE(held->isWindowVisible());

    ui::ToggleModeless(held, "second", journal);
    ASSERT_NE(held, nullptr);
    EXPECT_TRUE(held->isWindowVisible());
    EXPECT_EQ(held->windowTitle(), "Test second");
    EXPECT_EQ(*journal, (Lines{"first done 2", "first deleted"}));
}

} // namespace
