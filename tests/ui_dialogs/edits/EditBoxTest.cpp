/*
 * Acts as a user on an edit box, through its fake native field, its key and mouse handlers and its
 * button signals, and checks the text, the pop-up list and the signals that follow. The fixture's
 * completion source filters `offered` by prefix and records its queries in `asked`, so a test can
 * tell whether a lookup took place and for which text. No test waits for the completion pause: it
 * emits timeout() itself. A choice from the list is posted, so its effects show only after
 * drain().
 */
#include "EditBoxFixture.h"

#include "ui/input/KeyCodes.h"
#include "ui/widgets/ImageWidgets.h"

namespace {

using kvtest::EditBoxTest;
using kvtest::Lines;

TEST_F(EditBoxTest, AChosenStringFillsTheFieldSelectedAndDoesNotReopenTheList) {
    offered = {"Piano", "Pipe organ"};
    box->setAutoComplete(1);
    box->ctrl->setFocused();
    Lines events;
    box->textChanged.connect([&events](const std::string& s) { events.push_back("text " + s); });
    box->completed.connect([&events](const std::string& s) { events.push_back("done " + s); });
    box->showCompleter("pi");
    // Both strings start with "pi" in any case, so the list holds two rows; the second press of
    // Down ends on "Pipe organ".
    ASSERT_TRUE(press(ui::Key_Down));
    ASSERT_TRUE(press(ui::Key_Down));
    // Emptied so that the "all" expected below can come only from the choice, not from the focus
    // or the opening of the list.
    field().selection.clear();
    EXPECT_TRUE(press(ui::Key_Return));
    EXPECT_FALSE(popupShown());
    // The choice arrives on a later pass of the queue.
    EXPECT_EQ(box->text(), "");
    drain();
    EXPECT_EQ(box->text(), "Pipe organ");
    EXPECT_EQ(field().selection, "all");
    EXPECT_EQ(events, (Lines{"text Pipe organ", "done Pipe organ"}));
    // Completion is on from one character and the field has the focus, so a text change counted as
    // typing would start the timer and open the list again.
    EXPECT_FALSE(box->completionTimer().isActive());
    EXPECT_EQ(completer().lastChosen(), "");
}

TEST_F(EditBoxTest, AutomaticCompletionWaitsForTheMinimumLengthAndTheTimer) {
    offered = {"Piano", "Pipe organ", "Strings"};
    box->setAutoComplete(2);
    box->ctrl->setFocused();
    field().type("P");
    // One character is below the minimum of two, yet the timer runs: the length is checked when
    // the pause ends, and the source is then not asked.
    ASSERT_TRUE(box->completionTimer().isActive());
    EXPECT_EQ(box->completionTimer().interval(), 200);
    box->completionTimer().timeout();
    EXPECT_FALSE(popupShown());
    EXPECT_TRUE(asked.empty());
    field().type("Pi");
    // Nothing opens before the pause is over.
    EXPECT_FALSE(popupShown());
    box->completionTimer().timeout();
    EXPECT_FALSE(box->completionTimer().isActive());
    EXPECT_TRUE(popupShown());
    EXPECT_EQ(list().items, (Lines{"Piano", "Pipe organ"}));
    // Shown, a shorter text still filters, and an empty one shows everything.
    field().type("S");
    box->completionTimer().timeout();
    EXPECT_EQ(list().items, (Lines{"Strings"}));
    field().type("");
    box->completionTimer().timeout();
    EXPECT_TRUE(popupShown());
    EXPECT_EQ(list().items, offered);
    // Four pauses ended but only three lookups were made, as "P" was dropped before it reached the
    // source.
    EXPECT_EQ(asked, (Lines{"Pi", "S", ""}));
}

TEST_F(EditBoxTest, TheTimerStartsOnlyForTypingInTheFocusedFieldWithAutomaticCompletion) {
    offered = {"Piano"};
    box->ctrl->setFocused();
    field().type("Pi");
    EXPECT_FALSE(box->completionTimer().isActive());
    box->setAutoComplete(1);
    window.windowLayout()->addFixed(new ui::WidgetItem(new ui::ClickWidget("symbol:x", window)),
                                    10);
    box->ctrl->setFocused();
    field().type("Pia");
    EXPECT_TRUE(box->completionTimer().isActive());
}

TEST_F(EditBoxTest, TheClearButtonIsDisabledWhileEmptyAndEmptiesTheField) {
    box->showClearButton(true);
    ui::ClickWidget& clear = box->clearButton();
    EXPECT_TRUE(clear.isVisible());
    EXPECT_FALSE(clear.isEnabled());
    box->setText("abc");
    EXPECT_TRUE(clear.isEnabled());
    clear.clickSignal();
    EXPECT_EQ(box->text(), "");
    EXPECT_FALSE(clear.isEnabled());
    // The test never focused the field, so the focus comes from the button's handler.
    EXPECT_TRUE(box->ctrl->isFocused());
}

TEST_F(EditBoxTest, TheButtonsShowOnlyWhenWantedAndTheFieldIsEditable) {
    const struct {
        bool clear;
        bool arrow;
        bool readOnly;
    } cases[] = {
        {false, false, false}, {true, false, false}, {false, true, false},
        {true, true, false},   {true, true, true},   {false, false, true},
    };
    for (const auto& c : cases) {
        box->showClearButton(c.clear);
        box->showArrowButton(c.arrow);
        box->setReadOnly(c.readOnly);
        EXPECT_EQ(field().readOnly, c.readOnly);
        // Read-only hides a button without forgetting that it is wanted.
        EXPECT_EQ(box->clearButton().isVisible(), c.clear && !c.readOnly);
        EXPECT_EQ(box->arrowButton().isVisible(), c.arrow && !c.readOnly);
    }
    // Editable again, a wanted button comes back.
    box->showClearButton(true);
    // The last case left the box read-only, so the request made just above is only remembered
    // until the field is editable again.
    EXPECT_FALSE(box->clearButton().isVisible());
    box->setReadOnly(false);
    EXPECT_TRUE(box->clearButton().isVisible());
}

TEST_F(EditBoxTest, TheDropDownButtonOpensTheWholeListWithTheFocusInTheField) {
    offered = {"a", "b"};
    box->showArrowButton(true);
    // With this text a filtered lookup would offer "a" alone, so the full list below shows that
    // the button ignores the text.
    box->setText("a");
    box->arrowButton().clickSignal();
    EXPECT_TRUE(popupShown());
    EXPECT_EQ(list().items, offered);
    EXPECT_TRUE(box->ctrl->isFocused());
}

TEST_F(EditBoxTest, APressHidesTheListUnlessItCompletesByItselfAndADoubleClickOpensIt) {
    offered = {"a", "b"};
    box->onMouseDoubleClick(MouseEvent{});
    EXPECT_TRUE(popupShown());
    box->onMouseDown(MouseEvent{});
    EXPECT_FALSE(popupShown());
    box->setAutoComplete(3);
    box->onMouseDoubleClick(MouseEvent{});
    // The same press that hid the list above leaves it open now that automatic completion is on.
    box->onMouseDown(MouseEvent{});
    EXPECT_TRUE(popupShown());
}

TEST_F(EditBoxTest, TheDefaultHeightIsTwentyTwoUnits) {
    EXPECT_EQ(box->defaultHeight(), 22);
}

} // namespace
