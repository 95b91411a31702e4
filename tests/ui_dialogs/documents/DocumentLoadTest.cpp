// The document window's loads: they run on a thread of their own, held by the test's gate.
#include "DocumentFixture.h"

#include "core/files/Files.h"
#include "support/FifoTrap.h"
#include "support/LeaseHolder.h"
#include "support/QueuePump.h"
#include "ui/app/AppOperations.h"
#include "ui/app/Application.h"
#include "ui/windows/WindowHandlerScope.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <ostream>

namespace kvtest {
namespace {

class DocumentLoadTest : public DocumentFixture {
protected:
    // A window that has loaded the file, without a gate.
    TestDocWindow* windowWith(const std::string& path) {
        TestDocWindow* window = newWindow();
        window->openFile(path);
        EXPECT_TRUE(loaded(window));
        return window;
    }
    // A file holding the text, in the scratch folder.
    std::string file(const std::string& name, const std::string& text) {
        const std::string path = folder / name;
        WriteDocFile(path, text);
        return path;
    }
    // The bytes of a document file holding the text.
    std::string fileBytes(const std::string& text) {
        const std::string path = file("bytes.tdoc", text);
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // A new window loading the path, which the holder keeps under its lease: the load has
    // started the lease's break. Null when the holder got no lease or the load never came.
    TestDocWindow* leasedLoad(const std::string& path, LeaseHolder& holder) {
        if (!holder.holds()) {
            ADD_FAILURE() << "no write lease on a file in " << folder.path();
            return nullptr;
        }
        TestDocWindow* window = newWindow();
        window->openFile(path);
        return holder.told(std::chrono::milliseconds(kAnswerMs)) ? window : nullptr;
    }
    // A new window whose load of the path is held inside the gate; null when it never got there.
    TestDocWindow* heldLoad(const std::string& path) {
        TestDocWindow* window = newWindow();
        gate = std::make_shared<LoadGate>();
        window->openFile(path);
        return WaitUntil([this] { return gate->entered() == 1; }, kAnswerMs) ? window : nullptr;
    }
};

TEST_F(DocumentLoadTest, TakesTheLoadedFileOnlyWhenTheLoadHasEnded) {
    const std::string path = file("bank.tdoc", "piano");
    TestDocWindow* window = heldLoad(path);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isLoading());
    EXPECT_EQ(window->filePath(), "Test");
    EXPECT_EQ(window->windowTitle(), "Test");
    EXPECT_EQ(window->doc()->text, "new 0");

    gate->release();
    ASSERT_TRUE(loaded(window));
    EXPECT_EQ(window->filePath(), path);
    EXPECT_EQ(window->windowTitle(), "bank.tdoc");
    EXPECT_EQ(window->doc()->text, "piano");
    EXPECT_FALSE(window->isDocumentModified());
    EXPECT_FALSE(window->canUndo());
    EXPECT_EQ(window->undoList().undoCount(), 1u);
    EXPECT_EQ(recentFiles(), std::vector<std::string>{path});
    EXPECT_TRUE(docErrors.empty());
}

TEST_F(DocumentLoadTest, ClosingDuringALoadStopsItAndShowsNoError) {
    const std::string path = file("bank.tdoc", "piano");
    TestDocWindow* window = heldLoad(path);
    ASSERT_NE(window, nullptr);

    // The gate stays shut: only the abort can end the load.
    window->closeWindow();
    EXPECT_TRUE(gone(window));
    EXPECT_TRUE(docErrors.empty());
    EXPECT_TRUE(recentFiles().empty());
    EXPECT_EQ(ReadDocFile(path), "piano");
}

TEST_F(DocumentLoadTest, ACompletionThatArrivesAfterTheCloseTouchesNothing) {
    const std::string path = file("bank.tdoc", "piano");
    TestDocWindow* window = heldLoad(path);
    ASSERT_NE(window, nullptr);

    // The load may end either way now; its completion is queued while the close waits for it.
    gate->release();
    window->closeWindow();
    ASSERT_TRUE(window->isDismissed());
    EXPECT_TRUE(gone(window));
    EXPECT_TRUE(recentFiles().empty());
    EXPECT_TRUE(docErrors.empty());
}

TEST_F(DocumentLoadTest, ASecondOpenWhileLoadingIsRefused) {
    const std::string first = file("first.tdoc", "one");
    const std::string second = file("second.tdoc", "two");
    TestDocWindow* window = heldLoad(first);
    ASSERT_NE(window, nullptr);

    EXPECT_FALSE(window->openFile(second));
    window->openDocument(second);
    EXPECT_FALSE(window->showFile(second));
    gate->release();
    ASSERT_TRUE(loaded(window));
    PumpFor(20);
    EXPECT_EQ(gate->entered(), 1);
    EXPECT_EQ(window->filePath(), first);
    EXPECT_EQ(window->doc()->text, "one");
}

TEST_F(DocumentLoadTest, FilesRoutedWhileALoadRunsGoToNewWindows) {
    const std::string first = file("first.tdoc", "one");
    const std::string second = file("second.tdoc", "two");
    TestDocWindow* window = newWindow();
    gate = std::make_shared<LoadGate>();
    window->onDropFiles({first, second});
    ASSERT_TRUE(WaitUntil([this] { return gate->entered() == 2; }, kAnswerMs));
    ASSERT_EQ(DocumentWindow::m_windows.size(), 2u);

    gate->release();
    auto* other = static_cast<TestDocWindow*>(DocumentWindow::m_windows[1]);
    ASSERT_TRUE(loaded(window));
    ASSERT_TRUE(loaded(other));
    EXPECT_EQ(window->doc()->text, "one");
    EXPECT_EQ(other->doc()->text, "two");
    EXPECT_EQ(other->filePath(), second);
}

TEST_F(DocumentLoadTest, AFailedLoadKeepsTheDocumentSoASaveWritesWhatTheWindowShowed) {
    const std::string kept = file("kept.tdoc", "precious");
    const std::string broken = file("broken.tdoc", "broken");
    const uint64_t brokenSize = GetFileSize(broken);
    TestDocWindow* window = windowWith(kept);
    window->edit("precious and edited");
    saveAnswer = 8; // the open asks first: Don't Save

    window->openFile(broken);
    ASSERT_TRUE(loaded(window));
    ASSERT_EQ(docErrors.size(), 1u);
    EXPECT_EQ(docErrors[0], "Error loading file\n\nbroken.tdoc\n\nThe file is damaged!");
    EXPECT_EQ(window->filePath(), kept);
    EXPECT_EQ(window->windowTitle(), "kept.tdoc");
    EXPECT_EQ(window->doc()->text, "precious and edited");
    EXPECT_TRUE(window->isDocumentModified());
    EXPECT_TRUE(window->canUndo());

    EXPECT_TRUE(window->save());
    EXPECT_EQ(ReadDocFile(kept), "precious and edited");
    EXPECT_EQ(GetFileSize(broken), brokenSize);
}

// The views let go of the document when a load starts; a load that fails hands them back the
// document the window kept, in a new window as in one that showed a file.
TEST_F(DocumentLoadTest, AFailedLoadGivesTheViewsBackTheDocumentTheWindowKept) {
    const std::string kept = file("kept.tdoc", "precious");
    const std::string broken = file("broken.tdoc", "broken");
    for (TestDocWindow* window : {newWindow(), windowWith(kept)}) {
        Document* before = window->document();
        ASSERT_EQ(window->shown, before);
        window->openFile(broken);
        EXPECT_EQ(window->shown, nullptr) << "let go while the load runs";
        ASSERT_TRUE(loaded(window));
        EXPECT_EQ(window->document(), before);
        EXPECT_EQ(window->shown, before);
    }
    EXPECT_EQ(docErrors.size(), 2u);
}

TEST_F(DocumentLoadTest, AWindowMadeForALoadThatFailsCloses) {
    const std::string first = file("first.tdoc", "one");
    const std::string broken = file("broken.tdoc", "broken");
    TestDocWindow* window = windowWith(first);
    window->onInstanceData(broken);
    ASSERT_EQ(DocumentWindow::m_windows.size(), 2u);
    DocumentWindow* made = DocumentWindow::m_windows[1];
    EXPECT_TRUE(gone(made));
    EXPECT_EQ(docErrors.size(), 1u);
    EXPECT_EQ(window->filePath(), first);
    EXPECT_EQ(window->doc()->text, "one");
    EXPECT_FALSE(window->isDismissed());
}

// Closing it would end the program because of a file it could not read.
TEST_F(DocumentLoadTest, AWindowMadeForAFailedLoadStaysWhenItIsTheLastOne) {
    const std::string first = file("first.tdoc", "one");
    const std::string broken = file("broken.tdoc", "broken");
    TestDocWindow* window = windowWith(first);
    gate = std::make_shared<LoadGate>();
    window->onInstanceData(broken);
    ASSERT_EQ(DocumentWindow::m_windows.size(), 2u);
    auto* made = static_cast<TestDocWindow*>(DocumentWindow::m_windows[1]);
    ASSERT_TRUE(WaitUntil([this] { return gate->entered() == 1; }, kAnswerMs));
    window->closeWindow();
    ASSERT_TRUE(gone(window));

    gate->release();
    ASSERT_TRUE(loaded(made));
    EXPECT_EQ(docErrors.size(), 1u);
    EXPECT_FALSE(made->isDismissed());
    EXPECT_EQ(made->shown, made->document());
    EXPECT_EQ(made->doc()->text, "new 0");
}

// A named pipe would hold the loader until some program wrote to it, and the close that waits
// for the loader would hold the program.
TEST_F(DocumentLoadTest, APipeHandedOverFailsAtOnceAndTheWindowStillCloses) {
    FifoTrap fifo(folder / "pipe.tdoc");
    ASSERT_TRUE(fifo.made());
    TestDocWindow* window = newWindow();
    EXPECT_TRUE(fifo.returnsWithoutAWriter([&] {
        window->onInstanceData(fifo.path());
        EXPECT_TRUE(loaded(window));
    }));
    EXPECT_EQ(docErrors, std::vector<std::string>{
                             "Error loading file\n\npipe.tdoc\n\nIt is not a regular file!"});
    EXPECT_EQ(window->filePath(), "Test");
    EXPECT_TRUE(fifo.returnsWithoutAWriter([&] { window->closeWindow(); }));
    EXPECT_TRUE(gone(window));
}

// A file on which another program holds a lease (a file server's client caching it): the load
// waits in the background while the window goes on, and takes the file once it is given up.
TEST_F(DocumentLoadTest, ALeasedFileLoadsOnceTheLeaseIsGivenUp) {
    const std::string path = folder / "leased.tdoc";
    LeaseHolder holder(path, fileBytes("piano"), LeaseHolder::GivesUp::WhenAsked);
    TestDocWindow* window = leasedLoad(path, holder);
    ASSERT_NE(window, nullptr);
    PumpOnce();
    EXPECT_TRUE(window->isLoading());

    holder.letGo();
    ASSERT_TRUE(loaded(window));
    EXPECT_EQ(window->doc()->text, "piano");
    EXPECT_EQ(window->filePath(), path);
    EXPECT_TRUE(docErrors.empty());
    EXPECT_TRUE(holder.gaveUp());
}

// A way a window loading a file goes: its own Close, or a quit of the program.
struct WindowLeaving {
    const char* name;
    std::function<void(DocumentWindow&)> leave;
};

void PrintTo(const WindowLeaving& way, std::ostream* out) {
    *out << way.name;
}

class LeaseNeverGivenUp : public DocumentLoadTest,
                          public testing::WithParamInterface<WindowLeaving> {};

// A lease whose holder never answers holds an open for the system's lease-break time (45 s by
// default): the window and the program go at once all the same, and the load is dropped.
TEST_P(LeaseNeverGivenUp, TheWindowLoadingTheFileGoesAtOnce) {
    const std::string path = folder / "leased.tdoc";
    LeaseHolder holder(path, fileBytes("piano"), LeaseHolder::GivesUp::WhenAsked);
    TestDocWindow* window = leasedLoad(path, holder);
    ASSERT_NE(window, nullptr);

    bool wentAway = false;
    const bool wentWhileHeld = holder.returnsWhileHeld([&] {
        GetParam().leave(*window);
        wentAway = gone(window);
    });
    EXPECT_TRUE(wentAway);
    EXPECT_TRUE(wentWhileHeld) << "the window waited for the lease";
    EXPECT_TRUE(docErrors.empty());
    EXPECT_TRUE(errors.empty());
    EXPECT_TRUE(recentFiles().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Ways, LeaseNeverGivenUp,
    testing::Values(WindowLeaving{"Close", [](DocumentWindow& window) { window.closeWindow(); }},
                    WindowLeaving{"ExitCommand",
                                  [](DocumentWindow& window) {
                                      // Chosen in the window's menu: the quit runs once the command
                                      // returns.
                                      const ui::WindowHandlerScope command(window);
                                      Application::instance()->quit();
                                  }},
                    WindowLeaving{"TerminateRequest",
                                  [](DocumentWindow&) { AppShouldTerminate(); }}),
    [](const testing::TestParamInfo<WindowLeaving>& info) { return std::string(info.param.name); });

// A second launch with many files: the loads that fail are told in one box, in the order the
// files came, instead of one box each.
TEST_F(DocumentLoadTest, FailedLoadsOfOneHandOverAreToldInOneBox) {
    const std::string one = file("one.tdoc", "broken");
    const std::string good = file("good.tdoc", "piano");
    const std::string two = file("two.tdoc", "broken");
    const std::string three = file("three.tdoc", "broken");
    newWindow()->activateWindow();
    AppOpenFiles({one, good, two, three});
    PumpOnce();
    ASSERT_TRUE(PumpUntil(
        [] {
            return std::none_of(DocumentWindow::m_windows.begin(), DocumentWindow::m_windows.end(),
                                [](DocumentWindow* w) { return w->isLoading(); });
        },
        kAnswerMs));
    ASSERT_TRUE(PumpUntil([this] { return !docErrors.empty(); }, kAnswerMs));
    EXPECT_EQ(docErrors, std::vector<std::string>{"Error loading files\n\n"
                                                  "one.tdoc: The file is damaged!\n"
                                                  "two.tdoc: The file is damaged!\n"
                                                  "three.tdoc: The file is damaged!"});

    // A hand-over of one file tells its failure as before.
    docErrors.clear();
    AppOpenFiles({file("four.tdoc", "broken")});
    PumpOnce();
    ASSERT_TRUE(PumpUntil([this] { return !docErrors.empty(); }, kAnswerMs));
    EXPECT_EQ(docErrors,
              std::vector<std::string>{"Error loading file\n\nfour.tdoc\n\nThe file is damaged!"});
}

TEST_F(DocumentLoadTest, ARecoveredDocumentIsAnUntitledCopyOfItsKindSoASaveAsksForAName) {
    const std::string damaged = file("bank.tdx", "damaged piano");
    TestDocWindow* window = windowWith(damaged);
    EXPECT_EQ(window->filePath(), "bank (recovered)");
    EXPECT_EQ(window->windowTitle(), "bank (recovered)");
    EXPECT_EQ(window->doc()->text, "damaged piano");
    EXPECT_TRUE(docErrors.empty());

    window->edit("piano, mended");
    savePath = folder / "mended.tdx";
    EXPECT_TRUE(window->save());
    EXPECT_EQ(savePrompts,
              std::vector<std::string>{"Other Files (*.tdx)|Save File|bank (recovered)"});
    EXPECT_EQ(ReadDocFile(damaged), "damaged piano");
    EXPECT_EQ(ReadDocFile(savePath), "piano, mended");
    EXPECT_EQ(window->filePath(), savePath);
}

TEST_F(DocumentLoadTest, AFileShownInAWindowActivatesItInsteadOfLoadingAgain) {
    const std::string path = file("bank.tdoc", "piano");
    TestDocWindow* shower = windowWith(path);
    TestDocWindow* other = newWindow();
    other->activateWindow();

    other->onInstanceData(path);
    EXPECT_FALSE(other->isLoading());
    EXPECT_TRUE(shower->isWindowActivated());
    EXPECT_EQ(other->filePath(), "Test");
    EXPECT_EQ(DocumentWindow::m_windows.size(), 2u);
}

TEST_F(DocumentLoadTest, AWindowInUseSendsTheFileToANewWindow) {
    const std::string first = file("first.tdoc", "one");
    const std::string second = file("second.tdoc", "two");
    TestDocWindow* fresh = newWindow();
    fresh->onInstanceData(first);
    ASSERT_TRUE(loaded(fresh));
    EXPECT_EQ(DocumentWindow::m_windows.size(), 1u);

    fresh->onInstanceData(second);
    ASSERT_EQ(DocumentWindow::m_windows.size(), 2u);
    auto* other = static_cast<TestDocWindow*>(DocumentWindow::m_windows[1]);
    ASSERT_TRUE(loaded(other));
    EXPECT_EQ(other->filePath(), second);
    EXPECT_EQ(fresh->filePath(), first);
    EXPECT_EQ(recentFiles(), (std::vector<std::string>{second, first}));
}

TEST_F(DocumentLoadTest, AChangedNewDocumentIsInUse) {
    const std::string path = file("bank.tdoc", "piano");
    TestDocWindow* window = newWindow();
    window->edit("typed");

    window->onInstanceData(path);
    ASSERT_EQ(DocumentWindow::m_windows.size(), 2u);
    EXPECT_EQ(window->doc()->text, "typed");
    ASSERT_TRUE(loaded(static_cast<TestDocWindow*>(DocumentWindow::m_windows[1])));
}

TEST_F(DocumentLoadTest, TheLastRecentFileIsShownAtStartUp) {
    const std::string path = file("bank.tdoc", "piano");
    windowWith(path)->dismissWindow();
    ASSERT_TRUE(PumpUntil([] { return DocumentWindow::m_windows.empty(); }, kAnswerMs));

    auto* window = new TestDocWindow(&gate);
    window->showLastFileOrView(1);
    ASSERT_TRUE(loaded(window));
    EXPECT_TRUE(window->isWindowVisible());
    EXPECT_EQ(window->filePath(), path);
}

} // namespace
} // namespace kvtest
