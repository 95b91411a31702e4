/*
 * Runs the duplicate rows dialog over a small fixed source list, from the background search to the
 * rows it hands back. A test passes run() some work, which is posted once the list has its data
 * and so executes inside the dialog's modal loop; run() then ends the dialog with a chosen result.
 * Questions raised on the way are answered by a callback posted beforehand, because the question
 * blocks the code that raised it. The fixture keeps each started search, so that no worker is
 * still busy when the test's objects go away.
 */
#include "ui_dialogs/duplicates/DuplicateRowDlg.h"

#include "support/QueuePump.h"
#include "ui/widgets/Button.h"
#include "ui/widgets/Label.h"
#include "ui_dialogs/duplicates/TextList.h"
#include "ui_dialogs/messages/MessageBoxFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kvtest {
namespace {

// Rows 0, 2 and 5 are copies, 1 and 4 are copies, 3 is alone.
const std::vector<std::vector<std::string>> kRows = {{"Grand", "A", "1"}, {"Organ", "B", "2"},
                                                     {"grand", "a", "3"}, {"Pad", "C", "4"},
                                                     {"ORGAN", "b", "5"}, {"Grand", "A", "6"}};

// The message boxes' main window with a source list. Every progress run started is recorded;
// its worker has finished and it has let go of any test view before the test ends.
class DuplicateRowDlgTest : public MessageBoxFixture {
protected:
    // The handler is called for each search that shows its progress. It reads cancelAtStart at
    // that moment, so a test has to set the flag before its dialog starts searching.
    DuplicateRowDlgTest() {
        SetProgressShowHandler([this](const std::shared_ptr<ProgressDlg>& shown) {
            runs.push_back(shown);
            if (cancelAtStart) {
                cancelling.run = shown.get();
                shown->setView(&cancelling);
            }
        });
    }
    // The handler goes first, so that no run is added during the loop. Each worker must have
    // stopped before its view is taken away, and the view is taken away here because the
    // cancelling member is destroyed once this body ends.
    ~DuplicateRowDlgTest() override {
        SetProgressShowHandler({});
        for (const auto& run : runs) {
            WaitUntil([&run] { return !run->isRunning(); });
            run->setView(nullptr);
        }
    }

    // Runs the dialog; once the search has filled its list the work runs inside the dialog's
    // loop, then the dialog gets the result. Returns the dialog's result.
    int run(DuplicateRowDlg& dlg, std::function<void()> work, int result) {
        // The connection has to exist before doModal(), or the signal could pass unnoticed. The
        // work is posted instead of called directly, so it starts after the signal's handlers have
        // returned. The dialog is held by reference and must outlive the loop; the work and the
        // result are copied.
        dlg.connect(dlg.list->ctrl->dataReady, [this, &dlg, work, result] {
            later([&dlg, work, result] {
                work();
                dlg.endDialog(result);
            });
        });
        return dlg.doModal();
    }
    // Answers the question that the next step raises with 4 (Yes) or 8 (No), noting its words.
    void answer(int result) {
        // Call this before the step that raises the question: the posted callback then runs in the
        // question's own loop. If no box is up by then, nothing is noted and nothing is closed,
        // which lets a test prove that no question came.
        later([this, result] {
            if (ui::MessageDlg* up = box()) {
                asked.push_back(up->heading + "|" + up->text);
                up->endDialog(result);
            }
        });
    }
    static std::vector<bool> ticks(const DuplicateRowListView& list) {
        // The check boxes sit in column 0, so one value per row describes the whole list.
        std::vector<bool> out;
        for (int row = 0; row < list.rows(); ++row)
            out.push_back(list.isItemChecked(row, 0));
        return out;
    }

    // A window for the run that cancels it as soon as it shows.
    class CancellingView : public ProgressView {
    public:
        ProgressDlg* run = nullptr;
        void showRun(const std::string&) override {
            // The flag proves that the view really was shown, and the cancel comes from within
            // that very call.
            cancelled = true;
            run->cancel();
        }
        void setLabel(const std::string&) override {}
        void setBar(int, int, int) override {}
        void setBarValue(int) override {}
        void disableCancel() override {}
        void closeRun() override {}
        bool cancelled = false;
    };

    // Declared before runs, so it is destroyed after the fixture has let go of the runs that may
    // point to it.
    CancellingView cancelling;
    bool cancelAtStart = false;
    TextList source{main, {"Name", "Bank", "Note"}, kRows};
    std::vector<std::shared_ptr<ProgressDlg>> runs;
    std::vector<std::string> asked;
};

TEST_F(DuplicateRowDlgTest, ListsEachGroupWithTheSourceTextsAndCountsEveryListedRow) {
    // Name and Bank are compared, Note is not. Note counts the source rows from 1, so "Grand 6" in
    // the checks below names source row 5.
    DuplicateRowDlg dlg(&source, {0, 1}, main.windowId());
    DuplicateRowListView& list = *dlg.list->ctrl;
    std::vector<std::string> names;
    std::vector<bool> shown;
    std::vector<bool> shaded;
    std::string status;
    const int result = run(
        dlg,
        [&] {
            for (int row = 0; row < list.rows(); ++row) {
                names.push_back(list.itemText(row, 0) + " " + list.itemText(row, 2));
                shaded.push_back(list.rowBkColor(row).has_value());
            }
            shown = ticks(list);
            status = dlg.status->text();
        },
        ui::ModalCancel);

    // Groups follow their first source row: rows 0, 2 and 5, then rows 1 and 4. The lone Pad in
    // row 3 is left out.
    EXPECT_EQ(names,
              (std::vector<std::string>{"Grand 1", "grand 3", "Grand 6", "Organ 2", "ORGAN 5"}));
    // The first entry of each group is the one to keep and starts unticked; the later ones start
    // ticked.
    EXPECT_EQ(shown, (std::vector<bool>{false, true, true, false, true}));
    // The shading changes from group to group: the three rows of the first have no colour of their
    // own, the two of the second do.
    EXPECT_EQ(shaded, (std::vector<bool>{false, false, false, true, true}));
    EXPECT_EQ(list.rowBkColor(3), Color(0.0f, 0.0f, 0.0f, 12.0f / 255.0f));
    // The count takes in the kept entries too: 3 + 2 = 5, although only three are ticked.
    EXPECT_EQ(status, "5 Duplicates");
    EXPECT_EQ(result, ui::ModalCancel);
    EXPECT_TRUE(dlg.rowsToDelete.empty());
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0]->title(), "Find Duplicates");
}

TEST_F(DuplicateRowDlgTest, TheListShowsTheSourceColumnsWithACheckBoxInTheFirst) {
    // This dialog is never run, so its list has the source's columns but no rows yet.
    DuplicateRowDlg dlg(&source, {0}, main.windowId());
    const DuplicateRowListView& list = *dlg.list->ctrl;
    EXPECT_EQ(list.columns(), 3);
    EXPECT_EQ(list.headerText(1), "Bank");
    // TextList gives column n a width of 100 + n. The first column gets 20 scaled pixels more, cut
    // to a whole number; column 2 keeps its plain 102.
    EXPECT_EQ(list.modelColumnWidth(0), 100 + int(20 * list.scaleUIX()));
    EXPECT_EQ(list.modelColumnWidth(2), 102);
    EXPECT_TRUE(list.isColumnCheckable(0));
    EXPECT_FALSE(list.isColumnCheckable(1));
    EXPECT_EQ(list.rows(), 0);
    EXPECT_EQ(dlg.windowTitle(), "Remove Duplicates");
    EXPECT_EQ(dlg.selectAllButton->text(), "Select All Duplicates");
    EXPECT_EQ(dlg.selectNoneButton->text(), "Select None");
    EXPECT_EQ(dlg.persistKey(), "FindDuplicates");
}

TEST_F(DuplicateRowDlgTest, YesHandsBackTheSourceRowsOfTheTickedEntriesInDisplayOrder) {
    DuplicateRowDlg dlg(&source, {0, 1}, main.windowId());
    DuplicateRowListView& list = *dlg.list->ctrl;
    const int result = run(
        dlg,
        [&] {
            // The user unticks the second entry (source row 2) with a click on its box.
            list.itemClicked(1, 0);
            // Posted before run() ends the dialog with Ok, which is the step that raises the
            // question.
            answer(4);
        },
        ui::ModalOk);
    EXPECT_EQ(result, ui::ModalOk);
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_NE(asked.at(0).find("Are you sure you want to delete 2 records?"), std::string::npos)
        << asked.at(0);
    // Entries 2 and 4 are still ticked, and they stand for source rows 5 and 4. The order is that
    // of the list, so the row numbers are not sorted, and a caller that deletes by index must
    // allow for that.
    EXPECT_EQ(dlg.rowsToDelete, (std::vector<int>{5, 4}));
}

TEST_F(DuplicateRowDlgTest, NoKeepsTheDialogOpenWithItsTicksAndCancelThenHandsBackNothing) {
    DuplicateRowDlg dlg(&source, {0, 1}, main.windowId());
    DuplicateRowListView& list = *dlg.list->ctrl;
    bool stillUp = false;
    std::vector<bool> after;
    const int result = run(
        dlg,
        [&] {
            answer(8);
            // This call returns only after the question is answered. The No posted above leaves
            // the dialog up, so its state can be read here before run() ends it with Cancel.
            dlg.endDialog(ui::ModalOk);
            stillUp = dlg.isWindowVisible() && !dlg.isDismissed();
            after = ticks(list);
        },
        ui::ModalCancel);
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_TRUE(stillUp);
    EXPECT_EQ(after, (std::vector<bool>{false, true, true, false, true}));
    EXPECT_EQ(result, ui::ModalCancel);
    EXPECT_TRUE(dlg.rowsToDelete.empty());
}

TEST_F(DuplicateRowDlgTest, SelectAllRestoresThePatternAndSelectNoneLetsOkCloseWithoutAQuestion) {
    DuplicateRowDlg dlg(&source, {0, 1}, main.windowId());
    DuplicateRowListView& list = *dlg.list->ctrl;
    std::vector<bool> afterAll;
    std::vector<bool> afterNone;
    const int result = run(
        dlg,
        [&] {
            // Each click flips a tick: from off, on, on, off, on to on, on, off, on, on. Select
            // All must therefore both set and clear ticks to get back to the first pattern.
            list.itemClicked(0, 0);
            list.itemClicked(2, 0);
            list.itemClicked(3, 0);
            dlg.selectAllButton->clickSignal();
            afterAll = ticks(list);
            dlg.selectNoneButton->clickSignal();
            afterNone = ticks(list);
            // Nothing should ask here. If a question did come up, this would answer it and leave
            // its words in asked, and the test would fail instead of hanging.
            answer(4);
        },
        ui::ModalOk);
    // Lets the posted answer run if it is still waiting, before asked is checked.
    PumpOnce();
    EXPECT_EQ(afterAll, (std::vector<bool>{false, true, true, false, true}));
    EXPECT_EQ(afterNone, std::vector<bool>(5, false));
    EXPECT_EQ(result, ui::ModalOk);
    EXPECT_TRUE(asked.empty());
    EXPECT_TRUE(dlg.rowsToDelete.empty());
}

TEST_F(DuplicateRowDlgTest, TwoGroupsOfTwoAreCountedAsFourDuplicates) {
    // Case is ignored, so a pairs with A and b with B, while c stays alone: 2 + 2 = 4 listed rows.
    TextList pairs(main, {"Name"}, {{"a"}, {"b"}, {"A"}, {"B"}, {"c"}});
    DuplicateRowDlg dlg(&pairs, {0}, main.windowId());
    std::string status;
    run(
        dlg, [&] { status = dlg.status->text(); }, ui::ModalCancel);
    EXPECT_EQ(status, "4 Duplicates");
}

TEST_F(DuplicateRowDlgTest, ASourceWithoutRowsStartsNoSearchAndLeavesTheListEmpty) {
    TextList empty(main, {"Name"}, {});
    DuplicateRowDlg dlg(&empty, {0}, main.windowId());
    // Start values that the dialog cannot produce here, so the checks also prove that the inner
    // callback ran.
    int rows = -1;
    std::string status = "unset";
    // Posted before the dialog shows: its second hop runs after the search would have started.
    later([&] {
        later([&] {
            rows = dlg.list->ctrl->rows();
            status = dlg.status->text();
            dlg.endDialog(ui::ModalCancel);
        });
    });
    EXPECT_EQ(dlg.doModal(), ui::ModalCancel);
    EXPECT_TRUE(runs.empty());
    EXPECT_EQ(rows, 0);
    EXPECT_EQ(status, "");
}

TEST_F(DuplicateRowDlgTest, ACancelledSearchStillFillsTheListWithWhatItFound) {
    // Set before the dialog runs, because the progress handler looks at it when the search starts.
    cancelAtStart = true;
    DuplicateRowDlg dlg(&source, {0, 1}, main.windowId());
    std::string status;
    int rows = -1;
    run(
        dlg,
        [&] {
            status = dlg.status->text();
            rows = dlg.list->ctrl->rows();
        },
        ui::ModalCancel);
    EXPECT_TRUE(cancelling.cancelled);
    // The search was cancelled as it appeared, so it found nothing. The list still has to announce
    // its data, since run() waits for that signal to end the dialog.
    EXPECT_EQ(rows, 0);
    EXPECT_EQ(status, "0 Duplicates");
}

TEST_F(DuplicateRowDlgTest, ASearchThatOutlivesItsDialogDropsItsResults) {
    auto dlg = std::make_unique<DuplicateRowDlg>(&source, std::vector<int>{0, 1}, main.windowId());
    // Setting the data starts the search at once, without the dialog being shown.
    dlg->list->ctrl->setData(dlg->duplicates);
    ASSERT_EQ(runs.size(), 1u);
    // A shared owner, so the search can still be asked for its state after the dialog is gone.
    const std::shared_ptr<ProgressDlg> search = runs[0];
    // The dialog and its list are destroyed without waiting for the search to end.
    dlg.reset();
    // Both conditions count: the run must have closed and its worker must have returned.
    EXPECT_TRUE(PumpUntil([&] { return search->isClosed() && !search->isRunning(); }, kAnswerMs));
}

} // namespace
} // namespace kvtest
