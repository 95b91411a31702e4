/*
 * Drives a list through the calls its native table makes (clicks, context menus, drags, drops,
 * scrolls) and checks what happens at once and what waits for the message queue. Handler calls
 * land in the list's `journal` and selection notices in `notices`, so a test can look before and
 * after the queue is pumped. Further fixtures add a second list as a drag source and a handler
 * that collects finished edits. Tests that delete a list early also null its pointer, because the
 * fixture destructors delete it again.
 */
#include "ListFixture.h"

#include "ui/dnd/DragDrop.h"
#include "ui/input/KeyCodes.h"
#include "ui/widgets/InlineEdit.h"

namespace {

using kvtest::JournalList;
using kvtest::ListFixture;
using Journal = std::vector<std::string>;
using Rows = std::vector<int>;

class ListEventsTest : public ListFixture {
protected:
    ListEventsTest() {
        // fill() changes only the model, so the rebuild must follow it. The rebuild writes to the
        // journal, and settle() would return at once on such a leftover entry, hence the clear.
        list->fill(6);
        list->updateContents(true, false);
        list->journal.clear();
    }
    // Runs what the list posted.
    void settle() {
        // Stops at the first journal entry, not when the queue is empty. A timeout is not reported
        // here; it shows up as an empty journal in the caller's next expectation.
        kvtest::PumpUntil([&] { return !list->journal.empty(); }, kvtest::kAnswerMs);
    }
};

TEST_F(ListEventsTest, ABurstOfSelectionChangesGivesOneNotice) {
    // Both calls change the selection before anything is pumped, so they share one pending notice.
    list->setCurSel(1, {1, 2, 3});
    list->selectAll();
    ASSERT_TRUE(kvtest::PumpUntil([&] { return notices > 0; }, kvtest::kAnswerMs));
    EXPECT_EQ(notices, 1);
}

TEST_F(ListEventsTest, ADoubleClickDropsThePendingNoticeAndReportsTheCell) {
    std::vector<std::pair<int, int>> doubles;
    list->doubleClicked.connect([&](int row, int column) { doubles.emplace_back(row, column); });
    table().click(2, 0);
    // The click has left a selection notice pending and a click call posted. The double click
    // cancels only the notice: the journal still gets "clicked 2 0".
    list->nativeDoubleClicked(2, 0);
    EXPECT_EQ(doubles, (std::vector<std::pair<int, int>>{{2, 0}}));
    settle();
    EXPECT_EQ(list->journal, Journal{"clicked 2 0"});
    EXPECT_EQ(notices, 0);
}

TEST_F(ListEventsTest, RightClickOnAnUnselectedRowSelectsJustThatRow) {
    list->setCurSel(1, {1, 2});
    // Row 4 is not in {1, 2}, so it replaces the selection before the menu call is posted. The
    // notice from setCurSel() was still pending and must not add a second one to the count.
    list->nativeContextMenu(4, {30, 40});
    EXPECT_EQ(list->selectedRows(), Rows{4});
    EXPECT_EQ(notices, 1) << "the notice comes at once";
    EXPECT_TRUE(list->journal.empty()) << "the menu call is posted";
    EXPECT_TRUE(list->isFocused());
    settle();
    EXPECT_EQ(list->journal, Journal{"menu 30,40 selected 1"});
}

TEST_F(ListEventsTest, RightClickOnASelectedRowKeepsTheWholeSelection) {
    list->setCurSel(2, {1, 2, 3});
    // Row 1 is selected but is not the current row, which is 2; being selected is enough to keep
    // all three rows.
    list->nativeContextMenu(1, {5, 6});
    EXPECT_EQ(list->selectedRows(), (Rows{1, 2, 3}));
    settle();
    EXPECT_EQ(list->journal, Journal{"menu 5,6 selected 3"});
}

TEST_F(ListEventsTest, RightClickBelowTheRowsClearsTheSelection) {
    list->setCurSel(2, {1, 2});
    // Row -1 means the point hit no row. The menu is still posted, and it then counts 0 selected
    // rows.
    list->nativeContextMenu(-1, {5, 6});
    EXPECT_TRUE(list->selectedRows().empty());
    EXPECT_EQ(table().scrolledTo.back(), 0);
    settle();
    EXPECT_EQ(list->journal, Journal{"menu 5,6 selected 0"});
}

TEST_F(ListEventsTest, PostedClicksAndMenusNeverReachADestroyedList) {
    list->nativeClicked(1, 0);
    list->nativeContextMenu(1, {1, 1});
    // Both posted calls are still queued here. Pumping would run them on a deleted list if the
    // list did not cancel them, so the test passes by getting through the pump.
    delete list;
    list = nullptr;
    kvtest::PumpFor(20);
    SUCCEED();
}

TEST_F(ListEventsTest, AClickOnACheckBoxColumnTogglesItAfterTheRelease) {
    list->checkColumn = 0;
    table().click(3, 0);
    // The press alone changes no check; the toggle comes with the posted click call.
    EXPECT_TRUE(list->checks.empty());
    settle();
    EXPECT_EQ(list->checks, std::set<int>{3});
    EXPECT_EQ(list->journal, Journal{"clicked 3 0"});
    const int repaints = table().repaints;
    // Called directly, the same handler toggles at once: row 3 goes from checked to unchecked,
    // with exactly one repaint.
    list->itemClicked(3, 0);
    EXPECT_TRUE(list->checks.empty());
    EXPECT_EQ(table().repaints, repaints + 1);
}

TEST_F(ListEventsTest, APressOutsideTheRowsPostsNoClick) {
    list->nativeClicked(-1, 0);
    // settle() would wait out its full limit when nothing arrives, so a short fixed pump is used
    // to show that nothing was posted.
    kvtest::PumpFor(5);
    EXPECT_TRUE(list->journal.empty());
}

class ListDropTest : public ListEventsTest {
protected:
    ListDropTest() {
        // Drops are enabled only on `list`; `other` serves as a drag source and needs no such
        // setting.
        other = new JournalList(window);
        list->setDragDropEnabled(true);
    }
    ~ListDropTest() override { delete other; }
    JournalList* other;
};

TEST_F(ListDropTest, DropOperationsFollowTheSource) {
    // The source alone decides the answer here: the list itself gives 16, another list 1 and no
    // source 0. With drops disabled, both lists get 0.
    EXPECT_EQ(list->nativeDropOperation(list), 16);
    EXPECT_EQ(list->nativeDropOperation(other), 1);
    EXPECT_EQ(list->nativeDropOperation(nullptr), 0);
    list->setDragDropEnabled(false);
    EXPECT_EQ(list->nativeDropOperation(list), 0);
    EXPECT_EQ(list->nativeDropOperation(other), 0);
}

TEST_F(ListDropTest, ADropFromTheListItselfMovesAndFromAnotherListCopies) {
    list->nativeDragBegin();
    EXPECT_EQ(ui::DragSourceWidget().nwidget(), list);
    // The drop itself ends the drag: the source is cleared without a call to nativeDragEnd().
    list->nativeDrop(3, list);
    EXPECT_EQ(ui::DragSourceWidget().nwidget(), nullptr);
    other->nativeDragBegin();
    list->nativeDrop(2, other);
    EXPECT_EQ(list->journal, (Journal{"move 3", "copy 2 from list"}));
    EXPECT_EQ(ui::DragSourceWidget().nwidget(), nullptr);
    EXPECT_TRUE(list->isFocused());
}

TEST_F(ListDropTest, ARefusedDropChangesNothingButEndsTheDrag) {
    list->setDragDropEnabled(false);
    other->nativeDragBegin();
    // Even a refused drop has to clear the drag source, or the next drag would start with the old
    // one still set.
    list->nativeDrop(2, other);
    EXPECT_TRUE(list->journal.empty());
    EXPECT_EQ(ui::DragSourceWidget().nwidget(), nullptr);
}

TEST_F(ListDropTest, TheDragSourceIsClearedWhenTheDragEndsOrTheListGoes) {
    list->nativeDragBegin();
    other->nativeDragEnd();
    EXPECT_EQ(ui::DragSourceWidget().nwidget(), list) << "another list's end is not this drag's";
    list->nativeDragEnd();
    EXPECT_EQ(ui::DragSourceWidget().nwidget(), nullptr);
    other->nativeDragBegin();
    // The source is a plain pointer to the list, so a list deleted in mid-drag must take itself
    // out.
    delete other;
    other = nullptr;
    EXPECT_EQ(ui::DragSourceWidget().nwidget(), nullptr);
}

// A window that takes the files its list does not.
class FilesWindow : public kvtest::UnitWindow {
public:
    void onDropFiles(const std::vector<std::string>& paths) override { dropped = paths; }
    std::vector<std::string> dropped;
};

TEST(ListFileDrop, FilesGoToTheListThatTakesThemElseToItsWindowElseNowhere) {
    kvtest::ScopedFakePainting painting;
    kvtest::UiTestApp app;
    FilesWindow window;
    window.setDragAcceptsExtensions({"syx"});
    JournalList list(window);
    list.setDragAcceptsExtensions({"kvl"});

    // The extension is matched without regard to case: "KVL" fits the accepted "kvl".
    EXPECT_EQ(list.nativeFilesOperation({"/a/Bank.KVL"}), 1);
    list.nativeDropFiles({"/a/Bank.KVL"});
    EXPECT_EQ(list.journal, (Journal{"file /a/Bank.KVL"}));
    EXPECT_TRUE(list.isFocused());
    EXPECT_TRUE(window.dropped.empty());

    // The list answers 1 for a type that only its window accepts, then hands the paths on without
    // journalling them.
    EXPECT_EQ(list.nativeFilesOperation({"/a/dump.syx"}), 1);
    list.nativeDropFiles({"/a/dump.syx"});
    EXPECT_EQ(window.dropped, (std::vector<std::string>{"/a/dump.syx"}));
    EXPECT_EQ(list.journal.size(), 1u);

    // Emptied so that a path left from the .syx drop cannot hide whether the .txt file got
    // through.
    window.dropped.clear();
    EXPECT_EQ(list.nativeFilesOperation({"/a/notes.txt"}), 0);
    list.nativeDropFiles({"/a/notes.txt"});
    EXPECT_TRUE(window.dropped.empty());
    EXPECT_EQ(list.journal.size(), 1u);
}

} // namespace

namespace {

class ListEditTest : public ListEventsTest {
protected:
    ListEditTest() {
        // Three trailing spaces replace the text "row 2", so the editor's text can be told from
        // the cell's.
        list->texts[2] = {"name   "};
        list->itemEdited.connect([this](int row, int column, std::string text) {
            edits.push_back(std::to_string(row) + " " + std::to_string(column) + " " + text);
        });
    }
    // The open editor: the window's focused control.
    ui::InlineEdit* editor() {
        // Gives null when nothing has the focus or the focused control is of another type, so
        // tests assert on it before use.
        return dynamic_cast<ui::InlineEdit*>(testApp.platform().backend(window).focusedControl);
    }
    std::vector<std::string> edits;
};

TEST_F(ListEditTest, AnEditOffersTheTextWithoutTrailingSpacesAndCommitsOnEndEdit) {
    list->beginEdit(2, 0, -1);
    ASSERT_TRUE(list->isEditing());
    ASSERT_NE(editor(), nullptr);
    EXPECT_EQ(editor()->text(), "name");
    editor()->setText("renamed");
    list->endEdit();
    EXPECT_FALSE(list->isEditing());
    EXPECT_EQ(edits, std::vector<std::string>{"2 0 renamed"});
}

TEST_F(ListEditTest, EscapeClosesTheEditorWithoutAnEdit) {
    list->beginEdit(2, 0, -1);
    ASSERT_NE(editor(), nullptr);
    KeyEvent escape;
    escape.key = ui::Key_Escape;
    editor()->onKeyDown(escape);
    EXPECT_FALSE(list->isEditing());
    EXPECT_TRUE(edits.empty());
}

TEST_F(ListEditTest, ANewEditOrAScrollCommitsTheOpenOneAndRowMinusOneOpensNone) {
    list->beginEdit(-1, 0, -1);
    EXPECT_FALSE(list->isEditing());
    list->beginEdit(1, 0, -1);
    // Opening row 2 first commits row 1, whose text was never changed: an untouched edit is
    // reported too.
    list->beginEdit(2, 0, -1);
    EXPECT_EQ(edits, std::vector<std::string>{"1 0 row 1"}) << "the open edit is committed first";
    EXPECT_TRUE(list->isEditing());
    list->onScroll();
    EXPECT_EQ(edits.size(), 2u);
}

TEST_F(ListEditTest, AListDestroyedDuringAnEditHearsNothingMore) {
    list->beginEdit(2, 0, -1);
    // Deletion drops the open edit instead of committing it, unlike a scroll or a new edit.
    delete list;
    list = nullptr;
    EXPECT_TRUE(edits.empty());
}

} // namespace
