/*
 * Checks an edit box that holds a file path, keeps a history of paths under a key and has a button
 * to browse for a file. The path given at construction and the file picked in the prompt both end
 * up as the text and at the head of the stored history. AnsweringFilePanels stands in for the
 * system prompt: it replies with `answer` and records what it was asked in `requests`. Adding a
 * box, reading the stored text and pumping the queue come from HistoryTest.
 */
#include "HistoryFixture.h"
#include "ViewAccess.h"

#include "support/ScratchFolder.h"
#include "support/ui/AnsweringFilePanels.h"
#include "support/ui/FakeNativeViews.h"
#include "ui_dialogs/edits/FileChooser.h"

namespace kvtest {
namespace {

class FileChooserTest : public HistoryTest {
protected:
    FileChooser* chooser(const std::string& path, const std::string& key = "bank") {
        return add(new FileChooser(path, "Open bank", "Banks (*.syx)", key, window));
    }
    static FakeEditView& field(FileChooser& box) { return FakeViewOf<FakeEditView>(*box.ctrl); }

    // A test that leaves `answer` unset gets a cancelled prompt.
    AnsweringFilePanels panels;
};

TEST_F(FileChooserTest, ThePathBecomesTheTextAndTheHeadOfTheHistory) {
    store("bank", "/b.syx|/a.syx");
    FileChooser* box = chooser("/a.syx");
    EXPECT_EQ(box->text(), "/a.syx");
    // "/a.syx" was already stored in second place, so it moves to the head and is not entered
    // twice.
    EXPECT_EQ(stored("bank"), "/a.syx|/b.syx");
    EXPECT_EQ(box->historyKey(), "bank");
    EXPECT_EQ(box->historyMaximum(), 10);
    EXPECT_EQ(offered(*box), (Entries{"/a.syx", "/b.syx"}));
}

TEST_F(FileChooserTest, AnEmptyPathLeavesTheFieldAndTheHistoryAlone) {
    FileChooser* box = chooser("");
    EXPECT_EQ(box->text(), "");
    EXPECT_EQ(stored("bank"), "<none>");
}

TEST_F(FileChooserTest, AtMostTenPathsAreKept) {
    FileChooser* box = chooser("/0");
    for (int i = 1; i <= 11; ++i)
        box->setItem("/" + std::to_string(i));
    // Twelve paths go in, "/0" to "/11"; the limit of ten drops the two oldest, "/0" and "/1".
    EXPECT_EQ(stored("bank"), "/11|/10|/9|/8|/7|/6|/5|/4|/3|/2");
}

TEST_F(FileChooserTest, TheBrowseButtonFollowsTheBoxsOwnButtons) {
    FileChooser* box = chooser("/a.syx");
    ui::ClickWidget& browse = box->browseButton();
    EXPECT_TRUE(browse.isVisible());
    EXPECT_TRUE(box->arrowButton().isVisible());
    EXPECT_GT(browse.rect().x, box->arrowButton().rect().x);
    EXPECT_GT(browse.rect().width, 0);
    // The browse button takes its room from inside the box's own frame, so it must not reach past
    // the right edge.
    EXPECT_LE(browse.rect().x + browse.rect().width, box->rect().x + box->rect().width);
}

TEST_F(FileChooserTest, AChosenFileBecomesTheWholeSelectedTextAndEntersTheHistory) {
    FileChooser* box = chooser("/a.syx");
    // Focused already, so the field's own select-all on focus is out of the way.
    box->ctrl->setFocused();
    drain();
    field(*box).selection.clear();
    panels.answer = "/banks/new.syx";
    box->browseButton().clickSignal();
    ASSERT_EQ(panels.requests.size(), 1u);
    EXPECT_EQ(panels.requests[0].title, "Open bank");
    EXPECT_EQ(panels.requests[0].filter, "Banks (*.syx)");
    EXPECT_EQ(box->text(), "/banks/new.syx");
    EXPECT_EQ(field(*box).selection, "all");
    EXPECT_TRUE(box->ctrl->isFocused());
    EXPECT_EQ(stored("bank"), "/banks/new.syx|/a.syx");
    // The choice is remembered under the chooser's key for the next prompt's folder.
    EXPECT_EQ(testApp.app().readProfileString("FileDialog", "bank", ""), "/banks/new.syx");
}

TEST_F(FileChooserTest, ACancelledPromptChangesNothing) {
    FileChooser* box = chooser("/a.syx");
    box->ctrl->setFocused();
    drain();
    // Focus, drain and this reset come first, so an empty selection after the prompt means that
    // cancelling selected nothing.
    field(*box).selection.clear();
    box->browseButton().clickSignal();
    EXPECT_EQ(panels.requests.size(), 1u);
    EXPECT_EQ(box->text(), "/a.syx");
    EXPECT_EQ(field(*box).selection, "");
    EXPECT_EQ(stored("bank"), "/a.syx");
}

TEST_F(FileChooserTest, ThePromptStartsInTheFolderLastChosenForTheKey) {
    ScratchFolder folder;
    testApp.app().writeFileDialogPath("bank", folder.path());
    FileChooser* box = chooser("/a.syx");
    box->browseButton().clickSignal();
    ASSERT_EQ(panels.requests.size(), 1u);
    // The folder remembered for the key wins over the one in the box's own path, "/a.syx".
    EXPECT_EQ(panels.requests[0].folder, folder.path());
}

} // namespace
} // namespace kvtest
