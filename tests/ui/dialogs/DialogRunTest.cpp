/*
 * Runs dialogs in their three modes and checks how each one starts, ends and leaves the
 * application. doModal blocks in a nested loop and returns the result, beginModal returns at once
 * and reports through a callback, and showModeless gives no result. Modal dialogs and sheets enter
 * the application's dialog stack and block their parent's input until they end; floating ones do
 * neither. Since doModal blocks, whatever a test does to a modal dialog is posted first and runs
 * inside the loop. A shared journal records how each dialog was asked to end, which is checked in
 * order.
 */
#include "ui/dialogs/Dialog.h"

#include "support/QueuePump.h"
#include "support/ui/UiTestApp.h"
#include "ui/app/ApplicationPrivate.h"
#include "ui/dialogs/JournalDialog.h"
#include "ui/dialogs/TestDialog.h"
#include "ui/input/KeyCodes.h"
#include "ui/windows/WindowInput.h"
#include "ui/windows/WindowPrivate.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using kvtest::Journal;
using kvtest::JournalDialog;
using kvtest::TestDialog;
using kvtest::TestWindow;
using Lines = std::vector<std::string>;

class DialogRunTest : public testing::Test {
protected:
    // The main window is shown before a test makes its dialogs, so a dialog without a given parent
    // attaches to it. The centring tests also build on its rectangle.
    DialogRunTest() {
        testApp.services().screenList = {{{0, 0, 1280, 1024}, {0, 24, 1280, 1000}}};
        main.setWindowRect({100, 100, 400, 300});
        main.showWindow(true);
    }

    // Work that runs from the queue, that is inside a modal loop once one runs.
    void later(std::function<void()> work) { app.post(std::move(work)); }
    // Gives the fake native window, through which a test clicks the close button or reads the
    // dialog mode that was set.
    kvtest::FakeWindowBackend& backend(const ui::Window& w) {
        return testApp.platform().backend(w);
    }
    // Feeds a key straight into the window's key handling, with no native event or focus involved.
    static void press(ui::Window& window, int code) { ui::Window_onKeyDown(&window, code, false); }

    // Members are built in this order and destroyed in reverse: the application has to exist
    // before the main window and outlive it.
    kvtest::UiTestApp testApp;
    Application& app = testApp.app();
    Journal journal = kvtest::NewJournal();
    // Has a journal of its own, so its entries cannot mix with those of the dialogs under test.
    TestWindow main{"main", kvtest::NewJournal()};
};

TEST_F(DialogRunTest, ADialogIsAHiddenDialogWindowOfTheCurrentMainWindowUnlessGivenAParent) {
    TestDialog dialog("d", journal);
    EXPECT_EQ(dialog.windowType(), ui::DialogWindow);
    EXPECT_EQ(dialog.windowTitle(), "Test d");
    EXPECT_EQ(dialog.parentWindowId(), main.windowId());
    EXPECT_FALSE(dialog.isWindowVisible());
    // The dialog names main as its parent but does not itself count as a main window.
    EXPECT_EQ(app.mainWindows(), std::vector<ui::Window*>{&main});

    // An explicit parent wins over the current main window, which is how dialogs get stacked on
    // dialogs.
    TestDialog child("c", journal, dialog.windowId());
    EXPECT_EQ(child.parentWindowId(), dialog.windowId());
    EXPECT_EQ(ui::getWindow(dialog.windowId()), &dialog);
    EXPECT_EQ(ui::getWindow(nullptr), nullptr);
}

enum class Mode { Modal, Sheet, Floating };

struct KeyCase {
    Mode mode;
    int key;
    // The result the dialog ended with; none: it stays open.
    std::optional<int> result;
};

TEST_F(DialogRunTest, ReturnAndEnterEndOnlyModalDialogsAndSheetsWhileEscapeEndsAnyDialog) {
    const KeyCase cases[] = {
        {Mode::Modal, ui::Key_Return, 1},
        {Mode::Modal, ui::Key_Enter, 1},
        {Mode::Modal, ui::Key_Escape, 2},
        {Mode::Modal, 'A', std::nullopt},
        {Mode::Sheet, ui::Key_Return, 1},
        {Mode::Sheet, ui::Key_Enter, 1},
        {Mode::Sheet, ui::Key_Escape, 2},
        {Mode::Floating, ui::Key_Return, std::nullopt},
        {Mode::Floating, ui::Key_Enter, std::nullopt},
        {Mode::Floating, ui::Key_Escape, 2},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.mode)) + " key " + std::to_string(c.key));
        TestDialog dialog("d", journal);
        std::optional<int> ended;
        switch (c.mode) {
        case Mode::Modal:
            later([&] {
                press(dialog, c.key);
                // Still open: ended here with a result no key gives.
                if (dialog.isModal())
                    dialog.endModal(99);
            });
            if (const int result = dialog.doModal(); result != 99)
                ended = result;
            break;
        case Mode::Sheet:
            dialog.beginModal([&](int result) { ended = result; });
            press(dialog, c.key);
            break;
        case Mode::Floating:
            dialog.showModeless();
            press(dialog, c.key);
            if (dialog.isDismissed())
                ended = journal->back() == "d done 2" ? 2 : -1;
            break;
        }
        EXPECT_EQ(ended, c.result);
        // A modal dialog is dismissed in every case, because one that ignored its key was ended
        // with 99.
        EXPECT_EQ(dialog.isDismissed(), c.result.has_value() || c.mode == Mode::Modal);
        // Clears away a sheet that its key failed to end, before the dialog is used no further.
        if (dialog.isSheet())
            dialog.endModal(0);
    }
}

TEST_F(DialogRunTest, EscapeDoesNothingToADialogNeverShown) {
    TestDialog dialog("d", journal);
    // The dialog was built but not run in any mode, so there is nothing to end and done is not
    // asked.
    press(dialog, ui::Key_Escape);
    EXPECT_FALSE(dialog.isDismissed());
    EXPECT_TRUE(journal->empty());
}

TEST_F(DialogRunTest, AReturnThatDoneRefusesKeepsAModalDialogOpenForALaterEscape) {
    TestDialog dialog("d", journal);
    // Makes done turn down result 1, the one Return asks for, while 2 from Escape still passes.
    dialog.refused = {1};
    bool openAfterReturn = false;
    later([&] {
        press(dialog, ui::Key_Return);
        openAfterReturn = dialog.isModal() && dialog.isWindowVisible();
        press(dialog, ui::Key_Escape);
    });
    EXPECT_EQ(dialog.doModal(), 2);
    EXPECT_TRUE(openAfterReturn);
    // Both requests reached done, in order; the refused one left the run going and the second
    // ended it.
    EXPECT_EQ(*journal, (Lines{"d done 1 refused", "d done 2"}));
}

// Work run inside a modal run that throws (from a source of the system's loop that catches
// nothing) leaves the run with its exception. The dialog still runs, for the user to end, and
// its end touches nothing of the run that has gone.
TEST_F(DialogRunTest, AnExceptionThatLeavesAModalRunLeavesTheDialogForALaterEscape) {
    TestDialog dialog("d", journal);
    later([] { throw std::runtime_error("the work failed"); });
    EXPECT_THROW(dialog.doModal(), std::runtime_error);
    // The exception has unwound doModal, yet the dialog is still modal and on the stack, so the
    // parent stays blocked until Escape.
    ASSERT_TRUE(dialog.isModal());
    EXPECT_FALSE(dialog.priv().finishRun) << "the dialog still ends the run that has gone";
    EXPECT_EQ(app.activeDialogId(), dialog.windowId());
    press(dialog, ui::Key_Escape);
    EXPECT_TRUE(dialog.isDismissed());
    EXPECT_EQ(app.activeDialogId(), nullptr);
    EXPECT_FALSE(main.priv().inputBlocked);
    EXPECT_EQ(*journal, Lines{"d done 2"});
}

// A dialog run again (a dialog the caller keeps and opens once more) answers in its new run:
// the answer of the run before does not hold it open.
TEST_F(DialogRunTest, AModalDialogRunAgainGivesTheNewRunItsOwnAnswer) {
    TestDialog dialog("d", journal);
    // The first pass ends with OK and the second with Cancel on the same object. A result left
    // over from the first would show up in the second return value.
    for (const int result : {ui::ModalOk, ui::ModalCancel}) {
        later([&dialog, result] { dialog.endDialog(result); });
        EXPECT_EQ(dialog.doModal(), result);
    }
    EXPECT_EQ(*journal, (Lines{"d done 1", "d done 2"}));
}

TEST_F(DialogRunTest, TheCloseButtonEndsAModalDialogWithCancelWhileOtherWindowsCannotClose) {
    TestDialog dialog("d", journal);
    bool mainOpen = false;
    later([&] {
        // Main is blocked by the modal dialog, so its close button must have no effect, while the
        // same click on the dialog ends it.
        backend(main).clickClose();
        mainOpen = !main.isDismissed();
        backend(dialog).clickClose();
    });
    EXPECT_EQ(dialog.doModal(), 2);
    EXPECT_TRUE(mainOpen);
    EXPECT_TRUE(dialog.isDismissed());
    EXPECT_EQ(*journal, Lines{"d done 2"});

    TestDialog refusing("r", journal);
    // Refuses Cancel, so the close button leaves the dialog running. It is then ended with 5 to
    // let doModal return.
    refusing.refused = {2};
    later([&] {
        backend(refusing).clickClose();
        mainOpen = refusing.isModal() && !refusing.isDismissed();
        refusing.endModal(5);
    });
    EXPECT_EQ(refusing.doModal(), 5);
    EXPECT_TRUE(mainOpen);
}

TEST_F(DialogRunTest, AModalDialogIsOnTheStackAndBlocksItsParentUntilItEnds) {
    // The splash is up before the modal run starts, and must be gone by the time the loop runs its
    // first posted work.
    app.showSplash(std::make_unique<TestWindow>("splash", journal, ui::SplashWindow));
    TestDialog dialog("d", journal);
    // Proves that the posted checks ran at all; expectations inside work that was skipped would
    // pass unnoticed.
    bool checked = false;
    later([&] {
        EXPECT_EQ(app.splash(), nullptr);
        EXPECT_EQ(app.activeDialogId(), dialog.windowId());
        EXPECT_TRUE(main.priv().inputBlocked);
        EXPECT_EQ(backend(dialog).dialogMode, ui::DialogMode::Modal);
        EXPECT_TRUE(dialog.isWindowActivated());
        checked = true;
        dialog.endDialog(ui::ModalOk);
    });
    EXPECT_EQ(dialog.doModal(), 1);
    EXPECT_TRUE(checked);
    EXPECT_EQ(app.activeDialogId(), nullptr);
    EXPECT_FALSE(main.priv().inputBlocked);
    // The native mode is reset as well as the application's own state, so the window is no longer
    // treated as modal.
    EXPECT_EQ(backend(dialog).dialogMode, ui::DialogMode::None);
    EXPECT_FALSE(dialog.isModal());
    EXPECT_FALSE(dialog.isWindowVisible());
    EXPECT_TRUE(main.isWindowActivated());
    // The dialog object is still alive here but, once ended, is not among the listed windows.
    EXPECT_EQ(app.windows(), std::vector<ui::Window*>{&main});
}

// A window has a dialog over it while a modal dialog or a sheet runs with it as the parent, or
// runs over such a dialog; a floating dialog and the dialogs of another window do not count.
TEST_F(DialogRunTest, AWindowHasADialogOverItWhileOneRunsOnItOrOnItsDialog) {
    TestWindow other{"other", journal};
    other.showWindow(true);
    TestDialog floating("floating", journal, main.windowId());
    TestDialog sheet("sheet", journal, other.windowId());
    TestDialog outer("outer", journal, main.windowId());
    TestDialog inner("inner", journal, outer.windowId());
    Lines seen;
    // Adds one line per moment, naming the windows that have a dialog over them, so the whole
    // sequence can be compared at once.
    const auto look = [&](const std::string& when) {
        seen.push_back(when + ":" + (ui::HasDialogOver(main.windowId()) ? " main" : "") +
                       (ui::HasDialogOver(other.windowId()) ? " other" : ""));
    };
    look("idle");
    floating.showModeless();
    look("floating");
    sheet.beginModal([](int) {});
    look("sheet");
    later([&] {
        look("outer");
        // Posted before inner.doModal() blocks, so this runs in the inner dialog's loop and is
        // what ends it.
        later([&] {
            look("inner");
            inner.endModal(ui::ModalOk);
        });
        inner.doModal();
        look("inner ended");
        outer.endModal(ui::ModalOk);
    });
    outer.doModal();
    look("outer ended");
    sheet.endModal(ui::ModalOk);
    look("sheet ended");
    // Other is marked from the start of its sheet to its end. Main is marked from the outer run to
    // its end, the inner run included, since the inner dialog's parent is itself over main. The
    // floating dialog leaves main unmarked.
    EXPECT_EQ(seen,
              (Lines{"idle:", "floating:", "sheet: other", "outer: main other", "inner: main other",
                     "inner ended: main other", "outer ended: other", "sheet ended:"}));
}

TEST_F(DialogRunTest, PostedWorkAndTimersRunInsideTheModalLoop) {
    TestDialog dialog("d", journal);
    bool posted = false;
    later([&] { posted = true; });
    // The result tells which ran first: 3 if the posted work came before the timer, 4 if it had
    // not run yet.
    app.shot(20, [&] { dialog.endDialog(posted ? 3 : 4); });
    EXPECT_EQ(dialog.doModal(), 3);
}

TEST_F(DialogRunTest, EndingAnOuterDialogWhileAnInnerOneRunsLeavesTheStackUntilTheInnerEnds) {
    TestDialog outer("outer", journal);
    TestDialog inner("inner", journal);
    int innerResult = 0;
    WindowId__* topAfterOuterEnded = nullptr;
    // An optional around the pointer tells "not recorded" apart from a recorded null, which is the
    // value expected here.
    std::optional<WindowId__*> topAfterInnerEnded;
    later([&] {
        // Two levels of posting: the outer loop runs the first, which starts the inner dialog, and
        // the inner loop then runs the second.
        later([&] {
            // The outer dialog ends while the inner one is on top, so it cannot be popped yet and
            // the active dialog stays the inner one.
            outer.endModal(7);
            topAfterOuterEnded = app.activeDialogId();
            // Ending the inner dialog takes both off the stack, so the outer one does not become
            // active again for a moment.
            inner.endModal(3);
            topAfterInnerEnded = app.activeDialogId();
        });
        innerResult = inner.doModal();
    });
    EXPECT_EQ(outer.doModal(), 7);
    // Each doModal returns its own result, 3 and 7, although the outer one was ended first.
    EXPECT_EQ(innerResult, 3);
    EXPECT_EQ(topAfterOuterEnded, inner.windowId());
    // The outer dialog leaves the stack once it is on top again: every push met its pop.
    EXPECT_EQ(topAfterInnerEnded, std::optional<WindowId__*>(nullptr));
    EXPECT_TRUE(app.dialogs().empty());
}

TEST_F(DialogRunTest, AnAutoDeleteDialogDeletedInsideItsLoopStillGivesItsResult) {
    // Allocated with new because setAutoDelete makes the dialog delete itself after it ends; a
    // local object would be destroyed twice.
    auto* dialog = new TestDialog("d", journal);
    dialog->setAutoDelete();
    later([dialog] { press(*dialog, ui::Key_Escape); });
    // The result must reach the caller without relying on the dialog, so the pointer is not used
    // again after this line.
    EXPECT_EQ(dialog->doModal(), 2);
    // The deletion may come later from the queue, so the queue is pumped until the journal shows
    // it.
    EXPECT_TRUE(kvtest::PumpUntil([&] { return journal->back() == "d deleted"; }));
    EXPECT_EQ(app.activeDialogId(), nullptr);
}

// While a sheet's done decides its OK (a box of its own may run a nested loop meanwhile), an
// ending asked of the sheet by anyone is not given: each run gives its caller one answer. A
// Cancel that does not ask done answers in its place. A run started afterwards answers again.
TEST_F(DialogRunTest, EachRunGivesOneAnswerWhateverIsAskedWhileDoneDecides) {
    struct Case {
        const char* meanwhile;
        // What is asked of the sheet while its done is still deciding about OK.
        std::function<void(JournalDialog&)> ask;
        Lines journal;
    };
    // In the first two cases OK (1) stays the answer and no second "done" line appears, so the
    // Cancel was not even put to done. cancel() bypasses done, and there the answer is 2.
    const Case cases[] = {
        {"Cancel asked",
         [](JournalDialog& d) { d.endDialog(ui::ModalCancel); },
         {"sheet done 1", "sheet answered 1"}},
        {"Escape",
         [](JournalDialog& d) { press(d, ui::Key_Escape); },
         {"sheet done 1", "sheet answered 1"}},
        {"cancelled without done",
         [](JournalDialog& d) { d.cancel(); },
         {"sheet done 1", "sheet answered 2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.meanwhile);
        journal->clear();
        JournalDialog sheet("sheet", journal, main.windowId());
        sheet.onDone = [&sheet, &c](int result) {
            // Asks just while OK is being decided, so a Cancel that did reach done would not set
            // off the same request again.
            if (result == ui::ModalOk)
                c.ask(sheet);
            return true;
        };
        sheet.runAsSheet();
        sheet.endDialog(ui::ModalOk);
        EXPECT_EQ(*journal, c.journal);

        journal->clear();
        // Drops the hook, so the second run shows whether the sheet is still held by anything left
        // from the first.
        sheet.onDone = nullptr;
        sheet.runAsSheet();
        sheet.endDialog(ui::ModalCancel);
        EXPECT_EQ(*journal, (Lines{"sheet done 2", "sheet answered 2"}));
        EXPECT_EQ(app.activeDialogId(), nullptr);
    }
}

TEST_F(DialogRunTest, ASheetsCallbackGetsTheResultBeforeItsParentBecomesKeyAgain) {
    TestDialog sheet("s", journal);
    Lines seen;
    sheet.beginModal([&](int result) {
        // Puts the state at the moment of the callback into the text: whether the parent was
        // already key, and whether the sheet still counted as running.
        seen.push_back("callback " + std::to_string(result) +
                       (main.isWindowActivated() ? " parent key" : "") +
                       (sheet.isSheet() ? " running" : ""));
    });
    EXPECT_TRUE(sheet.isSheet());
    EXPECT_TRUE(sheet.isWindowVisible());
    EXPECT_EQ(backend(sheet).dialogMode, ui::DialogMode::Sheet);
    EXPECT_EQ(app.activeDialogId(), sheet.windowId());
    EXPECT_TRUE(main.priv().inputBlocked);
    EXPECT_FALSE(main.isWindowActivated());

    // With Cancel refused, Escape must neither call the callback nor end the sheet.
    sheet.refused = {2};
    press(sheet, ui::Key_Escape);
    EXPECT_TRUE(seen.empty());
    EXPECT_TRUE(sheet.isSheet());

    sheet.endDialog(ui::ModalApply);
    // The result is 16, ModalApply. "parent key" is missing from the text, so the parent is
    // activated after the callback, and the sheet was still a sheet during it.
    EXPECT_EQ(seen, Lines{"callback 16 running"});
    EXPECT_TRUE(main.isWindowActivated());
    EXPECT_FALSE(sheet.isSheet());
    EXPECT_TRUE(sheet.isDismissed());
    EXPECT_EQ(app.activeDialogId(), nullptr);
    EXPECT_FALSE(main.priv().inputBlocked);
}

TEST_F(DialogRunTest, ASheetThatDiesWhileItRunsLeavesTheStackAndUnblocksItsParent) {
    {
        // Destroyed at the end of this block with no ending asked for; destruction alone has to
        // undo the stack entry and the parent's blocked input.
        TestDialog sheet("s", journal);
        sheet.beginModal([](int) {});
        EXPECT_TRUE(main.priv().inputBlocked);
    }
    EXPECT_EQ(app.activeDialogId(), nullptr);
    EXPECT_FALSE(main.priv().inputBlocked);
}

TEST_F(DialogRunTest, ACallbackMayDeleteItsSheet) {
    auto* sheet = new TestDialog("s", journal);
    // The sheet dies in the middle of its own ending, so the code after the callback has to
    // unblock the parent and clear the stack without touching the deleted sheet.
    sheet->beginModal([&](int) { delete sheet; });
    sheet->endDialog(ui::ModalOk);
    EXPECT_EQ(journal->back(), "s deleted");
    EXPECT_EQ(app.activeDialogId(), nullptr);
    EXPECT_FALSE(main.priv().inputBlocked);
}

// Uses no fixture, because DialogRunTest would bring a main window that the sheet would take as
// its parent.
TEST(DialogWithoutMainWindow, ASheetWithoutParentShowsOnItsOwn) {
    kvtest::UiTestApp testApp;
    TestDialog sheet("s", kvtest::NewJournal());
    EXPECT_EQ(sheet.parentWindowId(), nullptr);
    int result = 0;
    sheet.beginModal([&](int r) { result = r; });
    EXPECT_TRUE(sheet.isWindowVisible());
    EXPECT_EQ(testApp.app().activeDialogId(), sheet.windowId());
    sheet.endDialog(ui::ModalOk);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(testApp.app().activeDialogId(), nullptr);
}

TEST_F(DialogRunTest, AFloatingDialogIsCentredAboveItsParentUnlessItHasAPersistenceKey) {
    TestDialog floating("f", journal);
    // Main covers 100,100 with size 400 by 300, so its middle is 300,250. A 200 by 100 dialog
    // centred there starts at 200,200, and raised by 31 it starts at 200,169.
    floating.setWindowRect({0, 0, 200, 100});
    floating.showModeless();
    // Over the parent's middle, 31 points higher.
    EXPECT_EQ(floating.windowRect(), (ui::Rect{200, 169, 200, 100}));
    EXPECT_EQ(backend(floating).dialogMode, ui::DialogMode::Floating);
    EXPECT_EQ(app.activeDialogId(), nullptr);
    EXPECT_FALSE(main.priv().inputBlocked);
    floating.endDialog(ui::ModalOk);
    EXPECT_TRUE(floating.isDismissed());
    EXPECT_FALSE(floating.isWindowVisible());

    TestDialog persisted("p", journal);
    // With a key set, showModeless keeps the rectangle the window already has.
    persisted.setPersistKey("Persisted");
    persisted.setWindowRect({20, 30, 200, 100});
    persisted.showModeless();
    EXPECT_EQ(persisted.windowRect(), (ui::Rect{20, 30, 200, 100}));
}

TEST_F(DialogRunTest, AModalDialogIsCentredOnItsParentEveryTimeItRuns) {
    TestDialog dialog("d", journal);
    // A modal run centres the dialog in spite of its key, unlike the floating case above.
    dialog.setPersistKey("Persisted");
    dialog.setWindowRect({20, 30, 200, 100});
    ui::Rect shown;
    later([&] {
        // Read inside the loop, so it is the rectangle in use while the dialog runs.
        shown = dialog.windowRect();
        dialog.endModal(1);
    });
    dialog.doModal();
    EXPECT_EQ(shown, (ui::Rect{200, 169, 200, 100}));
}

} // namespace
