#include "core/app/ProgramArgs.h"
#include "ui/app/AppOperations.h"
#include "ui/app/Application.h"
#include "ui/app/ApplicationDelegate.h"
#include "ui/app/RunApplication.h"

#include "support/QueuePump.h"
#include "support/ui/UiTestApp.h"
#include "ui/TestWindows.h"

#include <gtest/gtest.h>

namespace {

using kvtest::Journal;
using kvtest::TestWindow;
using Lines = std::vector<std::string>;

class LaunchTest : public testing::Test {
protected:
    ~LaunchTest() override { g_app_shell_filename.clear(); }

    kvtest::UiTestApp testApp;
    Application& app = testApp.app();
    Journal journal = kvtest::NewJournal();
};

TEST_F(LaunchTest, ADocumentHandedOverWhileLaunchingBecomesTheStartUpDocument) {
    SetArgs(1, std::vector<char*>{const_cast<char*>("kv-librarian")}.data());
    AppWillFinishLaunching();
    EXPECT_TRUE(AppOpenFile("/music/bank.syx"));
    EXPECT_EQ(AppShellFilename(), "/music/bank.syx");
}

TEST_F(LaunchTest, ADocumentHandedOverAfterLaunchGoesToTheCurrentMainWindow) {
    TestWindow first("first", journal);
    TestWindow second("second", journal);
    AppWillFinishLaunching();
    AppDidFinishLaunching();
    EXPECT_TRUE(AppOpenFile("/a.slibkv"));
    second.activateWindow();
    EXPECT_TRUE(AppOpenFile("/b.slibkv"));
    EXPECT_TRUE(journal->empty());
    kvtest::PumpOnce();
    // Each document goes to the window that is current when it is delivered.
    EXPECT_EQ(*journal, (Lines{"second open /a.slibkv", "second open /b.slibkv"}));
    EXPECT_TRUE(g_app_shell_filename.empty());
}

TEST_F(LaunchTest, ADocumentWithoutAMainWindowIsDropped) {
    AppDidFinishLaunching();
    EXPECT_TRUE(AppOpenFile("/a.slibkv"));
    kvtest::PumpOnce();
    TestWindow late("late", journal);
    kvtest::PumpOnce();
    EXPECT_TRUE(journal->empty());
}

TEST_F(LaunchTest, AProcessSerialNumberIsRefused) {
    AppWillFinishLaunching();
    EXPECT_FALSE(AppOpenFile("-psn_0_12345"));
    EXPECT_TRUE(g_app_shell_filename.empty());
}

// A delegate whose first main window journals as the test's windows do.
struct WindowDelegate : ApplicationDelegate {
    explicit WindowDelegate(Journal journal) : journal(std::move(journal)) {}
    ui::Window* createWindow() override { return new TestWindow("main", journal); }
    Journal journal;
};

// A quit asked between the launch's announcement and its run (a terminate signal while the
// program starts) finds no window to close: it waits, and closes the window the launch made.
TEST_F(LaunchTest, AQuitAskedBeforeTheLaunchClosesTheWindowItMakes) {
    app.setDelegate(std::make_unique<WindowDelegate>(journal));
    AppWillFinishLaunching();
    AppShouldTerminate();
    kvtest::PumpOnce();
    EXPECT_TRUE(journal->empty());
    AppDidFinishLaunching();
    EXPECT_EQ(*journal, (Lines{"main init"}));
    kvtest::PumpOnce();
    EXPECT_EQ(*journal, (Lines{"main init", "main close", "main deleted"}));
}

// A first main window whose start-up waits with the loop running (as a splash's pause or the
// device's connection does) and journals its start and end; during the wait a terminate
// request comes. Past the wait it reaches nothing of the window, which must still live then.
class PumpingStartupWindow : public TestWindow {
public:
    explicit PumpingStartupWindow(Journal journal)
        : TestWindow("main", journal), m_journal(journal) {}
    bool startup() override {
        TestWindow::startup();
        const Journal journal = m_journal;
        journal->push_back("main startup");
        AppShouldTerminate();
        kvtest::PumpOnce();
        kvtest::PumpOnce();
        journal->push_back("main started");
        return true;
    }

private:
    Journal m_journal;
};

struct PumpingStartupDelegate : ApplicationDelegate {
    explicit PumpingStartupDelegate(Journal journal) : journal(std::move(journal)) {}
    ui::Window* createWindow() override { return new PumpingStartupWindow(journal); }
    Journal journal;
};

// The launch holds a quit until the first window's start-up has returned: a terminate signal
// while it runs closes the window after it, never under it.
TEST_F(LaunchTest, AQuitAskedDuringTheFirstWindowsStartUpClosesItAfterTheStartUp) {
    app.setDelegate(std::make_unique<PumpingStartupDelegate>(journal));
    AppWillFinishLaunching();
    AppDidFinishLaunching();
    EXPECT_EQ(*journal, (Lines{"main init", "main startup", "main started"}));
    kvtest::PumpOnce();
    EXPECT_EQ(*journal,
              (Lines{"main init", "main startup", "main started", "main close", "main deleted"}));
}

// The delegate of the RunApplication tests: counts its instances and ends at once.
struct CountingDelegate : ApplicationDelegate {
    static inline int made = 0;
    CountingDelegate() { ++made; }
    bool appInit() override { return false; }
    ui::Window* createWindow() override { return nullptr; }
};

TEST(RunApplication, RunsTheProgramWhenNoOtherInstanceRuns) {
    kvtest::ScopedUserFolders folders;
    CountingDelegate::made = 0;
    auto platform = std::make_unique<kvtest::FakePlatform>();
    auto journal = platform->journal;
    RunApplication<CountingDelegate>("KV Editor", std::move(platform));
    EXPECT_EQ(CountingDelegate::made, 1);
    EXPECT_EQ(*journal, (Lines{"init", "loop", "stop", "loop ended", "shutdown"}));
    EXPECT_EQ(Application::instance(), nullptr);
}

TEST(RunApplication, HandsTheDocumentsToARunningInstanceInstead) {
    kvtest::ScopedUserFolders folders;
    CountingDelegate::made = 0;
    std::vector<char*> argv{const_cast<char*>("kv-editor"), const_cast<char*>("/tmp/x.kvsound")};
    SetArgs(2, argv.data());
    auto platform = std::make_unique<kvtest::FakePlatform>();
    platform->otherInstanceRuns = true;
    auto journal = platform->journal;
    RunApplication<CountingDelegate>("KV Editor", std::move(platform));
    EXPECT_EQ(CountingDelegate::made, 0);
    EXPECT_EQ(*journal, (Lines{"init", "pass /tmp/x.kvsound", "shutdown"}));
    SetArgs(0, nullptr);
}

} // namespace
