/*
 * Feeds key, character, mouse and timer events straight to a MultiEdit and checks its fields,
 * current index, drawn texts and change reports. Except where the lack of fields is the point, a
 * test first calls setMask, which creates the fields. Typed digits wait in typedText until the
 * typing timer fires or the field or mask changes, and only then become a number. The tests call
 * the timer's timeout themselves, so none has to wait for the interval. Reports from numberChanged
 * collect in the fixture's change list as pairs of field and value.
 */
#include "ui_dialogs/datetime/MultiEdit.h"

#include "support/ui/FakePainting.h"
#include "support/ui/RecordingPainter.h"
#include "support/ui/UiTestApp.h"
#include "ui/TestWindows.h"
#include "ui/input/KeyCodes.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using Changes = std::vector<std::pair<int, int>>;

class MultiEditTest : public testing::Test {
protected:
    MultiEditTest() {
        testApp.app().setFont(ui::Font("Fake Sans", 12, 400));
        edit.setRect({0, 0, 200, 22});
        edit.numberChanged.connect(
            [this](int field, int value) { changes.emplace_back(field, value); });
    }

    // Returns the event's handled flag, so a test can tell a key the control used from one it left
    // alone.
    bool key(int code) {
        KeyEvent event;
        event.key = code;
        edit.onKeyDown(event);
        return event.handled;
    }
    void type(const std::string& digits) {
        for (char c : digits) {
            CharEvent event;
            event.ch = c;
            edit.onChar(event);
        }
    }
    // The texts drawn, in order.
    std::vector<std::string> drawnTexts() {
        // Drawing has a side effect the pointer test needs: it stores each field's left edge.
        kvtest::RecordingPainter recorder;
        edit.draw(recorder.painter(), edit.localRect());
        std::vector<std::string> texts;
        for (const kvtest::PaintCall& call : recorder.calls())
            if (call.op == "text")
                texts.push_back(call.text);
        return texts;
    }

    // Members are built from top to bottom, so the window is ready when edit takes it and is
    // destroyed after edit.
    kvtest::ScopedFakePainting painting;
    kvtest::UiTestApp testApp;
    kvtest::UnitWindow window;
    MultiEdit edit{window};
    Changes changes;
};

TEST_F(MultiEditTest, AMaskBecomesLiteralsAndFieldsAsWideAsTheirRunsOfHashes) {
    edit.setMask("##/##/####   ##:##");
    ASSERT_EQ(edit.fields().size(), 5u);
    const int widths[] = {2, 2, 4, 2, 2};
    for (std::size_t i = 0; i < 5; ++i) {
        const MultiEdit::Field& field = edit.fields()[i];
        EXPECT_EQ(field.width, widths[i]);
        // -1 means "not set" for the value and "no limit" for the minimum and maximum.
        EXPECT_EQ(field.value, -1);
        EXPECT_EQ(field.minimum, -1);
        EXPECT_EQ(field.maximum, -1);
        EXPECT_FALSE(field.padded);
    }
    // A number is a field of that width, a string is a literal. The three spaces stay together as
    // one piece.
    const std::vector<MaskToken> pieces = {2, "/", 2, "/", 4, "   ", 2, ":", 2};
    EXPECT_EQ(edit.pieces(), pieces);
    EXPECT_EQ(edit.currentIndex(), 0);
    EXPECT_EQ(edit.accessibilityId(), 3);
}

TEST_F(MultiEditTest, ArrowsAndSpaceMoveBetweenFieldsWrappingAround) {
    edit.setMask("##/##/####");
    // Starting at field 0 of three: Right gives 1, Space 2, Right wraps to 0, Left wraps back to
    // 2, Left gives 1.
    const std::pair<int, int> steps[] = {
        {ui::Key_Right, 1}, {' ', 2}, {ui::Key_Right, 0}, {ui::Key_Left, 2}, {ui::Key_Left, 1},
    };
    for (const auto& [code, expected] : steps) {
        EXPECT_TRUE(key(code));
        EXPECT_EQ(edit.currentIndex(), expected) << code;
    }
    // Moving between fields without a pending entry reports no change.
    EXPECT_TRUE(changes.empty());
}

TEST_F(MultiEditTest, UpAndDownStepWithoutLimitsHomeAndEndGoToTheLimitsThatExist) {
    edit.setMask("##:##");
    edit.setRange(0, 0, 23);
    edit.setNumber(0, 23);
    // Up ignores the maximum of 23 and gives 24; Home and End then use the limits, 0 and 23.
    EXPECT_TRUE(key(ui::Key_Up));
    EXPECT_EQ(edit.getNumber(0), 24);
    EXPECT_TRUE(key(ui::Key_Down));
    EXPECT_TRUE(key(ui::Key_Home));
    EXPECT_TRUE(key(ui::Key_End));
    // The list starts at 24 because setNumber itself reports nothing.
    EXPECT_EQ(changes, (Changes{{0, 24}, {0, 23}, {0, 0}, {0, 23}}));
    // The second field has no limits: Home and End leave it alone.
    key(ui::Key_Right);
    edit.setNumber(1, 5);
    changes.clear();
    EXPECT_FALSE(key(ui::Key_Home));
    EXPECT_FALSE(key(ui::Key_End));
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(edit.getNumber(1), 5);
}

// No mask has been set, so there is no field to take the digits: they are dropped and the timer
// stays idle.
TEST_F(MultiEditTest, WithoutFieldsKeysDoNothing) {
    EXPECT_FALSE(key(ui::Key_Up));
    EXPECT_FALSE(key(ui::Key_Right));
    type("12");
    EXPECT_TRUE(edit.typedText().empty());
    EXPECT_FALSE(edit.typingTimer.isActive());
}

TEST_F(MultiEditTest, TypedDigitsAreTakenOnceWhenTheTypingTimerRunsOut) {
    edit.setMask("##/##");
    edit.setRange(0, 1, 31);
    type("7");
    EXPECT_EQ(edit.typedText(), "7");
    EXPECT_TRUE(edit.typingTimer.isActive());
    EXPECT_EQ(edit.typingTimer.interval(), 750);
    // The digit is still pending here, so the field keeps its unset value.
    EXPECT_EQ(edit.getNumber(0), -1);
    edit.typingTimer.timeout();
    EXPECT_EQ(edit.getNumber(0), 7);
    EXPECT_TRUE(edit.typedText().empty());
    // With nothing typed, further timeouts must not report the 7 again.
    edit.typingTimer.timeout();
    edit.typingTimer.timeout();
    EXPECT_EQ(changes, (Changes{{0, 7}}));
}

TEST_F(MultiEditTest, TypingStopsAtTheFieldWidthAndDropsNumbersOutsideTheLimits) {
    edit.setMask("##/##");
    edit.setRange(0, 1, 31);
    edit.setNumber(0, 4);
    // The field is two wide, so "12" fills it and the remaining characters are ignored instead of
    // starting a new entry.
    type("123x");
    EXPECT_EQ(edit.typedText(), "12");
    edit.typingTimer.timeout();
    EXPECT_EQ(edit.getNumber(0), 12);
    // 45 is above the maximum of 31 and the later 0 is below the minimum of 1. Both entries are
    // dropped, leaving 12 in place without a report.
    type("45");
    edit.typingTimer.timeout();
    type("0");
    edit.typingTimer.timeout();
    EXPECT_EQ(edit.getNumber(0), 12);
    EXPECT_EQ(changes, (Changes{{0, 12}}));
}

TEST_F(MultiEditTest, APendingEntryIsAppliedWhenTheFieldOrTheMaskChanges) {
    edit.setMask("##/##");
    type("3");
    // The pending 3 has to be applied before the index moves, or it would land in field 1.
    key(ui::Key_Right);
    EXPECT_EQ(edit.getNumber(0), 3);
    EXPECT_EQ(edit.currentIndex(), 1);
    EXPECT_FALSE(edit.typingTimer.isActive());
    type("9");
    edit.setCurrentIndex(0);
    EXPECT_EQ(edit.getNumber(1), 9);
    type("5");
    // The 5 goes to field 0 of the old mask and is reported; the new mask's field 0 then starts
    // unset, hence the -1 below.
    edit.setMask("##");
    EXPECT_EQ(changes, (Changes{{0, 3}, {1, 9}, {0, 5}}));
    EXPECT_EQ(edit.getNumber(0), -1);
}

TEST_F(MultiEditTest, FieldsShowUnderscoresUntilSetAndPaddedFieldsShowLeadingZeros) {
    edit.setMask("##/##:####");
    edit.setPadded(1, true);
    edit.setNumber(1, 5);
    edit.setNumber(2, 42);
    // Padding fills to the field's width, so 5 in two places shows as "05". The unpadded 42 in a
    // field of four gets neither zeros nor underscores.
    EXPECT_EQ(drawnTexts(), (std::vector<std::string>{"__", "/", "05", ":", "42"}));
    // While an entry is pending, the current field shows the typed text as it is, "1" and not
    // "1_".
    type("1");
    EXPECT_EQ(drawnTexts(), (std::vector<std::string>{"1", "/", "05", ":", "42"}));
}

TEST_F(MultiEditTest, ClicksAndTheWheelPickTheFieldUnderThePointer) {
    edit.setMask("##/##/####");
    drawnTexts(); // records where each field starts
    const std::vector<MultiEdit::Field>& fields = edit.fields();
    ASSERT_LT(fields[0].left, fields[1].left);
    ASSERT_LT(fields[1].left, fields[2].left);
    MouseEvent press;
    press.button = 1;
    press.x = fields[1].left + 1;
    edit.onMouseDown(press);
    EXPECT_EQ(edit.currentIndex(), 1);
    // A press exactly on the left edge does not pick the field, so the index stays at 1.
    press.x = fields[0].left;
    edit.onMouseDown(press);
    EXPECT_EQ(edit.currentIndex(), 1);
    edit.setNumber(2, 2024);
    MouseEvent wheel;
    wheel.x = fields[2].left + 5;
    // Only the sign of the delta counts here: -3 takes 2024 down by one to 2023, after the wheel
    // has made field 2 current.
    wheel.delta = -3;
    edit.onMouseWheel(wheel);
    EXPECT_EQ(edit.currentIndex(), 2);
    EXPECT_EQ(changes, (Changes{{2, 2023}}));
    EXPECT_TRUE(edit.isFocused());
}

} // namespace
