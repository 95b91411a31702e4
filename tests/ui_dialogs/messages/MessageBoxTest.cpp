/*
 * Checks the message box functions from the call to the answer. Without a result function a call
 * blocks in the box's own loop, so a test first queues the work that reads and ends the box and
 * only then makes the call. With a result function the call returns at once, and the test presses
 * keys on the sheet directly and pumps until it is deleted. Both ways find the box on top of the
 * dialog stack. The layout test instead builds the dialog itself and measures it without showing
 * it.
 */
#include "ui_dialogs/messages/MessageBoxes.h"

#include "core/app/ProgramArgs.h"
#include "ui/input/KeyCodes.h"
#include "ui/layout/BoxLayout.h"
#include "ui/widgets/Button.h"
#include "ui/widgets/CompositeWidget.h"
#include "ui/widgets/Label.h"
#include "ui_dialogs/messages/MessageBoxFixture.h"
#include "ui_dialogs/messages/MessageIcon.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using Captions = std::vector<std::string>;

// Gives left, top, right and bottom in that order, such as "24 24 29 20", so a failed comparison
// prints all four numbers.
std::string Text(const ui::Margins& m) {
    return std::to_string(m.left) + " " + std::to_string(m.top) + " " + std::to_string(m.right) +
           " " + std::to_string(m.bottom);
}

// What a box showed, read while it was up.
struct Seen {
    std::string title;
    std::string heading;
    std::string text;
    Captions captions;
    std::string focused;
    // -1: no icon.
    int icon = -1;
    int iconPixels = 0;
    // This default and the next are the opposite of what the tests expect, so a box that was never
    // read fails the checks.
    bool titleBarRemoved = false;
    bool resizable = true;
};

class MessageBoxTest : public kvtest::MessageBoxFixture {
protected:
    // True once the pump has deleted the dialog.
    static bool deletedLater(ui::Window& dlg) {
        // Shared between this function and the guarded callback, which sets it only when it really
        // runs.
        auto alive = std::make_shared<bool>(false);
        const std::function<void()> probe = dlg.guard([alive] { *alive = true; });
        return kvtest::PumpUntil(
            [&] {
                *alive = false;
                // The guarded call does nothing once the window is gone. Clearing the flag first
                // and finding it still false afterwards therefore means that the dialog has been
                // deleted.
                probe();
                return !*alive;
            },
            kvtest::kAnswerMs);
    }

    // Reads the box that is up, then ends it with the result.
    void readAndEnd(Seen& seen, int result) {
        // Queue this before the blocking call, and keep the target alive until it has run, since
        // it is captured by reference. The box is read before it is ended because it may not exist
        // afterwards. A failed assertion leaves only this lambda, not the test.
        later([this, &seen, result] {
            ui::MessageDlg* dlg = box();
            ASSERT_NE(dlg, nullptr);
            seen = read(*dlg);
            dlg->endDialog(result);
        });
    }

    Seen read(ui::MessageDlg& dlg) {
        Seen seen{dlg.windowTitle(), dlg.heading, dlg.text, captions(dlg), focusedCaption(dlg)};
        if (ui::MessageIcon* icon = iconOf(dlg)) {
            seen.icon = icon->kind();
            seen.iconPixels = icon->pixels();
        }
        // Taken from the fake platform window, so these show what reached the platform rather than
        // what the dialog holds.
        seen.titleBarRemoved = backend(dlg).titleBarRemoved;
        seen.resizable = backend(dlg).resizable;
        return seen;
    }

    // Gives the first icon widget, or null when the box has none; the caller then keeps the kind
    // at -1 and the pixels at 0.
    static ui::MessageIcon* iconOf(ui::MessageDlg& dlg) {
        for (ui::Widget* widget : dlg.widgets())
            if (auto* icon = dynamic_cast<ui::MessageIcon*>(widget))
                return icon;
        return nullptr;
    }
};

TEST_F(MessageBoxTest, EachModalBoxShowsItsButtonsIconAndTextsWithTheFocusOnTheLeftmostButton) {
    struct Case {
        std::string name;
        std::function<void()> run;
        Seen expected;
    };
    const std::string app = AppTitle();
    // A call without a title shows the application title, and a message without a line break takes
    // the title as its heading. The questions choose their icon from the title: "Transfer Failed"
    // gives the error sign (3), "Import" gives none (-1), and no title gives the application icon
    // (0) at 32 pixels instead of 48. The save prompt names the file without its folder.
    const Case cases[] = {
        {"info", [] { ui::info("Done."); }, {app, app, "Done.", {"OK"}, "OK", 1, 48}},
        {"warning",
         [] { ui::warning("Bank full\nNo room left", "Store"); },
         {"Store", "Bank full", "No room left", {"OK"}, "OK", 2, 48}},
        {"error",
         [] { ui::error("Receive timeout!", "KV Librarian"); },
         {"KV Librarian", "KV Librarian", "Receive timeout!", {"OK"}, "OK", 3, 48}},
        {"okCancel",
         [] { ui::okCancel("Replace?", "Import"); },
         {"Import", "Import", "Replace?", {"Cancel", "OK"}, "Cancel", -1, 0}},
        {"yesNo with app icon",
         [] { ui::yesNo("Replace?"); },
         {app, app, "Replace?", {"No", "Yes"}, "No", 0, 32}},
        {"yesNoCancel error title",
         [] { ui::yesNoCancel("Again?", "Transfer Failed"); },
         {"Transfer Failed",
          "Transfer Failed",
          "Again?",
          {"Cancel", "No", "Yes"},
          "Cancel",
          3,
          48}},
        {"promptSave",
         [] { ui::promptSave("/home/u/Lib/Main Set.kvl"); },
         {app,
          "Save changes to Main Set.kvl?",
          "Your changes will be lost if you don't save.",
          {"Cancel", "Don't Save", "Save"},
          "Cancel",
          2,
          48}},
        {"choice",
         [] {
             ui::choice("Which one?", "Pick", {"Left", "Right"});
         },
         {"Pick", "Pick", "Which one?", {"Left", "Right"}, "Left", -1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // New for each case, so that values from the box before cannot pass for this one.
        Seen seen;
        readAndEnd(seen, ui::ModalCancel);
        c.run();
        EXPECT_EQ(seen.title, c.expected.title);
        EXPECT_EQ(seen.heading, c.expected.heading);
        EXPECT_EQ(seen.text, c.expected.text);
        EXPECT_EQ(seen.captions, c.expected.captions);
        EXPECT_EQ(seen.focused, c.expected.focused);
        EXPECT_EQ(seen.icon, c.expected.icon);
        EXPECT_EQ(seen.iconPixels, c.expected.iconPixels);
        EXPECT_TRUE(seen.titleBarRemoved);
        EXPECT_FALSE(seen.resizable);
        // By the time the call returns, the box has left the dialog stack.
        EXPECT_EQ(box(), nullptr);
    }
}

TEST_F(MessageBoxTest, TheQuestionsAnswerWithTheButtonPressed) {
    Seen seen;
    // The box is ended with a result directly, without a key, so these lines test only how each
    // function turns the result into its answer. The two-way questions give a bool; those with
    // three answers hand back the result itself.
    readAndEnd(seen, ui::ModalOk);
    EXPECT_TRUE(ui::okCancel("m"));
    readAndEnd(seen, ui::ModalCancel);
    EXPECT_FALSE(ui::okCancel("m"));
    readAndEnd(seen, ui::MBResultYes);
    EXPECT_TRUE(ui::yesNo("m"));
    readAndEnd(seen, ui::MBResultNo);
    EXPECT_FALSE(ui::yesNo("m"));
    readAndEnd(seen, ui::MBResultNo);
    EXPECT_EQ(ui::yesNoCancel("m"), ui::MBResultNo);
    readAndEnd(seen, ui::MBResultYes);
    EXPECT_EQ(ui::promptSave("/a/b.kvl"), ui::MBResultYes);
}

TEST_F(MessageBoxTest, AChoiceGivesThePressedTextAndAnEmptyTextWhenClosedWithTheShortcut) {
    later([this] {
        ui::MessageDlg* dlg = box();
        ASSERT_NE(dlg, nullptr);
        // Right moves the focus from "A" to "B". Return queues the click, which the box's own loop
        // then runs, so no pump is needed here.
        press(*dlg, ui::Key_Right);
        press(*dlg, ui::Key_Return);
    });
    EXPECT_EQ(ui::choice("Which?", "Pick", {"A", "B", "C"}), "B");

    // The window-close shortcut ends the box with Cancel, which names no button.
    bool closed = false;
    later([this, &closed] {
        ui::MessageDlg* dlg = box();
        ASSERT_NE(dlg, nullptr);
        press(*dlg, 'w', true);
        // Read inside the queued work, while the box is still up; after the call returns there is
        // no box to ask.
        closed = dlg->isDismissed() && dlg->priv().result == ui::ModalCancel;
    });
    EXPECT_EQ(ui::choice("Which?", "Pick", {"A", "B"}), "");
    EXPECT_TRUE(closed);

    // A result beyond the list names no text either.
    Seen seen;
    readAndEnd(seen, 99);
    EXPECT_EQ(ui::choice("Which?", "Pick", {"A"}), "");
    // With an empty list there is no text to give, whatever the result.
    readAndEnd(seen, 10);
    EXPECT_EQ(ui::choice("Which?", "Pick", {}), "");
}

TEST_F(MessageBoxTest, WithAResultFunctionTheBoxIsASheetThatReturnsAtOnceAndDeletesItself) {
    std::vector<int> results;
    // The last argument makes the main window the parent, which is why its input is blocked until
    // the sheet is answered.
    ui::yesNoCancel(
        "Keep?", [&](int r) { results.push_back(r); }, "", main.windowId());
    ui::MessageDlg* dlg = box();
    ASSERT_NE(dlg, nullptr);
    EXPECT_TRUE(dlg->isSheet());
    EXPECT_EQ(backend(*dlg).dialogMode, ui::DialogMode::Sheet);
    EXPECT_TRUE(main.priv().inputBlocked);
    EXPECT_EQ(captions(*dlg), (Captions{"Cancel", "No", "Yes"}));
    press(*dlg, 'y');
    // No pump comes before this check: the letter key reaches the result function during the press
    // itself.
    EXPECT_EQ(results, std::vector<int>{ui::MBResultYes});
    EXPECT_FALSE(main.priv().inputBlocked);
    // The answered sheet is still there at this point, since its deletion waits for the queue.
    // That is what allows a guard to be taken on it.
    EXPECT_TRUE(deletedLater(*dlg));

    for (int which = 0; which < 3; ++which) {
        SCOPED_TRACE(which);
        results.clear();
        // Holds the results by reference. Each round waits for its sheet to be deleted before the
        // vector is cleared and the next box is looked up.
        const auto keep = [&](int r) { results.push_back(r); };
        if (which == 0)
            ui::okCancel("m", keep);
        else if (which == 1)
            ui::yesNo("m", keep);
        else
            ui::promptSave("/x/y.kvl", keep);
        ui::MessageDlg* sheet = box();
        ASSERT_NE(sheet, nullptr);
        EXPECT_TRUE(sheet->isSheet());
        press(*sheet, ui::Key_Escape);
        if (which == 1) {
            // Yes and No only: Escape does nothing.
            EXPECT_TRUE(results.empty());
            press(*sheet, 'n');
        }
        // The yes/no box got its answer from 'n' after ignoring Escape; the other two have a
        // Cancel button and took Escape as Cancel.
        EXPECT_EQ(results,
                  std::vector<int>{which == 1 ? int(ui::MBResultNo) : int(ui::ModalCancel)});
        EXPECT_TRUE(deletedLater(*sheet));
    }
}

TEST_F(MessageBoxTest, TheLayoutFollowsTheIconWithWrappedLabelsAndAMinimumWidth) {
    struct Case {
        ui::MBIcon icon;
        std::string title;
        ui::Margins content;
        ui::Margins iconColumn;
        int buttonLeft;
        int minUnits;
        bool hasIcon;
    };
    const std::string app = AppTitle();
    // The second case asks for no icon but has an empty title, and still gets an icon column, with
    // a margin of 4 on each side. Only a titled box without an icon uses the smaller margins and
    // the smaller minimum width.
    const Case cases[] = {
        {ui::MBIconError, "T", {24, 24, 29, 20}, {0, 0, 0, 0}, 24, 363, true},
        {ui::MBIconNone, "", {24, 24, 29, 20}, {4, 4, 4, 4}, 24, 363, true},
        {ui::MBIconNone, "Other", {20, 20, 20, 20}, {}, 20, 315, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        ui::MessageDlg dlg("Short", c.title, ui::ModalOk, c.icon, {}, nullptr);
        ui::BoxLayout* root = dlg.rootLayout();
        ASSERT_NE(root, nullptr);
        // The first child holds the icon and the texts, the second the row of buttons.
        ASSERT_EQ(root->childCount(), 2u);
        auto* content = dynamic_cast<ui::CompositeWidget*>(root->child(0)->widget());
        ASSERT_NE(content, nullptr);
        ui::BoxLayout* row = content->widgetLayout();
        EXPECT_EQ(row->spacing(), 20);
        EXPECT_EQ(Text(row->margins()), Text(c.content));
        ASSERT_EQ(row->childCount(), c.hasIcon ? 2u : 1u);
        if (c.hasIcon) {
            auto* column = dynamic_cast<ui::BoxLayout*>(row->child(0));
            ASSERT_NE(column, nullptr);
            EXPECT_EQ(Text(column->margins()), Text(c.iconColumn));
        }
        auto* buttons = dynamic_cast<ui::BoxLayout*>(root->child(1));
        ASSERT_NE(buttons, nullptr);
        // Only the left margin changes with the icon; it matches the left margin of the content,
        // 24 or 20. The cast is needed because braces refuse to narrow an int.
        EXPECT_EQ(Text(buttons->margins()), Text({int16_t(c.buttonLeft), 5, 11, 11}));
        EXPECT_EQ(buttons->spacing(), 8);
        std::vector<ui::Label*> labels;
        for (ui::Widget* widget : dlg.widgets())
            if (auto* label = dynamic_cast<ui::Label*>(widget))
                labels.push_back(label);
        // The heading label comes before the text label, and the checks below rely on that order.
        ASSERT_EQ(labels.size(), 2u);
        EXPECT_TRUE(labels[0]->wordWrap && labels[1]->wordWrap);
        EXPECT_EQ(labels[0]->wrapWidth, 500);
        EXPECT_EQ(labels[1]->wrapWidth, 500);
        EXPECT_FLOAT_EQ(labels[0]->fontScale, 1.1f);
        EXPECT_EQ(labels[0]->weightDelta, 200);
        EXPECT_FLOAT_EQ(labels[1]->fontScale, 1.0f);
        EXPECT_EQ(labels[1]->weightDelta, 0);
        dlg.updateClientSize();
        // The minimum is scaled and then cut to a whole number: 315 at a scale of 1.5 is 472.5 and
        // becomes 472. The width is the larger of this and what the layout wants, while the height
        // has no minimum.
        const int least = static_cast<int>(dlg.scaleUIX() * float(c.minUnits));
        EXPECT_EQ(int(dlg.clientSize().width), std::max(root->defaultWidth(), least));
        EXPECT_EQ(int(dlg.clientSize().height), root->defaultHeight());
    }
}

} // namespace
