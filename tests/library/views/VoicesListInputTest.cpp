/*
 * Feeds keys, mouse buttons and clicks to the patch list and checks what it asks of its window.
 * The window logs requests such as "child 1", "parent" or "Transmit Patches 2", so an empty log
 * means that the list asked for nothing. The same input is tried on a folder and on a bank,
 * because the shown library decides what it does. Requests arrive during the call, except for the
 * context menu, which is posted and needs settle() before the log is read.
 */
#include "ListWindow.h"
#include "midi/dumps/PatchDump.h"
#include "support/QueuePump.h"
#include "ui/input/KeyCodes.h"
#include "ui/platform/PlatformServices.h"

#include <gtest/gtest.h>

namespace kvtest {
namespace {

// A bank of a device whose patches cannot be sent to an edit buffer: Return transmits them.
class BankWithoutBuffer : public BankPatchGroup {
public:
    using BankPatchGroup::BankPatchGroup;
    bool hasEditBuffer() const override { return false; }
};

class VoicesListInput : public ListFixture {
protected:
    // Runs the queue until everything posted so far, and what that posted, has run.
    void settle() {
        bool done = false;
        // The outer call lines up behind everything already posted, the inner one behind whatever
        // those items posted in turn. One level alone would miss that second round.
        later([this, &done] { later([&done] { done = true; }); });
        ASSERT_TRUE(PumpUntil([&] { return done; }, kAnswerMs));
    }
    void showFolder() {
        ShowBanks(view, BankDoc());
        // ShowBanks leaves bank A in the list; this moves the list up to the root folder, whose
        // rows 0 and 1 are the two banks.
        view.list->setLibrary(view.library());
    }
    void showBankWithoutBuffer() {
        auto bank = std::make_unique<BankWithoutBuffer>(&device, 0x0100);
        // The slots have to exist before Put can fill one by its row. Rows 2 and 3 stay empty.
        for (int i = 0; i < 4; ++i)
            bank->addPatchDump(nullptr);
        Put(*bank, 0, "One");
        Put(*bank, 1, "Two");
        // Taken before the move: the document owns the bank afterwards and the local pointer is
        // null.
        BankPatchGroup* shown = bank.get();
        view.show(std::make_unique<LibraryDoc>(std::move(bank)), shown);
    }
};

TEST_F(VoicesListInput, KeysAndExtraButtonsMoveThroughTheTreeOrTransmit) {
    EXPECT_TRUE(view.list->hasBehaviourFlag(ui::NWidget::KeepsReturn));
    enum Shown { Folder, Bank };
    struct Case {
        const char* what;
        Shown shown;
        Rows selected;
        int modifiers;
        int key; // 0: a mouse button instead
        int button;
        Log log;
    };
    // With nothing selected the current row is -1 and is passed on as it is, hence "child -1". In
    // the bank, rows 0 to 2 are selected but only 0 and 1 hold patches, so Return transmits 2.
    const Case cases[] = {
        {"Return on a folder with nothing selected",
         Folder,
         {},
         0,
         ui::Key_Return,
         0,
         {"child -1"}},
        {"Enter on a folder opens the current row", Folder, {1}, 0, ui::Key_Enter, 0, {"child 1"}},
        {"Shift+Return is the list's own key",
         Folder,
         {1},
         ui::kModifierShift,
         ui::Key_Return,
         0,
         {}},
        {"Backspace goes up", Bank, {}, 0, ui::Key_Backspace, 0, {"parent"}},
        {"Ctrl+Backspace does not", Bank, {}, ui::kModifierCtrl, ui::Key_Backspace, 0, {}},
        {"Return transmits the selection",
         Bank,
         {0, 1, 2},
         0,
         ui::Key_Return,
         0,
         {"Transmit Patches 2"}},
        {"the forward button acts as Return", Folder, {1}, 0, 0, 16, {"child 1"}},
        {"the back button goes up", Folder, {1}, 0, 0, 8, {"parent"}},
        {"the left button is the list's own", Folder, {1}, 0, 0, 1, {}},
    };
    for (const Case& c : cases) {
        if (c.shown == Folder)
            showFolder();
        else
            showBankWithoutBuffer();
        view.select(c.selected);
        view.log.clear();
        // The list reads the modifiers from the platform's services, not from the event. They are
        // reset after the input so that they don't leak into the next case.
        testApp.services().modifiers = c.modifiers;
        if (c.key != 0) {
            KeyEvent event;
            event.key = c.key;
            view.list->onKeyDown(event);
        } else {
            MouseEvent event;
            event.button = c.button;
            view.list->onMouseDown(event);
        }
        testApp.services().modifiers = 0;
        EXPECT_EQ(view.log, c.log) << c.what;
    }
}

TEST_F(VoicesListInput, TransfersOfTheSelectionReachTheWindowThroughTheListsSignals) {
    BankPatchGroup& bank = ShowBanks(view, BankDoc(4, 4));
    Put(bank, 0, "One");
    Put(bank, 2, "Two");
    view.select({0, 1, 2});
    view.list->receiveSelectedPatches();
    view.list->transmitSelectedPatches();
    view.sentToEditBuffer();
    EXPECT_EQ(view.log, (Log{"Receive Patches 3", "Transmit Patches 2", "sent"}))
        << "a receive takes the empty slot too";
}

TEST_F(VoicesListInput, PatchInfoShowsTheCurrentPatchsDump) {
    BankPatchGroup& bank = ShowBanks(view, BankDoc(4, 4));
    Put(bank, 1, "One");
    view.select({1});
    answer(1);
    view.list->patchInfo();
    ASSERT_EQ(asked.size(), 1u);
    // The note starts with the box's heading, so the dump's text is looked for anywhere in it; its
    // first 20 characters are enough to recognise it.
    EXPECT_NE(asked[0].find(bank.patchDumpAt(1)->dumpInfo().substr(0, 20)), std::string::npos);

    asked.clear();
    view.list->setLibrary(view.library());
    view.select({0});
    view.list->patchInfo();
    EXPECT_TRUE(asked.empty()) << "a folder row has no dump";
}

TEST_F(VoicesListInput, DoubleClicksEditTheCommentOrOpenTheFolderRow) {
    showFolder();
    view.select({1});
    view.list->nativeDoubleClicked(1, 0);
    EXPECT_EQ(view.log, Log{"child 1"});

    BankPatchGroup& bank = ShowBanks(view, BankDoc());
    Put(bank, 2, "Two");
    view.select({2});
    view.list->nativeDoubleClicked(2, bank.getCommentColumn());
    EXPECT_TRUE(view.list->isEditing()) << "the comment's editor is open";
    // The open editor is closed first, or the check on the empty slot below would still find it.
    view.list->endEdit();
    view.select({3});
    view.list->nativeDoubleClicked(3, bank.getCommentColumn());
    EXPECT_FALSE(view.list->isEditing()) << "an empty slot has no comment to edit";
}

TEST_F(VoicesListInput, ARightClickAsksForTheMenuLaterAndOnlyOnAGroup) {
    showFolder();
    view.list->nativeContextMenu(0, {10, 10});
    // Needed for the negative case as well: a wrongly posted request would not be in the log yet,
    // and the check would pass too early.
    settle();
    EXPECT_TRUE(view.log.empty()) << "not on a folder row";

    ShowBanks(view, BankDoc());
    view.list->nativeContextMenu(1, {10, 10});
    EXPECT_TRUE(view.log.empty()) << "posted";
    settle();
    EXPECT_EQ(view.log, Log{"menu"});
}

TEST_F(VoicesListInput, AHeaderSortMarksTheDocumentOnlyWhenAPatchMoved) {
    BankPatchGroup& bank = ShowBanks(view, BankDoc(4, 4));
    Put(bank, 0, "Beta");
    Put(bank, 2, "Alpha");
    // Beta in row 0 and Alpha in row 2 swap their order and close the gap, and both empty slots go
    // to the end.
    view.list->nativeHeaderClicked(0);
    EXPECT_EQ(RowNames(bank), (std::vector<std::string>{"Alpha", "Beta", "-", "-"}));
    EXPECT_EQ(view.log, (Log{"refresh", "modified", "snapshot"}));

    view.log.clear();
    // Names its order outright, so it does not flip the direction as a second header click does.
    // The patches already stand that way, so nothing is marked.
    view.list->sortByColumn(0, qv::Ascending);
    EXPECT_TRUE(view.log.empty()) << "already in order";

    view.list->nativeHeaderClicked(0);
    EXPECT_EQ(RowNames(bank), (std::vector<std::string>{"Beta", "Alpha", "-", "-"}))
        << "the second click sorts descending, empty slots still last";
    EXPECT_EQ(view.log, (Log{"refresh", "modified", "snapshot"}));

    view.log.clear();
    view.list->setLibrary(view.library());
    view.list->sortByColumn(0, qv::Descending);
    EXPECT_TRUE(view.log.empty()) << "a folder is not sorted";
}

} // namespace
} // namespace kvtest
