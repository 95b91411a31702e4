// Quitting with changed documents: every way of quitting asks the windows in turn, and the
// first Cancel ends the whole quit.
#include "DocumentFixture.h"

#include "core/files/Files.h"
#include "support/QueuePump.h"
#include "support/ui/AnsweringFilePanels.h"
#include "ui/app/AppOperations.h"
#include "ui/app/Application.h"
#include "ui/windows/WindowHandlerScope.h"
#include "ui_dialogs/prompts/FilePrompts.h"

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace kvtest {
namespace {

using Texts = std::vector<std::string>;

// A way the program is asked to quit: Exit (Ctrl+Q) is a command of a window, which asks for
// the quit and returns before it runs; the terminate signals (SIGTERM, SIGINT) and the session's
// end come from outside any window's handler.
struct QuitPath {
    const char* name;
    std::function<void()> quit;
};

void PrintTo(const QuitPath& path, std::ostream* out) {
    *out << path.name;
}

class DocumentQuitTest : public DocumentFixture, public testing::WithParamInterface<QuitPath> {
protected:
    // Two shown windows, each with a change that is not saved.
    void twoChangedWindows() {
        first = newWindow();
        first->edit("one");
        second = newWindow();
        second->edit("two");
    }

    TestDocWindow* first = nullptr;
    TestDocWindow* second = nullptr;
};

TEST_P(DocumentQuitTest, CancelOnTheFirstQuestionKeepsEveryWindowAndItsChanges) {
    twoChangedWindows();
    saveAnswer = 2; // Cancel
    GetParam().quit();
    EXPECT_EQ(questions, Texts{"save Test"}) << "the second window is not asked";
    for (TestDocWindow* window : {first, second}) {
        EXPECT_FALSE(window->isDismissed());
        EXPECT_TRUE(window->isDocumentModified());
    }
    EXPECT_EQ(first->doc()->text, "one");
    EXPECT_EQ(second->doc()->text, "two");

    // The next quit asks again from the start; Don't Save lets both go.
    questions.clear();
    saveAnswer = 8;
    GetParam().quit();
    EXPECT_EQ(questions, (Texts{"save Test", "save Test"}));
    EXPECT_TRUE(gone(first));
    EXPECT_TRUE(gone(second));
}

TEST_P(DocumentQuitTest, CancelOnALaterQuestionKeepsThatWindowAndTheOnesAfterIt) {
    twoChangedWindows();
    TestDocWindow* third = newWindow();
    third->edit("three");
    // The first window's changes are given up; the second window's question is cancelled.
    int asked = 0;
    ui::DocumentDialogs dialogs = ui::CurrentDocumentDialogs();
    dialogs.promptSave = [this, &asked](const std::string& path, WindowId__*) {
        questions.push_back("save " + path);
        return ++asked == 1 ? 8 : 2;
    };
    const ui::DocumentDialogs previous = ui::SetDocumentDialogs(std::move(dialogs));
    GetParam().quit();
    ui::SetDocumentDialogs(previous);
    EXPECT_EQ(questions, (Texts{"save Test", "save Test"}));
    EXPECT_TRUE(gone(first));
    EXPECT_FALSE(second->isDismissed());
    EXPECT_FALSE(third->isDismissed());
    EXPECT_TRUE(third->isDocumentModified());
}

INSTANTIATE_TEST_SUITE_P(
    Paths, DocumentQuitTest,
    testing::Values(QuitPath{"ExitCommand",
                             [] {
                                 Application* app = Application::instance();
                                 {
                                     ui::WindowHandlerScope command(*app->mainWindows().front());
                                     app->quit();
                                 }
                                 PumpUntil([app] { return !app->dialogs().quitWaits(); },
                                           kAnswerMs);
                             }},
                    QuitPath{"TerminateRequest", [] { AppShouldTerminate(); }}),
    [](const testing::TestParamInfo<QuitPath>& info) { return std::string(info.param.name); });

// A quit request (a signal, the session's end) while the Save As chooser of an untitled window
// with changes is open: the user's name is saved first, and the quit then has nothing to ask.
TEST_F(DocumentFixture, AQuitWhileTheSaveAsChooserIsOpenSavesTheChosenFileFirst) {
    AnsweringFilePanels panels;
    panels.holdOpen = true;
    ui::DocumentDialogs dialogs = ui::CurrentDocumentDialogs();
    dialogs.fileSave = [](const std::string& filter, const std::string& title,
                          const std::string& name, const std::string& section) {
        return ui::PromptFileSave(filter, title, name, section);
    };
    const ui::DocumentDialogs previous = ui::SetDocumentDialogs(std::move(dialogs));
    TestDocWindow* window = newWindow();
    window->edit("kept");
    const std::string chosen = folder / "chosen.tdoc";
    // Once the chooser is open the quit comes; on a later poll the user names the file and
    // presses Save.
    WhenReady([&] { return panels.isOpen(); },
              [&] {
                  AppShouldTerminate();
                  WhenReady([] { return true; },
                            [&] {
                                panels.saveAnswer = chosen;
                                panels.close();
                            });
              });
    {
        // Save As from the window's menu: a command of the window.
        ui::WindowHandlerScope command(*window);
        window->saveAs();
    }
    EXPECT_TRUE(gone(window));
    ui::SetDocumentDialogs(previous);
    EXPECT_TRUE(questions.empty()) << questions.front();
    EXPECT_TRUE(FileExists(chosen));
}

} // namespace
} // namespace kvtest
