#include "ui_dialogs/prompts/FilePrompts.h"

#include "core/files/AtomicWrite.h"
#include "core/files/Files.h"
#include "core/files/ResourceFiles.h"
#include "midi/services/Prompts.h"
#include "support/FifoTrap.h"
#include "support/NoOpener.h"
#include "support/QueuePump.h"
#include "support/ScratchFolder.h"
#include "support/ui/UiTestApp.h"
#include "ui/TestWindows.h"
#include "ui/app/AppOperations.h"
#include "ui/app/Application.h"
#include "ui/dialogs/Dialog.h"
#include "ui/platform/FilePanels.h"
#include "ui/services/CurrentFilePanels.h"
#include "ui_dialogs/messages/MessageBoxes.h"
#include "ui_dialogs/messages/MessageDlg.h"
#include "ui_dialogs/prompts/PromptHooks.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace kvtest {
namespace {

ui::MessageDlg* CurrentBox() {
    auto* app = Application::instance();
    return app ? dynamic_cast<ui::MessageDlg*>(ui::getWindow(app->activeDialogId())) : nullptr;
}

// Opens and closes the writing end of the named pipe; true when a reader was waiting for it.
bool OpenForWriting(const std::string& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

// Panels that record each request and answer with the test's paths. The save panel chooses
// its answers in turn, asking about replacing as a real panel does, and takes the first one
// that is not declined.
class FakePanels : public ui::FilePanels {
public:
    std::string openFile(const ui::FilePanelRequest& request) override {
        requests.push_back(request);
        return answers.empty() ? std::string() : answers.front();
    }
    std::vector<std::string> openFiles(const ui::FilePanelRequest& request) override {
        requests.push_back(request);
        return answers;
    }
    std::string saveFile(const ui::FilePanelRequest& request) override {
        requests.push_back(request);
        for (const std::string& chosen : answers) {
            const std::string path = request.complete ? request.complete(chosen) : chosen;
            replaceQuestions.push_back(path);
            if (!FileExists(path) || !request.confirmReplace || request.confirmReplace(path))
                return path;
        }
        return {};
    }
    std::string chooseFolder(const ui::FilePanelRequest& request) override {
        requests.push_back(request);
        return answers.empty() ? std::string() : answers.front();
    }

    std::vector<ui::FilePanelRequest> requests;
    std::vector<std::string> answers;
    std::vector<std::string> replaceQuestions;
};

class FilePromptsTest : public testing::Test {
protected:
    FilePromptsTest() { m_previous = ui::SetFilePanels(&panels); }
    ~FilePromptsTest() override { ui::SetFilePanels(m_previous); }

    std::string remembered(const std::string& key) {
        return testApp.app().readProfileString("FileDialog", key, "");
    }

    UiTestApp testApp;
    ScratchFolder folder;
    FakePanels panels;

private:
    ui::FilePanels* m_previous = nullptr;
};

TEST_F(FilePromptsTest, TheFirstExtensionCompletesANameWithoutOneOfTheFilters) {
    const std::vector<std::string> csv{"csv"};
    EXPECT_EQ(ui::AddFirstExtension("report", csv), "report.csv");
    EXPECT_EQ(ui::AddFirstExtension("report.txt", csv), "report.txt.csv");
    EXPECT_EQ(ui::AddFirstExtension("list.CSV", csv), "list.CSV");
    EXPECT_EQ(ui::AddFirstExtension("", csv), "");
    EXPECT_EQ(ui::AddFirstExtension("report", {}), "report");
}

TEST_F(FilePromptsTest, OpenStartsInTheRememberedFolderAndRemembersTheChoice) {
    testApp.app().writeFileDialogPath("sysex", folder.path());
    panels.answers = {folder / "dump.syx"};
    EXPECT_EQ(ui::PromptFileOpen("SysEx (*.syx)||", "Send", "sysex"), folder / "dump.syx");
    ASSERT_EQ(panels.requests.size(), 1u);
    EXPECT_EQ(panels.requests[0].folder, folder.path());
    EXPECT_EQ(panels.requests[0].filter, "SysEx (*.syx)");
    EXPECT_EQ(panels.requests[0].title, "Send");
    EXPECT_EQ(remembered("sysex"), folder / "dump.syx");
}

TEST_F(FilePromptsTest, ACancelledPromptRemembersNothing) {
    testApp.app().writeFileDialogPath("sysex", folder.path());
    EXPECT_EQ(ui::PromptFileOpen("SysEx (*.syx)", "Send", "sysex"), "");
    EXPECT_EQ(ui::PromptDir("Folder", "sysex"), "");
    EXPECT_TRUE(ui::PromptFilesOpen("SysEx (*.syx)", "Send", "sysex").empty());
    EXPECT_EQ(ui::PromptFileSave("SysEx (*.syx)", "Save", "x", "sysex"), "");
    EXPECT_EQ(remembered("sysex"), folder.path());
}

TEST_F(FilePromptsTest, TheEmptySectionIsStoredUnderApp) {
    panels.answers = {folder.path()};
    EXPECT_EQ(ui::PromptDir("Folder", ""), folder.path());
    EXPECT_EQ(remembered("app"), folder.path());
}

TEST_F(FilePromptsTest, SeveralFilesComeBackInNaturalOrder) {
    panels.answers = {folder / "b10.syx", folder / "b2.syx", folder / "a.syx"};
    EXPECT_EQ(ui::PromptFilesOpen("SysEx (*.syx)", "Open", "many"),
              (std::vector<std::string>{folder / "a.syx", folder / "b2.syx", folder / "b10.syx"}));
    EXPECT_EQ(remembered("many"), folder / "b10.syx");
}

// What the save prompt proposes for a name, and what a typed name comes back as.
struct SaveCase {
    std::string name;
    std::string proposed; // the panel's file name
    std::string typed;
    std::string result;
};

class FileSavePromptTest : public FilePromptsTest, public testing::WithParamInterface<SaveCase> {};

TEST_P(FileSavePromptTest, TheResultAlwaysCarriesAnExtensionOfTheFilter) {
    const SaveCase c = GetParam();
    testApp.app().writeFileDialogPath("", folder.path());
    panels.answers = {folder / c.typed};
    EXPECT_EQ(ui::PromptFileSave("CSV File (*.csv)|", "Export", c.name, ""), folder / c.result);
    ASSERT_EQ(panels.requests.size(), 1u);
    EXPECT_EQ(panels.requests[0].folder, folder.path());
    EXPECT_EQ(panels.requests[0].name, c.proposed);
    EXPECT_EQ(panels.requests[0].filter, "CSV File (*.csv)");
    EXPECT_EQ(remembered("app"), folder / c.result);
}

INSTANTIATE_TEST_SUITE_P(Names, FileSavePromptTest,
                         testing::Values(SaveCase{"report", "report.csv", "report", "report.csv"},
                                         SaveCase{"", "", "report.txt", "report.txt.csv"},
                                         SaveCase{"list.CSV", "list.CSV", "list.CSV", "list.CSV"}));

TEST_F(FilePromptsTest, ANameWithAFolderStartsThere) {
    testApp.app().writeFileDialogPath("", "/");
    panels.answers = {};
    ui::PromptFileSave("CSV File (*.csv)", "Export", folder / "sub/report", "");
    ASSERT_EQ(panels.requests.size(), 1u);
    EXPECT_EQ(panels.requests[0].folder, folder / "sub");
    EXPECT_EQ(panels.requests[0].name, "report.csv");
}

TEST_F(FilePromptsTest, ThePanelCompletesTheNameBeforeAskingAboutReplacing) {
    ui::PromptFileSave("SysEx (*.syx)", "Save", "bank", "");
    ASSERT_EQ(panels.requests.size(), 1u);
    const ui::FilePanelRequest& request = panels.requests[0];
    ASSERT_TRUE(request.complete);
    EXPECT_EQ(request.complete("/x/bank"), "/x/bank.syx");
    EXPECT_EQ(request.complete("/x/bank.SYX"), "/x/bank.SYX");
    EXPECT_TRUE(request.confirmReplace);
}

TEST_F(FilePromptsTest, OpenersUseTheLauncherWithAnArgumentVector) {
    ui::PromptShellOpen("see http://example.com/manual");
    const std::string program = folder / "editor";
    WriteFileAtomically(program, "#!/bin/sh\n");
    ui::PromptExecute(program, "/tmp/sound file.snd");
    ui::PromptExecute(program, "");
    EXPECT_EQ(testApp.services().launches,
              (std::vector<std::vector<std::string>>{{"xdg-open", "see http://example.com/manual"},
                                                     {program, "/tmp/sound file.snd"},
                                                     {program}}));
}

TEST_F(FilePromptsTest, AShippedFileOpensFromTheResourceFolder) {
    ASSERT_FALSE(ResourceFolder().empty());
    ui::PromptOpenResource("searchfile.png");
    EXPECT_EQ(testApp.services().launches,
              (std::vector<std::vector<std::string>>{
                  {"xdg-open", ResourceFolder() + "/searchfile.png"}}));
}

TEST_F(FilePromptsTest, TheMidiLayerAsksThroughThePrompts) {
    const PromptHandlers previous = SetPromptHandlers({});
    SetPromptHandlers(previous);
    InstallFilePrompts();
    panels.answers = {folder / "names"};
    EXPECT_EQ(::PromptFileSave("Text (*.txt)", "Save", "names", ""), folder / "names.txt");
    EXPECT_EQ(::PromptFileOpen("Text (*.txt)", "Open", "ins"), folder / "names");
    SetPromptHandlers(previous);
}

TEST_F(FilePromptsTest, AMissingTargetSaysFileNotFoundAndStartsNothing) {
    std::vector<std::string> shown;
    const auto readBox = [&] {
        testApp.app().post([&] {
            auto* box =
                dynamic_cast<ui::MessageDlg*>(ui::getWindow(testApp.app().activeDialogId()));
            ASSERT_NE(box, nullptr);
            shown.push_back(box->heading + "|" + box->text);
            box->endDialog(ui::ModalOk);
        });
    };
    readBox();
    ui::PromptShellOpen(folder / "gone.pdf");
    readBox();
    ui::PromptExecute(folder / "gone-editor", "/tmp/x.snd");
    readBox();
    ui::PromptOpenResource("gone-guide.pdf");
    EXPECT_EQ(shown,
              (std::vector<std::string>{"File not found!|gone.pdf", "File not found!|gone-editor",
                                        "File not found!|gone-guide.pdf"}));
    EXPECT_TRUE(testApp.services().launches.empty());
}

// Where no program opens files (xdg-open missing), Help > Manual and the product page must not
// do nothing at all.
TEST_F(FilePromptsTest, AnOpenerThatCannotBeStartedIsToldInABox) {
    const std::string manual = folder / "manual.pdf";
    ASSERT_TRUE(WriteFileAtomically(manual, "%PDF"));
    const NoOpener noOpener;
    testApp.services().startsPrograms = true;
    std::vector<std::string> shown;
    const std::string mail = "mailto:info@example.com?subject=KV%20Librarian";
    for (const std::string& target : {manual, std::string("https://example.com/kv"), mail}) {
        testApp.app().post([&] {
            auto* box =
                dynamic_cast<ui::MessageDlg*>(ui::getWindow(testApp.app().activeDialogId()));
            ASSERT_NE(box, nullptr) << "no box for " << target;
            shown.push_back(box->heading + "|" + box->text);
            box->endDialog(ui::ModalOk);
        });
        ui::PromptShellOpen(target);
    }
    const std::string reason =
        "\n\nxdg-open, which opens files and web pages with the desktop's programs, could not "
        "be started.";
    EXPECT_EQ(shown, (std::vector<std::string>{"Cannot open|manual.pdf" + reason,
                                               "Cannot open|https://example.com/kv" + reason,
                                               "Cannot open|" + mail + reason}));
}

// Where xdg-open starts but finds no program for the target (no PDF viewer, browser or mail
// program), it ends with a failure status: a box says so then, naming the address or the file's
// whole path. Meanwhile nothing waits for it: the call returns while xdg-open still runs.
TEST_F(FilePromptsTest, AnOpenerThatFindsNoProgramIsToldInABoxOnceItEnds) {
    const std::string manual = folder / "manual.pdf";
    ASSERT_TRUE(WriteFileAtomically(manual, "%PDF"));
    FifoTrap gate(folder / "gate");
    ASSERT_TRUE(gate.made());
    const FailingOpener opener(gate.path());
    testApp.services().startsPrograms = true;
    // The program's window, up while xdg-open runs.
    TestWindow main("main", NewJournal());
    main.showWindow(true);
    std::vector<std::string> shown;
    const std::string mail = "mailto:info@example.com?subject=KV%20Librarian";
    for (const std::string& target : {manual, std::string("https://example.com/kv"), mail}) {
        SCOPED_TRACE(target);
        const size_t before = shown.size();
        WhenReady([] { return CurrentBox() != nullptr; },
                  [&] {
                      ui::MessageDlg* box = CurrentBox();
                      shown.push_back(box->heading + "|" + box->text);
                      box->endDialog(ui::ModalOk);
                  });
        EXPECT_TRUE(gate.returnsWithoutAWriter([&] { ui::PromptShellOpen(target); }))
            << "the call waited for xdg-open";
        EXPECT_EQ(shown.size(), before) << "no box while xdg-open runs";
        // Lets xdg-open end: the gate opens once xdg-open waits at it.
        EXPECT_TRUE(PumpUntil([&] { return OpenForWriting(gate.path()); }, kAnswerMs));
        EXPECT_TRUE(PumpUntil([&] { return shown.size() > before; }, kAnswerMs));
    }
    const std::string why = "\n\nNo program on this computer could open it.";
    EXPECT_EQ(shown, (std::vector<std::string>{"Cannot open|" + manual + why,
                                               "Cannot open|https://example.com/kv" + why,
                                               "Cannot open|" + mail + why}));
}

// A main window whose close and commands run the test's step first.
class SteppedWindow : public TestWindow {
public:
    using TestWindow::TestWindow;
    bool onCloseWindow() override {
        if (closing)
            closing();
        return TestWindow::onCloseWindow();
    }
    void onCommand(int id) override {
        TestWindow::onCommand(id);
        if (command)
            command();
    }
    std::function<void()> closing;
    std::function<void()> command;
};

// Answers every box from the loop it runs in, as the user would: the heading of each is kept,
// and OK ends it. A box that is no report waits for ready first.
void AnswerBoxes(std::vector<std::string>& headings, std::function<bool()> ready) {
    WhenReady(
        [ready] {
            const ui::MessageDlg* box = CurrentBox();
            return box != nullptr && (box->heading == "Cannot open" || ready());
        },
        [&headings, ready] {
            ui::MessageDlg* box = CurrentBox();
            headings.push_back(box->heading);
            box->endDialog(ui::ModalOk);
            AnswerBoxes(headings, ready);
        });
}

// xdg-open's failure comes long after the command that started it: a report of the program's
// own. Once a quit is under way, or no main window is left, it shows no box: a box then would
// be taken for the user's own dialog, which a waiting quit leaves alone, or stand alone after
// the last window, and the program would not end. The program's own loop runs, and ends.
TEST_F(FilePromptsTest, AnOpenersLateFailureShowsNoBoxOnceAQuitIsUnderWay) {
    enum class Fails {
        // During a command, before any quit: told.
        BeforeTheQuit,
        // During a command that the quit waits for.
        WhileTheQuitWaitsForACommand,
        // While the quit's close asks about the window's changes.
        WhileTheQuitAsksAboutChanges,
        // As the quit closes the last window: the report runs from the loop's last polls.
        AsTheQuitClosesTheLastWindow,
    };
    struct Case {
        const char* what;
        Fails fails;
        std::vector<std::string> boxes;
    };
    const Case cases[] = {
        {"before the quit", Fails::BeforeTheQuit, {"Cannot open"}},
        {"while the quit waits for a command", Fails::WhileTheQuitWaitsForACommand, {}},
        {"while the quit asks about changes", Fails::WhileTheQuitAsksAboutChanges, {"KV"}},
        {"as the quit closes the last window", Fails::AsTheQuitClosesTheLastWindow, {}},
    };
    Application& app = testApp.app();
    std::vector<std::string> boxes;
    bool reported = false;
    // The save question is answered once the failure has been reported in its loop.
    AnswerBoxes(boxes, [&reported] { return reported; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        boxes.clear();
        reported = false;
        const Journal journal = NewJournal();
        auto* window = new SteppedWindow("main", journal);
        window->setAutoDelete();
        window->showWindow(true);
        testApp.services().watched.clear();
        ui::PromptShellOpen("https://example.com/kv");
        ASSERT_EQ(testApp.services().watched.size(), 1u);
        // xdg-open ends with "no program found": its report reaches the main thread's queue.
        const auto fail = [&] {
            app.post([&] {
                testApp.services().watched.front()(3);
                reported = true;
            });
        };
        window->command = [&] {
            if (c.fails != Fails::BeforeTheQuit)
                AppShouldTerminate();
            if (c.fails == Fails::BeforeTheQuit || c.fails == Fails::WhileTheQuitWaitsForACommand) {
                fail();
                // The command waits, as for the piano, until the report has come.
                EXPECT_TRUE(PumpUntil([&] { return reported; }, kAnswerMs));
            }
            if (c.fails == Fails::BeforeTheQuit)
                AppShouldTerminate();
        };
        window->closing = [&] {
            if (c.fails == Fails::WhileTheQuitAsksAboutChanges) {
                fail();
                ui::yesNo("Save the changes?", "KV");
            } else if (c.fails == Fails::AsTheQuitClosesTheLastWindow) {
                fail();
            }
        };
        app.postCommand(window, 7);
        app.exec();
        EXPECT_FALSE(testApp.platform().loopTimedOut);
        EXPECT_TRUE(reported);
        EXPECT_EQ(journal->back(), "main deleted");
        EXPECT_EQ(boxes, c.boxes);
    }
}

} // namespace
} // namespace kvtest
