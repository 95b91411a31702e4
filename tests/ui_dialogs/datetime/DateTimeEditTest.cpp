/*
 * Sends key, character and mouse events straight to a date and time editor and checks the stored
 * value, the fields on show and the calendar popup. A display format decides which parts get a
 * field, and events are aimed at a part by looking up its field number first. Edits change the
 * stored date and time at once, with parts that have no field kept from the stored value. A date
 * picked in the popup comes back through the event queue, so that test has to pump before it reads
 * the result.
 */
#include "ui_dialogs/datetime/DateTimeEdit.h"

#include "support/QueuePump.h"
#include "support/ui/FakePainting.h"
#include "support/ui/UiTestApp.h"
#include "ui/TestWindows.h"
#include "ui/input/KeyCodes.h"
#include "ui/layout/LayoutLeaves.h"
#include "ui/widgets/ImageWidgets.h"
#include "ui/widgets/NCalendarCtrl.h"
#include "ui_dialogs/datetime/MultiEdit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Writes the mask as text: a number becomes that many '#' signs and a string is copied as it is.
// The pieces 2, "/", 2, "/", 4 give "##/##/####".
std::string Mask(const MultiEdit& edit) {
    std::string out;
    for (const MaskToken& piece : edit.pieces()) {
        if (const int* width = std::get_if<int>(&piece))
            out += std::string(std::size_t(*width), '#');
        else
            out += std::get<std::string>(piece);
    }
    return out;
}

class DateTimeEditTest : public testing::Test {
protected:
    DateTimeEditTest() {
        testApp.app().setFont(ui::Font("Fake Sans", 12, 400));
        // The single screen leaves 864 units below the window, which ends at y = 160, and the
        // calendar is expected to open there.
        testApp.services().screenList = {{{0, 0, 1280, 1024}, {0, 0, 1280, 1024}}};
        window.setWindowLayout(new ui::VLayout(&window));
        window.windowLayout()->addExpanded(new ui::WidgetItem(edit), ui::Stretch(1));
        window.setWindowRect({100, 100, 300, 60});
        // Tests that set no value of their own start from this one. The 31st is useful because a
        // step to February has to lower it.
        edit->setDateTime(DateTime{{31, 1, 2023}, 13, 5, 9});
    }

    // Makes the field of the part current and presses the key there.
    void press(DateTimeEdit::Part part, int code) {
        // A part without a field has the index -1, so the caller must first choose a display
        // format that includes the part.
        edit->edit().setCurrentIndex(edit->fieldOf(part));
        KeyEvent event;
        event.key = code;
        edit->edit().onKeyDown(event);
    }
    void type(DateTimeEdit::Part part, const std::string& digits) {
        edit->edit().setCurrentIndex(edit->fieldOf(part));
        for (char c : digits) {
            CharEvent event;
            event.ch = c;
            edit->edit().onChar(event);
        }
        // Fires the typing timer by hand, so that a test can read the value without waiting for
        // the pause after the last digit.
        edit->edit().typingTimer.timeout();
    }

    kvtest::ScopedFakePainting painting;
    kvtest::UiTestApp testApp;
    kvtest::UnitWindow window;
    // Created after the window it needs and before the constructor body that puts it into the
    // layout. The fixture does not delete it.
    DateTimeEdit* edit = new DateTimeEdit(window);
};

TEST_F(DateTimeEditTest, TheDisplayFormatChoosesTheMaskAndNumbersTheFields) {
    struct Case {
        int flags;
        std::string mask;
        std::vector<int> fields; // day, month, year, hour, minute, second
    };
    // Fields are numbered from 0 in the order shown, and a part that is left out gets -1. Going
    // from 0x70 to 0x60 removes the day, so the month moves from field 1 to field 0. Going from
    // 0x07 to 0x06 removes the seconds. The combination 0x50 yields no fields at all.
    const Case cases[] = {
        {0x70, "##/##/####", {0, 1, 2, -1, -1, -1}},
        {0x77, "##/##/####   ##:##:##", {0, 1, 2, 3, 4, 5}},
        {0x66, "##/####   ##:##", {-1, 0, 1, 2, 3, -1}},
        {0x60, "##/####", {-1, 0, 1, -1, -1, -1}},
        {0x07, "##:##:##", {-1, -1, -1, 0, 1, 2}},
        {0x06, "##:##", {-1, -1, -1, 0, 1, -1}},
        {0x50, "", {-1, -1, -1, -1, -1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        edit->setDisplayFormat(c.flags);
        EXPECT_EQ(edit->displayFormat(), c.flags);
        EXPECT_EQ(Mask(edit->edit()), c.mask);
        for (int part = 0; part < DateTimeEdit::PartCount; ++part)
            EXPECT_EQ(edit->fieldOf(DateTimeEdit::Part(part)), c.fields[std::size_t(part)]) << part;
    }
}

TEST_F(DateTimeEditTest, FieldsTakeTheirRangesAndTimeFieldsArePadded) {
    // This format gives each part a field, so no index below is -1 when it is used on the field
    // list.
    edit->setDisplayFormat(0x77);
    struct Case {
        DateTimeEdit::Part part;
        int minimum, maximum;
        bool padded;
        int shown;
    };
    const Case cases[] = {
        {DateTimeEdit::Day, 1, 31, false, 31},         {DateTimeEdit::Month, 1, 12, false, 1},
        {DateTimeEdit::Year, 1601, 9999, false, 2023}, {DateTimeEdit::Hour, 0, 23, true, 13},
        {DateTimeEdit::Minute, 0, 59, true, 5},        {DateTimeEdit::Second, 0, 59, true, 9},
    };
    for (const Case& c : cases) {
        const MultiEdit::Field& field = edit->edit().fields()[std::size_t(edit->fieldOf(c.part))];
        EXPECT_EQ(field.minimum, c.minimum) << c.part;
        EXPECT_EQ(field.maximum, c.maximum) << c.part;
        EXPECT_EQ(field.padded, c.padded) << c.part;
        EXPECT_EQ(field.value, c.shown) << c.part;
    }
}

TEST_F(DateTimeEditTest, StepsWrapTimesAndMonthsClampYearsAndKeepDaysInTheirMonth) {
    struct Case {
        DateTime start;
        DateTimeEdit::Part part;
        int key;
        DateTime result;
    };
    // Times and months wrap without a carry: 23 hours steps up to 0 on the same day, and January
    // steps down to December of the same year. Years stop at 1601 and 9999, and days stop at 1 and
    // at the end of their month. When a month or year step leaves the day too high, it is lowered:
    // 31 January 2023 becomes 28 February, and 29 February 2024 becomes 28 February 2025.
    const Case cases[] = {
        {{{10, 3, 2024}, 23, 0, 0}, DateTimeEdit::Hour, ui::Key_Up, {{10, 3, 2024}, 0, 0, 0}},
        {{{10, 3, 2024}, 0, 0, 0}, DateTimeEdit::Hour, ui::Key_Down, {{10, 3, 2024}, 23, 0, 0}},
        {{{10, 3, 2024}, 1, 59, 0}, DateTimeEdit::Minute, ui::Key_Up, {{10, 3, 2024}, 1, 0, 0}},
        {{{10, 3, 2024}, 1, 2, 0}, DateTimeEdit::Second, ui::Key_Down, {{10, 3, 2024}, 1, 2, 59}},
        {{{10, 1, 2024}, 1, 2, 3}, DateTimeEdit::Month, ui::Key_Down, {{10, 12, 2024}, 1, 2, 3}},
        {{{10, 12, 2024}, 1, 2, 3}, DateTimeEdit::Month, ui::Key_Up, {{10, 1, 2024}, 1, 2, 3}},
        {{{10, 3, 9999}, 1, 2, 3}, DateTimeEdit::Year, ui::Key_Up, {{10, 3, 9999}, 1, 2, 3}},
        {{{10, 3, 1601}, 1, 2, 3}, DateTimeEdit::Year, ui::Key_Down, {{10, 3, 1601}, 1, 2, 3}},
        {{{31, 1, 2023}, 1, 2, 3}, DateTimeEdit::Month, ui::Key_Up, {{28, 2, 2023}, 1, 2, 3}},
        {{{31, 3, 2024}, 1, 2, 3}, DateTimeEdit::Month, ui::Key_Down, {{29, 2, 2024}, 1, 2, 3}},
        {{{29, 2, 2024}, 1, 2, 3}, DateTimeEdit::Year, ui::Key_Up, {{28, 2, 2025}, 1, 2, 3}},
        {{{31, 5, 2024}, 1, 2, 3}, DateTimeEdit::Day, ui::Key_Up, {{31, 5, 2024}, 1, 2, 3}},
        {{{1, 5, 2024}, 1, 2, 3}, DateTimeEdit::Day, ui::Key_Down, {{1, 5, 2024}, 1, 2, 3}},
        {{{30, 4, 2024}, 1, 2, 3}, DateTimeEdit::Day, ui::Key_Up, {{30, 4, 2024}, 1, 2, 3}},
        {{{5, 4, 2024}, 1, 2, 3}, DateTimeEdit::Day, ui::Key_End, {{30, 4, 2024}, 1, 2, 3}},
    };
    edit->setDisplayFormat(0x77);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start.toString() + " part " + std::to_string(c.part));
        // Each case sets its own start, so a result never depends on the case before it.
        edit->setDateTime(c.start);
        press(c.part, c.key);
        EXPECT_EQ(edit->dateTime(), c.result) << edit->dateTime().toString();
        // The fields are read too, because a lowered day must appear on screen and not just in the
        // stored value.
        EXPECT_EQ(edit->edit().getNumber(edit->fieldOf(DateTimeEdit::Day)), c.result.day);
        EXPECT_EQ(edit->edit().getNumber(edit->fieldOf(DateTimeEdit::Month)), c.result.month);
        EXPECT_EQ(edit->edit().getNumber(edit->fieldOf(DateTimeEdit::Hour)), c.result.hour);
    }
}

TEST_F(DateTimeEditTest, PartsTheFormatLeavesOutComeFromTheStoredDateAndTime) {
    // Month, year, hour and minute are shown here, while day and second have no field.
    edit->setDisplayFormat(0x66);
    edit->setDateTime({{31, 1, 2023}, 13, 5, 9});
    // The hidden day is still corrected, from 31 to 28, as the stored date must exist in February.
    press(DateTimeEdit::Month, ui::Key_Up);
    EXPECT_EQ(edit->dateTime(), (DateTime{{28, 2, 2023}, 13, 5, 9}));
    type(DateTimeEdit::Minute, "47");
    EXPECT_EQ(edit->dateTime(), (DateTime{{28, 2, 2023}, 13, 47, 9}));
}

TEST_F(DateTimeEditTest, TypedDaysPastTheMonthEndAreLoweredAndOutOfRangeNumbersDropped) {
    edit->setDisplayFormat(0x70);
    edit->setDateTime({{10, 4, 2024}, 0, 0, 0});
    // April has 30 days, so 31 passes the field's range but is then lowered to 30.
    type(DateTimeEdit::Day, "31");
    EXPECT_EQ(edit->dateTime().date(), (Date{30, 4, 2024}));
    // These three lie outside the ranges of their fields (31 days, 12 months, years from 1601), so
    // each is dropped and the date stays as it was.
    type(DateTimeEdit::Day, "32");
    type(DateTimeEdit::Month, "13");
    type(DateTimeEdit::Year, "1500");
    EXPECT_EQ(edit->dateTime().date(), (Date{30, 4, 2024}));
}

TEST_F(DateTimeEditTest, TheNullDateLosesItsTime) {
    edit->setDisplayFormat(0x77);
    // One day above the null date, 1 January 1900. The step down reaches it, and the time of
    // 10:11:12 is reset to zero along with it.
    edit->setDateTime({{2, 1, 1900}, 10, 11, 12});
    press(DateTimeEdit::Day, ui::Key_Down);
    EXPECT_EQ(edit->dateTime(), (DateTime{{1, 1, 1900}, 0, 0, 0}));
}

TEST_F(DateTimeEditTest, ANewFieldShowsTodayAsDayMonthAndYearAndIsTwentyTwoUnitsHigh) {
    // A second editor is needed because the fixture has already given its own a date. What the new
    // one holds depends on the clock, so the test just requires that it is not empty.
    auto* fresh = new DateTimeEdit(window);
    window.windowLayout()->addExpanded(new ui::WidgetItem(fresh), ui::Stretch(1));
    EXPECT_EQ(fresh->displayFormat(), 0x70);
    EXPECT_EQ(Mask(fresh->edit()), "##/##/####");
    EXPECT_FALSE(fresh->dateTime().isEmpty());
    EXPECT_EQ(fresh->defaultHeight(), 22);
    // The calendar asks for the show animation of a utility panel.
    EXPECT_EQ(fresh->popup().windowAnimation(), ui::WindowAnimation::Utility);
}

TEST_F(DateTimeEditTest, TheArrowOpensTheCalendarBelowTheFieldAtTheStoredDate) {
    window.showWindow(true);
    edit->arrow().onMouseDown(MouseEvent{});
    CalendarPopup& popup = edit->popup();
    EXPECT_TRUE(popup.isWindowVisible());
    EXPECT_EQ(popup.calendar().selectedDate(), (Date{31, 1, 2023}));
    // The popup's top left corner must meet the editor's bottom left corner, compared in screen
    // coordinates.
    const ui::Point corner = edit->toScreen(ui::Point{0, float(edit->height())});
    EXPECT_EQ(popup.windowRect().x, corner.x);
    EXPECT_EQ(popup.windowRect().y, corner.y);
    // Opening the calendar must leave the keyboard with the text field.
    EXPECT_TRUE(edit->edit().isFocused());
}

TEST_F(DateTimeEditTest, ADateChosenInTheCalendarHidesItAndArrivesThroughTheQueue) {
    edit->setDisplayFormat(0x77);
    window.showWindow(true);
    // Starts on the minute field, so that finding the day field current at the end proves the
    // choice moved it.
    edit->edit().setCurrentIndex(edit->fieldOf(DateTimeEdit::Minute));
    edit->arrow().onMouseDown(MouseEvent{});
    CalendarPopup& popup = edit->popup();
    std::vector<Date> chosen;
    popup.dateChosen.connect([&chosen](const Date& date) { chosen.push_back(date); });
    popup.calendar().setSelectedDate({17, 5, 2024});
    // Setting the date alone does not report a choice; this call plays the part of the native
    // control announcing one.
    popup.calendar().onNativeChanged();
    EXPECT_FALSE(popup.isWindowVisible());
    // The popup is already hidden while the listener has heard nothing, which shows that the
    // signal is delivered by the queue.
    EXPECT_TRUE(chosen.empty());
    EXPECT_TRUE(kvtest::PumpUntil([&chosen] { return !chosen.empty(); }));
    EXPECT_EQ(chosen, (std::vector<Date>{{17, 5, 2024}}));
    // The chosen date replaces the old one and the time of 13:05:09 is kept.
    EXPECT_EQ(edit->dateTime(), (DateTime{{17, 5, 2024}, 13, 5, 9}));
    EXPECT_EQ(edit->edit().currentIndex(), edit->fieldOf(DateTimeEdit::Day));
}

} // namespace
