/*
 * Drives the pointer, clipboard, process and system functions and checks what they return or what
 * reaches the platform. Tests on the ServicesTest fixture run with a test application whose fake
 * services log calls, so a call that is swallowed shows up as a gap in the log. The plain TEST
 * cases run without that fixture and either ask the real system or check the answers given when
 * there is no application.
 */
#include "ui/services/Pointer.h"
#include "ui/services/Processes.h"
#include "ui/services/SystemServices.h"

#include "core/app/CoreApp.h"
#include "support/QueuePump.h"
#include "support/TestApp.h"
#include "support/ui/FakePlatform.h"
#include "support/ui/UiTestApp.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>

namespace {

using Cursors = std::vector<ui::MouseCursor>;

class ServicesTest : public testing::Test {
protected:
    kvtest::UiTestApp testApp;
    // Bound to testApp, so it has to be declared after it: members are initialised in order of
    // declaration.
    kvtest::FakeServices& services = testApp.services();
};

TEST_F(ServicesTest, HidingThePointerTwiceAndShowingItOnceShowsIt) {
    ShowMouse(false);
    ShowMouse(false);
    EXPECT_FALSE(IsMouseVisible());
    ShowMouse(true);
    EXPECT_TRUE(IsMouseVisible());
    ShowMouse(true);
    // Four calls leave two entries. A request for the state already in force is not passed on, and
    // hiding is a flag, not a count, so one show undoes two hides.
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

// A started program that ends with a failure is told on the main thread, and only then: not
// after a success, nor once the services that started it have gone. Each report is known to be
// over when the test's copy of the report function is the last one left.
TEST_F(ServicesTest, AWatchedProgramsFailureIsToldOnTheMainThreadWhileTheServicesLive) {
    struct Case {
        const char* what;
        const char* script;
        bool servicesLive;
        // The statuses expected, in order; an empty list means the report function must not be
        // called at all.
        std::vector<int> told;
    };
    const Case cases[] = {
        {"a failure", "exit 3", true, {3}},
        {"a success", "exit 0", true, {}},
        {"ended by a signal", "kill -9 $$", true, {-1}},
        {"a failure after the services went", "exit 3", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto starter = std::make_unique<kvtest::FakeServices>();
        starter->startsPrograms = true;
        std::vector<int> told;
        bool onMainThread = true;
        // Only the reference count matters. The lambda's copy keeps it above 1 until the report
        // function is destroyed, which also marks the end in the cases where no call ever comes.
        const auto held = std::make_shared<int>();
        ASSERT_TRUE(starter->launchWatched(
            {"/bin/sh", "-c", c.script}, [&told, &onMainThread, held](int status) {
                told.push_back(status);
                onMainThread = onMainThread && CoreApp::instance()->isMainThread();
            }));
        if (!c.servicesLive)
            starter.reset();
        // The wait has to come before the checks and before told and onMainThread leave scope,
        // because the lambda holds both by reference.
        EXPECT_TRUE(kvtest::PumpUntil([&] { return held.use_count() == 1; }, kvtest::kAnswerMs));
        EXPECT_EQ(told, c.told);
        EXPECT_TRUE(onMainThread);
    }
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
    // The test renames its own process, so a process of that name is certain to be running.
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
    // A shell would split this path at the blank and start a second command at the semicolon. One
    // file bearing the whole name shows that touch received a single argument.
    const std::string odd = dir.path() + "/a b; touch c";
    EXPECT_EQ(RunProcess("/usr/bin/touch", {odd}), 0);
    EXPECT_TRUE(std::filesystem::exists(odd));
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "/c"));
}

TEST(Processes, AProgramThatCannotStartGivesMinusOne) {
    // An exit status is never negative, so -1 cannot be mistaken for a program that ran and
    // failed.
    EXPECT_EQ(RunProcess("/nonexistent/kv-program", {}), -1);
}

} // namespace
