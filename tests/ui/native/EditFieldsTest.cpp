/*
 * Checks one-line fields, the in-place editor, the multi-line editor and the calendar against the
 * fixture's fake views. Text comes in by view().type() or setText(), and both ways end in one
 * textChanged report of the text as kept. The focus shows in backend().focusedControl for a native
 * control and in window.focusWidget() for a toolkit widget. Posted work takes effect only when
 * drain() runs the queue. An in-place editor reports one result and deletes itself, so its pointer
 * must not be used once it has closed.
 */
#include "ui/widgets/NEdit.h"

#include "support/QueuePump.h"
#include "ui/input/KeyCodes.h"
#include "ui/native/NativeControlTestSupport.h"
#include "ui/widgets/InlineEdit.h"
#include "ui/widgets/NCalendarCtrl.h"
#include "ui/widgets/NTextEdit.h"
#include "ui/widgets/NWidgetGlue.h"
#include "ui/windows/WindowPrivate.h"

#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <optional>

namespace {

using kvtest::FakeEditView;
using kvtest::NativeControlTest;
using Lines = std::vector<std::string>;
using Result = std::optional<std::string>;

// A count of 0 or less means no limit. Characters are counted, not bytes: two of the two-byte
// \xC3\xA9 keep 4 bytes, and the four-byte character after the a counts as one.
TEST(CutToCharacters, CountsCharactersAndNeverSplitsOne) {
    // One literal is split before its b because b is a hex digit and would otherwise be read as
    // part of the escape before it.
    const struct {
        const char* text;
        int count;
        const char* cut;
    } cases[] = {
        {"abcdefg", 5, "abcde"},
        {"abc", 5, "abc"},
        {"abcdefg", 0, "abcdefg"},
        {"abcdefg", -1, "abcdefg"},
        {"\xC3\xA9\xC3\xA9\xC3\xA9", 2, "\xC3\xA9\xC3\xA9"},
        {"a\xF0\x9F\x8E\xB9"
         "b",
         2, "a\xF0\x9F\x8E\xB9"},
        {"", 3, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ui::CutToCharacters(c.text, c.count), c.cut) << c.text << " " << c.count;
}

TEST_F(NativeControlTest, TypedAndSetTextIsCutToTheMaximumLengthAndReported) {
    Lines changes;
    edit->textChanged.connect([&changes](const std::string& text) { changes.push_back(text); });
    edit->setMaxLength(5);
    EXPECT_EQ(edit->view().maxLength, 5);
    edit->view().type("abcdefg");
    EXPECT_EQ(edit->text(), "abcde");
    edit->setText("\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9");
    EXPECT_EQ(edit->text(), "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9");
    // A maximum of 0 lifts the limit, so the seven characters set next pass whole.
    edit->setMaxLength(0);
    edit->setText("abcdefg");
    EXPECT_EQ(changes, (Lines{"abcde", "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", "abcdefg"}));
}

// A one-line field never holds a line end, a tab or another control byte, typed, pasted or set:
// each becomes a space before the text is cut to the field's length and reported.
TEST_F(NativeControlTest, ALineEndOrTabTypedPastedOrSetBecomesASpace) {
    // "Warm Pad" with its line end has 9 characters: a limit of 15 keeps the space that replaces
    // the line end, while 8 cuts it off. Each control byte gives its own space, so a carriage
    // return and line feed give two.
    const struct {
        const char* what;
        std::string text;
        int maxLength;
        std::string kept;
    } cases[] = {
        {"a copied line with its line end", "Warm Pad\n", 15, "Warm Pad "},
        {"cut to the field after the change", "Warm Pad\n", 8, "Warm Pad"},
        {"a tab and a line feed", "A\tB\nC", 0, "A B C"},
        {"a carriage return and line feed", "Gig\r\nSet", 0, "Gig  Set"},
        {"other control bytes and DEL",
         std::string("a\x01\x1F\x7F"
                     "b"),
         0, "a   b"},
        {"a character of several bytes stays whole", "\xC3\xA9\t\xE2\x82\xAC", 2, "\xC3\xA9 "},
        {"a text on one line stays as it is", "Grand ~ Piano", 0, "Grand ~ Piano"},
    };
    for (const auto& c : cases) {
        // The field is not emptied between the passes. The second one sets a text that leaves the
        // field as it was, and this must still be reported.
        for (const bool typed : {true, false}) {
            Lines changes;
            auto connection = edit->textChanged.connect(
                [&changes](const std::string& text) { changes.push_back(text); });
            edit->setMaxLength(c.maxLength);
            if (typed)
                edit->view().type(c.text);
            else
                edit->setText(c.text);
            EXPECT_EQ(edit->view().value, c.kept) << c.what << (typed ? ", typed" : ", set");
            EXPECT_EQ(changes, Lines{c.kept}) << c.what << (typed ? ", typed" : ", set");
            // The list ends with this pass while the field lives on; a connection left in place
            // would write to the dead list in the next pass.
            connection.disconnect();
        }
    }
}

TEST_F(NativeControlTest, TheFieldForwardsItsSettingsToItsView) {
    FakeEditView& view = edit->view();
    edit->setReadOnly(true);
    EXPECT_TRUE(edit->isReadOnly());
    edit->setPasswordMode(true);
    edit->setHint("Name");
    EXPECT_TRUE(view.password);
    EXPECT_EQ(view.hint, "Name");
    // The text colour follows the background colour function.
    edit->setBackgroundColor([] { return Color::fromRgb(0, 0, 0); });
    EXPECT_EQ(view.textColor, edit->colorSettings().textColorFor(Color::fromRgb(0, 0, 0)));
}

// Gaining the focus only posts the selection, so nothing is selected until drain(). Losing the
// focus moves to the start at once, without the queue.
TEST_F(NativeControlTest, FocusSelectsTheWholeTextLaterAndLosingItMovesToTheStart) {
    other->setFocused();
    drain();
    edit->setText("hello");
    // Emptied so that the values checked next can come only from the focus change.
    edit->view().selection.clear();
    edit->setFocused();
    EXPECT_EQ(edit->view().selection, "");
    drain();
    EXPECT_EQ(edit->view().selection, "all");
    other->setFocused();
    EXPECT_EQ(edit->view().selection, "start");
    // A read-only field is not selected.
    edit->setReadOnly(true);
    edit->view().selection.clear();
    edit->setFocused();
    drain();
    EXPECT_EQ(edit->view().selection, "");
}

TEST_F(NativeControlTest, APostedSelectAllNeverReachesAFieldDestroyedFirst) {
    auto* field = new ui::NEdit("x", window);
    // Gaining the focus posts a select-all, which is still in the queue when the field is deleted.
    field->setFocused();
    delete field;
    // Under the address sanitizer a late call on the dead field would fail here.
    drain();
    EXPECT_EQ(backend().focusedControl, nullptr);
}

// Opens an in-place editor whose single result lands in results.
ui::InlineEdit* OpenInline(ui::Window& window, std::vector<Result>& results,
                           const std::string& text = "abc", bool selectAll = false,
                           int maxLength = -1) {
    // The editor owns itself and is gone once closed. The list is captured by reference, so it has
    // to outlive the editor. The default limit of -1 leaves the text whole.
    auto* editor = new ui::InlineEdit(window, {5, 6, 70, 20}, text, selectAll, maxLength);
    editor->resultSignal.connect([&results](const Result& r) { results.push_back(r); });
    return editor;
}

struct CloseCase {
    int key;
    Result result;
};

TEST_F(NativeControlTest, AnInPlaceEditorClosesOnReturnEnterAndEscapeAndGivesTheFocusBack) {
    const CloseCase cases[] = {
        {ui::Key_Return, "abc"}, {ui::Key_Enter, "abc"}, {ui::Key_Escape, std::nullopt}};
    for (const CloseCase& c : cases) {
        other->setFocused();
        std::vector<Result> results;
        ui::InlineEdit* editor = OpenInline(window, results);
        EXPECT_EQ(backend().focusedControl, editor);
        // Throws away the lines so far, so the last check of the pass sees just the focus coming
        // back.
        take();
        // The editor deletes itself inside the glue; the key goes no further.
        EXPECT_FALSE(ui::NWidget_onKeyDown(editor, c.key));
        EXPECT_EQ(results, std::vector<Result>{c.result}) << std::hex << c.key;
        EXPECT_EQ(window.focusWidget(), other);
        EXPECT_EQ(backend().focusedControl, nullptr);
        EXPECT_EQ(take(), (Lines{"other focus"}));
    }
}

TEST_F(NativeControlTest, AnInPlaceEditorIsPlacedWithItsTextCutAndTheCaretAtTheEnd) {
    std::vector<Result> results;
    ui::InlineEdit* editor = OpenInline(window, results, "abcdefg", false, 4);
    EXPECT_EQ(editor->text(), "abcd");
    EXPECT_EQ(editor->rect(), (ui::Rect{5, 6, 70, 20}));
    EXPECT_EQ(editor->behaviourFlags(), 0x04 | 0x08 | 0x10 | 0x40);
    // Cancels: the result is nullopt, where dismiss(true) reports the text.
    editor->dismiss(false);
    EXPECT_EQ(results, std::vector<Result>{std::nullopt});
}

TEST_F(NativeControlTest, AnInPlaceEditorAcceptsWhenItLosesTheFocusAndLeavesItWhereItWent) {
    // This field had the focus before the editor opened but must not get it back: the focus has
    // already gone to other, and restoring it would take it away from there.
    edit->setFocused();
    std::vector<Result> results;
    ui::InlineEdit* editor = OpenInline(window, results, "xyz", true);
    EXPECT_TRUE(editor->isFocused());
    other->setFocused();
    EXPECT_EQ(results, std::vector<Result>{Result("xyz")});
    EXPECT_EQ(window.focusWidget(), other);
    EXPECT_EQ(backend().focusedControl, nullptr);
}

TEST_F(NativeControlTest, AnInPlaceEditorGivesTheFocusBackToTheFieldThatHadIt) {
    // The focus to restore is on a native field this time, so it is the backend that must name it
    // afterwards.
    edit->setFocused();
    std::vector<Result> results;
    ui::InlineEdit* editor = OpenInline(window, results);
    editor->dismiss(true);
    EXPECT_EQ(results, std::vector<Result>{Result("abc")});
    EXPECT_EQ(backend().focusedControl, edit);
}

TEST_F(NativeControlTest, AnInPlaceEditorLeftOpenReportsOnceWhenItsWindowIsTakenDown) {
    // Declared outside the block because the editor reports while the second window is being
    // destroyed.
    std::vector<Result> results;
    {
        kvtest::TestWindow second("second", windowJournal);
        second.showWindow(true);
        OpenInline(second, results, "kept");
    }
    EXPECT_EQ(results, std::vector<Result>{Result("kept")});
}

// The order matters: the window first remembers the editor as its focus, then the editor loses the
// focus, accepts and deletes itself. The stored focus must be emptied at that point, or the next
// activation would try to focus a control that is gone.
TEST_F(NativeControlTest, TheWindowForgetsAnInPlaceEditorThatClosedWhenTheWindowStoppedBeingKey) {
    std::vector<Result> results;
    OpenInline(window, results);
    // The window stores its focus (the editor), then the editor's view loses the focus.
    window.onNativeDeactivated();
    kvtest::TakeFocusFromControl(backend());
    EXPECT_EQ(results, std::vector<Result>{Result("abc")});
    EXPECT_FALSE(window.priv().storedFocus.has_value());
    window.onNativeActivated();
    EXPECT_EQ(backend().focusedControl, nullptr);
}

// A menu takes the keyboard from the window while it is open, and gives it back after it has
// closed: a command chosen in it may run in between.
void LoseTheKeyboard(kvtest::UiTestApp& testApp, ui::Window& window) {
    testApp.platform().keyWindow = nullptr;
    window.onNativeDeactivated();
}

void RegainTheKeyboard(kvtest::UiTestApp& testApp, ui::Window& window) {
    testApp.platform().backend(window).activate();
    window.onNativeActivated();
}

// When the window is deactivated, edit is the focus to restore. The editor opened afterwards must
// win over it: handing the focus to edit on activation would take it from the editor, which
// accepts and closes on such a loss.
TEST_F(NativeControlTest, AnInPlaceEditorOpenedWhileTheWindowIsInactiveKeepsTheFocusOnActivation) {
    edit->setFocused();
    LoseTheKeyboard(testApp, window);
    std::vector<Result> results;
    ui::InlineEdit* editor = OpenInline(window, results);
    RegainTheKeyboard(testApp, window);
    EXPECT_TRUE(results.empty()) << "the activation closed the editor";
    ASSERT_EQ(backend().focusedControl, editor);
    // Closed, it still gives the focus back to the field that had it before it opened.
    editor->dismiss(true);
    EXPECT_EQ(results, std::vector<Result>{Result("abc")});
    EXPECT_EQ(backend().focusedControl, edit);
}

TEST_F(NativeControlTest, AWidgetFocusedWhileTheWindowIsInactiveKeepsTheFocusOnActivation) {
    edit->setFocused();
    LoseTheKeyboard(testApp, window);
    // Replaces edit as the focus to restore. Since other is a toolkit widget, the backend must
    // have no focused control after the activation.
    other->setFocused();
    RegainTheKeyboard(testApp, window);
    EXPECT_EQ(window.focusWidget(), other);
    EXPECT_EQ(backend().focusedControl, nullptr);
    // With nothing focused meanwhile, the activation brings back the focus of before.
    LoseTheKeyboard(testApp, window);
    RegainTheKeyboard(testApp, window);
    EXPECT_EQ(window.focusWidget(), other);
}

// The widget focused last is dead when the window is activated, so the window has to fall back to
// edit, which had the focus when the keyboard was lost.
TEST_F(NativeControlTest, AFocusGivenWhileTheWindowIsInactiveToAWidgetGoneSinceGivesBackTheOldOne) {
    // A toolkit widget and a native field, each focused and deleted while a menu holds the
    // keyboard (a command that rebuilds part of the window).
    const std::function<void()> focusAndDelete[] = {
        [this] {
            // A failing ASSERT_EQ returns from the function it stands in, here only the lambda,
            // which therefore has to return void.
            auto* gone = new kvtest::InputWidget(window, "gone", journal, {});
            gone->setFocused();
            ASSERT_EQ(window.focusWidget(), gone);
            delete gone;
        },
        [this] {
            auto* gone = new ui::NEdit("gone", window);
            gone->setFocused();
            ASSERT_EQ(backend().focusedControl, gone);
            delete gone;
        },
    };
    for (size_t i = 0; i < std::size(focusAndDelete); ++i) {
        SCOPED_TRACE(i == 0 ? "toolkit widget" : "native field");
        edit->setFocused();
        LoseTheKeyboard(testApp, window);
        focusAndDelete[i]();
        RegainTheKeyboard(testApp, window);
        EXPECT_EQ(backend().focusedControl, edit);
        EXPECT_EQ(window.focusWidget(), nullptr);
    }
}

TEST_F(NativeControlTest, TheMultiLineEditorKeepsTabArrowsAndReturnAndReportsSetText) {
    auto* text = new ui::NTextEdit(window);
    window.windowLayout()->addFixed(new ui::NItem(text), 40);
    EXPECT_EQ(text->behaviourFlags(), 0x02 | 0x04);
    // The qualified call skips the override and asks the base class for its height, which the
    // editor multiplies by four.
    EXPECT_EQ(text->defaultHeight(), 4 * text->ui::NWidget::defaultHeight());
    Lines changes;
    text->textChanged.connect([&changes](const std::string& t) { changes.push_back(t); });
    text->setText("one\ntwo");
    // The line feed stays here, while a one-line field would turn it into a space.
    EXPECT_EQ(text->text(), "one\ntwo");
    EXPECT_EQ(changes, (Lines{"one\ntwo"}));
}

TEST_F(NativeControlTest, TheCalendarShowsTheNullDateForAnInvalidOneAndTakesItsNaturalSize) {
    auto* calendar = new ui::NCalendarCtrl(window);
    window.windowLayout()->addFixed(new ui::NItem(calendar), 40);
    int changes = 0;
    calendar->changed.connect([&changes] { ++changes; });
    calendar->setSelectedDate(Date{17, 5, 2024});
    EXPECT_EQ(calendar->selectedDate(), (Date{17, 5, 2024}));
    for (const Date& bad :
         {Date{0, 5, 2024}, Date{32, 5, 2024}, Date{1, 13, 2024}, Date{1, 1, 0}}) {
        // Day 0, day 32, month 13 and year 0 each replace the date shown with the null date
        // instead of being ignored.
        calendar->setSelectedDate(bad);
        EXPECT_EQ(calendar->selectedDate(), Date::null());
    }
    // None of the five dates set from code was reported; the signal fires when the native side
    // calls onNativeChanged().
    EXPECT_EQ(changes, 0);
    calendar->onNativeChanged();
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(calendar->defaultWidth(), 180);
    EXPECT_EQ(calendar->defaultHeight(), 150);
}

} // namespace
