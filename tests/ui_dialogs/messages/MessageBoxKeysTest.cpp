/*
 * Checks which result a message box ends with when keys are pressed on it. Most cases go through
 * one helper that shows the dialog as a sheet, feeds it strokes and returns what its callback
 * received, so an empty optional means that the keys left the box unanswered. Two tests drive the
 * dialog themselves because they look at it between steps: one around the release of Space, one at
 * the clipboard.
 */
#include "ui_dialogs/messages/MessageDlg.h"

#include "ui/input/KeyCodes.h"
#include "ui_dialogs/messages/MessageBoxFixture.h"

#include <optional>
#include <string>
#include <vector>

namespace {

// A key as pressed: the code and whether Control is held.
struct Stroke {
    int code;
    bool ctrl = false;
};

class MessageBoxKeysTest : public kvtest::MessageBoxFixture {
protected:
    // Shows a box of the standard buttons (and extras) as a sheet, clears the focus when asked,
    // presses the keys, lets posted clicks run and gives the result it ended with, if any.
    std::optional<int> run(std::optional<int> standard, std::vector<ui::MBButton> extra,
                           const std::vector<Stroke>& keys, bool noFocus = false) {
        ui::MessageDlg dlg("Question\nDetails", "Title", standard, ui::MBIconNone, std::move(extra),
                           nullptr);
        // Empty until the callback runs. The dialog is declared first and so outlives this local,
        // which is why the box has to be ended before the function returns.
        std::optional<int> ended;
        dlg.beginModal([&ended](int result) { ended = result; });
        if (noFocus)
            dlg.setFocusWidget(nullptr);
        // Strokes after the one that answers are dropped. A click still waiting in the queue has
        // not set the result yet, so it does not stop the loop.
        for (const Stroke& key : keys)
            if (!ended)
                press(dlg, key.code, key.ctrl);
        // A focused button clicks through the queue.
        kvtest::PumpOnce();
        // Ends a box that no key answered. The result is read after this call, so the cases that
        // expect no value also need endModal(0) not to hand 0 to the callback.
        if (dlg.isSheet())
            dlg.endModal(0);
        return ended;
    }
};

TEST_F(MessageBoxKeysTest, KeysAnswerByTheFocusedButtonThenByTheBoxRules) {
    struct Case {
        std::string name;
        int standard;
        std::vector<Stroke> keys;
        std::optional<int> result;
        bool noFocus = false;
    };
    // A standard set is the sum of its buttons' results: 14 is Cancel 2 + Yes 4 + No 8, 12 is Yes
    // + No, and 3 is OK 1 + Cancel 2.
    const int yesNoCancel = 14, yesNo = 12, okCancel = 3, ok = 1;
    // The leftmost button starts with the focus, so in Cancel, No, Yes two Rights reach Yes (4),
    // and Left from No in the two-button box wraps to Yes. Without a focus, Return falls back to
    // Yes or OK. Escape gives 2 when there is a Cancel button or only OK, while the close shortcut
    // gives 2 even for Yes and No.
    const Case cases[] = {
        {"ync Return on Cancel", yesNoCancel, {{ui::Key_Return}}, 2},
        {"ync Enter on Cancel", yesNoCancel, {{ui::Key_Enter}}, 2},
        {"ync Right Right Return",
         yesNoCancel,
         {{ui::Key_Right}, {ui::Key_Right}, {ui::Key_Return}},
         4},
        {"ync Right Left Return",
         yesNoCancel,
         {{ui::Key_Right}, {ui::Key_Left}, {ui::Key_Return}},
         2},
        {"ync Tab Return", yesNoCancel, {{ui::Key_Tab}, {ui::Key_Return}}, 8},
        {"ync Escape", yesNoCancel, {{ui::Key_Escape}}, 2},
        {"ync n", yesNoCancel, {{'n'}}, 8},
        {"ync y", yesNoCancel, {{'y'}}, 4},
        {"ync upper N", yesNoCancel, {{'N'}}, std::nullopt},
        {"ync other letter", yesNoCancel, {{'q'}}, std::nullopt},
        {"ync close shortcut", yesNoCancel, {{'w', true}}, 2},
        {"yn Escape does nothing", yesNo, {{ui::Key_Escape}}, std::nullopt},
        {"yn Return on No", yesNo, {{ui::Key_Return}}, 8},
        {"yn Left wraps to Yes", yesNo, {{ui::Key_Left}, {ui::Key_Return}}, 4},
        {"yn Return unfocused answers Yes", yesNo, {{ui::Key_Return}}, 4, true},
        {"yn close shortcut", yesNo, {{'w', true}}, 2},
        {"oc Return on Cancel", okCancel, {{ui::Key_Return}}, 2},
        {"oc Escape", okCancel, {{ui::Key_Escape}}, 2},
        {"oc Return unfocused answers OK", okCancel, {{ui::Key_Return}}, 1, true},
        {"oc y and n do nothing", okCancel, {{'y'}, {'n'}}, std::nullopt},
        {"ok Return", ok, {{ui::Key_Return}}, 1},
        {"ok Space", ok, {{' '}}, std::nullopt},
        {"ok Escape cancels", ok, {{ui::Key_Escape}}, 2},
        {"ok Return unfocused", ok, {{ui::Key_Return}}, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(run(c.standard, {}, c.keys, c.noFocus), c.result);
    }
}

TEST_F(MessageBoxKeysTest, SpaceClicksTheFocusedButtonOnRelease) {
    ui::MessageDlg dlg("m", "t", 12, ui::MBIconNone, {}, nullptr);
    std::optional<int> ended;
    dlg.beginModal([&ended](int result) { ended = result; });
    // The press alone must not answer; the key-up queues the click and the pump runs it. The set
    // 12 puts the focus on No, hence 8.
    press(dlg, ' ');
    EXPECT_FALSE(ended);
    ui::Window_onKeyUp(&dlg, ' ');
    kvtest::PumpOnce();
    EXPECT_EQ(ended, 8);
}

TEST_F(MessageBoxKeysTest, ExtraButtonsAnswerTheKeysOfTheStandardResultTheyShare) {
    // These captions carry the results of Yes, No and Cancel, and the keys go by the result: 'y'
    // finds Save through its 4, as does Return without a focus.
    const std::vector<ui::MBButton> save{{4, "Save"}, {8, "Don't Save"}, {2, "Cancel"}};
    EXPECT_EQ(run(std::nullopt, save, {{ui::Key_Escape}}), 2);
    EXPECT_EQ(run(std::nullopt, save, {{'n'}}), 8);
    EXPECT_EQ(run(std::nullopt, save, {{'y'}}), 4);
    EXPECT_EQ(run(std::nullopt, save, {{ui::Key_Return}}, true), 4);
    // Neither 10 nor 11 is a standard result, so Escape and an unfocused Return find nothing to
    // answer with. A focused button and the close shortcut still work.
    const std::vector<ui::MBButton> picks{{10, "A"}, {11, "B"}};
    EXPECT_EQ(run(std::nullopt, picks, {{ui::Key_Escape}, {ui::Key_Return}}, true), std::nullopt);
    EXPECT_EQ(run(std::nullopt, picks, {{ui::Key_Right}, {ui::Key_Return}}), 11);
    EXPECT_EQ(run(std::nullopt, picks, {{'w', true}}), 2);
}

TEST_F(MessageBoxKeysTest, CtrlCCopiesTheBoxAndLeavesItOpen) {
    struct Case {
        std::string message;
        std::string title;
        std::optional<int> standard;
        std::vector<ui::MBButton> extra;
        std::string clipboard;
    };
    // The [Title] part holds the heading: the title for a one-line message, otherwise the
    // message's first line. Captions follow the order on screen, not the order given.
    const Case cases[] = {
        {"Receive timeout!",
         "KV Librarian",
         1,
         {},
         "[Title]\nKV Librarian\n\n[Message]\nReceive timeout!\n\n[OK]"},
        {"Save changes to a.kvl?\nYour changes will be lost if you don't save.",
         "",
         std::nullopt,
         {{4, "Save"}, {8, "Don't Save"}, {2, "Cancel"}},
         "[Title]\nSave changes to a.kvl?\n\n[Message]\nYour changes will be lost if you "
         "don't save.\n\n[Cancel] [Don't Save] [Save]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        testApp.services().clipboard.clear();
        ui::MessageDlg dlg(c.message, c.title, c.standard, ui::MBIconError, c.extra, nullptr);
        std::optional<int> ended;
        dlg.beginModal([&ended](int result) { ended = result; });
        press(dlg, 'c', true);
        // Lets any queued click run, so that a box answered by the key would show it in the checks
        // below.
        kvtest::PumpOnce();
        EXPECT_EQ(testApp.services().clipboard, c.clipboard);
        EXPECT_FALSE(ended);
        EXPECT_TRUE(dlg.isSheet());
        dlg.endModal(0);
    }
}

} // namespace
