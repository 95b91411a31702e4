#include "ui/services/Pointer.h"
#include "ui/services/Processes.h"
#include "ui/services/SystemServices.h"

#include "support/TestApp.h"
#include "support/ui/UiTestApp.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

using Cursors = std::vector<ui::MouseCursor>;

class ServicesTest : public testing::Test {
protected:
    kvtest::UiTestApp testApp;
    kvtest::FakeServices& services = testApp.services();
};

TEST_F(ServicesTest, HidingThePointerTwiceAndShowingItOnceShowsIt) {
    ShowMouse(false);
    ShowMouse(false);
    EXPECT_FALSE(IsMouseVisible());
    ShowMouse(true);
    EXPECT_TRUE(IsMouseVisible());
    ShowMouse(true);
    EXPECT_EQ(services.pointerVisibility, (std::vector<bool>{false, true}));
}

TEST_F(ServicesTest, ThePointerMovesWhereItIsSent) {
    MoveMouse({300, 200});
    EXPECT_EQ(GetMousePos(), (ui::Point{300, 200}));
}

TEST_F(ServicesTest, AnUnknownCursorShapeLeavesTheCursorAlone) {
    SetCursor(ui::MouseCursor::ClosedHand);
    SetCursor(static_cast<ui::MouseCursor>(7));
    SetCursor(static_cast<ui::MouseCursor>(-1));
    EXPECT_EQ(services.cursors, Cursors{ui::MouseCursor::ClosedHand});
}

TEST_F(ServicesTest, TheClipboardHoldsPlainText) {
    CopyToClipboard("#3584E4");
    EXPECT_EQ(PasteFromClipboard(), "#3584E4");
}

TEST(SystemServices, TheSystemVersionTakesTheCurrentLook) {
    EXPECT_GE(Mac_GetVersion(), 1100);
    EXPECT_FALSE(IsAccessibilityActive());
}

TEST(SystemServices, IconResourcesEndInLowerCaseIcns) {
    EXPECT_TRUE(IsIconResource("VorelLibKV.icns"));
    EXPECT_FALSE(IsIconResource("VorelLibKV.ICNS"));
    EXPECT_FALSE(IsIconResource("metal2.png"));
    EXPECT_FALSE(IsIconResource("icns"));
}

TEST(SystemServices, WithoutAnApplicationThePlatformAnswersNothing) {
    EXPECT_EQ(PasteFromClipboard(), "");
    EXPECT_EQ(Mac_ScrollerWidth(), 0);
    EXPECT_EQ(GetMousePos(), ui::Point());
    EXPECT_TRUE(IsMouseVisible());
}

TEST(Processes, ARunningProcessIsFoundByItsExactName) {
    SetProcessDisplayName("kv probe one");
    EXPECT_TRUE(IsProcessRunning("kv probe one"));
    EXPECT_FALSE(IsProcessRunning("KV probe one"));
    EXPECT_FALSE(IsProcessRunning("kv probe"));
    EXPECT_FALSE(IsProcessRunning(""));
}

TEST(Processes, ALongNameIsComparedByThePartTheSystemKeeps) {
    SetProcessDisplayName("kv probe with a long name");
    EXPECT_TRUE(IsProcessRunning("kv probe with a long name"));
}

TEST(Processes, AProgramRunsWithItsArgumentsAsTheyAre) {
    kvtest::TempDir dir;
    const std::string odd = dir.path() + "/a b; touch c";
    EXPECT_EQ(RunProcess("/usr/bin/touch", {odd}), 0);
    EXPECT_TRUE(std::filesystem::exists(odd));
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "/c"));
}

TEST(Processes, AProgramThatCannotStartGivesMinusOne) {
    EXPECT_EQ(RunProcess("/nonexistent/kv-program", {}), -1);
}

} // namespace
