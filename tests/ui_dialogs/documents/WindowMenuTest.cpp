/*
 * Checks the window menu against real document windows opened through the fixture. A test opens
 * and edits windows, populates the menu, triggers one of its commands by its text, and then
 * compares the shared list DocumentWindow::m_windows with the windows that should be left. Closing
 * finishes through the event queue, so these checks pump the queue until the list has the expected
 * size or the time runs out.
 */
#include "ui_dialogs/documents/WindowMenu.h"

#include "DocumentFixture.h"
#include "support/QueuePump.h"

#include <string>
#include <vector>

namespace kvtest {
namespace {

class WindowMenuTest : public DocumentFixture {
protected:
    // The entries as texts, "[x]" before a checked one, "-" for a separator.
    std::vector<std::string> entries() {
        menu.populate();
        std::vector<std::string> texts;
        for (const auto& item : menu.items()) {
            const ui::Command* command = item->command();
            if (command->type == ui::Command::Separator)
                texts.push_back("-");
            else
                texts.push_back((command->checked ? "[x]" : "") + command->text);
        }
        return texts;
    }
    // Searches the menu as the last populate() left it, so entries() has to run first. The text
    // must match whole, including the "&1 " in front of a window's name; otherwise the result is
    // null, and the tests call through it without checking.
    ui::Command* entry(const std::string& text) {
        for (const auto& item : menu.items())
            if (item->command()->text == text)
                return item->command();
        return nullptr;
    }
    WindowMenu menu;
};

TEST_F(WindowMenuTest, ListsTheWindowsAndTheCloseCommands) {
    TestDocWindow* first = newWindow();
    first->saveDocument(folder / "one.tdoc");
    newWindow();
    TestDocWindow* third = newWindow();
    // A second view of the same window adds no entry: three windows still give three numbered
    // lines.
    third->newView(1);
    first->activateWindow();
    EXPECT_EQ(entries(),
              (std::vector<std::string>{"[x]&1 one.tdoc", "&2 Test", "&3 Untitled", "-",
                                        "Close All Windows", "Close All Other Windows"}));
}

TEST_F(WindowMenuTest, WithoutWindowsOnlyTheCloseCommandsShow) {
    EXPECT_EQ(entries(),
              (std::vector<std::string>{"-", "Close All Windows", "Close All Other Windows"}));
}

TEST_F(WindowMenuTest, AnEntryActivatesItsWindow) {
    TestDocWindow* first = newWindow();
    newWindow();
    entries();
    entry("&1 Test")->triggered();
    EXPECT_TRUE(first->isWindowActivated());
}

TEST_F(WindowMenuTest, CloseAllOthersKeepsTheActiveWindow) {
    TestDocWindow* first = newWindow();
    newWindow();
    newWindow();
    first->activateWindow();
    entries();
    entry("Close All Other Windows")->triggered();
    ASSERT_TRUE(PumpUntil([] { return DocumentWindow::m_windows.size() == 1; }, kAnswerMs));
    EXPECT_EQ(DocumentWindow::m_windows[0], first);
}

TEST_F(WindowMenuTest, CloseAllLeavesAWindowWhoseQuestionIsCancelled) {
    newWindow();
    TestDocWindow* kept = newWindow();
    kept->edit("changed");
    newWindow();
    // With this answer the edited window stays open, while the two unedited ones close on either
    // side of it.
    saveAnswer = 2;
    entries();
    entry("Close All Windows")->triggered();
    ASSERT_TRUE(PumpUntil([] { return DocumentWindow::m_windows.size() == 1; }, kAnswerMs));
    EXPECT_EQ(DocumentWindow::m_windows[0], kept);
}

TEST_F(WindowMenuTest, CloseAllSkipsAWindowThatClosedDuringAnEarlierQuestion) {
    TestDocWindow* asking = newWindow();
    asking->edit("changed");
    TestDocWindow* closedMeanwhile = newWindow();
    newWindow();
    // While the first window's save question is up, the second window goes and dies.
    ui::DocumentDialogs dialogs = ui::CurrentDocumentDialogs();
    // Only the save prompt is replaced; the other dialogs stay as they were copied. The handler
    // closes another window while closeAll is still at work, so the set of windows shrinks under
    // it.
    dialogs.promptSave = [&](const std::string&, WindowId__*) {
        closedMeanwhile->closeWindow();
        gone(closedMeanwhile);
        return 8;
    };
    const ui::DocumentDialogs previous = ui::SetDocumentDialogs(dialogs);
    WindowMenu::closeAll(false);
    // The handler refers to locals of this test, so the former dialogs go back before those locals
    // end.
    ui::SetDocumentDialogs(previous);
    EXPECT_TRUE(PumpUntil([] { return DocumentWindow::m_windows.empty(); }, kAnswerMs));
}

} // namespace
} // namespace kvtest
