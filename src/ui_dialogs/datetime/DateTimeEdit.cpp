/*
 * Maps the parts of a date and time onto the numbered fields of a MultiEdit and keeps m_dateTime
 * in step with them. The display format decides which part gets which field. Edits arrive through
 * numberChanged, are brought into range and are stored by validateDate, while a calendar pick
 * replaces the date parts directly. setDateTime writes to the fields without raising
 * numberChanged, so a correction doesn't start another round.
 */
#include "ui_dialogs/datetime/DateTimeEdit.h"

#include "ui/layout/BoxLayout.h"
#include "ui/layout/LayoutLeaves.h"
#include "ui/widgets/ImageWidgets.h"
#include "ui_dialogs/datetime/MultiEdit.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kMinYear = 1601;
constexpr int kMaxYear = 9999;

struct PartRange {
    int minimum;
    int maximum;
    bool padded;
};

// Indexed by Part, so the rows must stay in the order of that enum.
constexpr PartRange kRanges[DateTimeEdit::PartCount] = {
    {1, 31, false}, {1, 12, false}, {kMinYear, kMaxYear, false},
    {0, 23, true},  {0, 59, true},  {0, 59, true},
};

// The remainder of value over count, never negative.
int Wrap(int value, int count) {
    // C++ keeps the sign of the dividend in a remainder, hence the second step: -1 over 60 gives
    // -1, then 59.
    return ((value % count) + count) % count;
}

// True only when all the given parts are set, not just one of them.
bool Has(int flags, int parts) {
    return (flags & parts) == parts;
}

} // namespace

DateTimeEdit::DateTimeEdit(ui::Window& window)
    : ui::BoxWidget(window), m_edit(new MultiEdit(window)),
      m_arrow(new ui::ClickWidget("symbol:arrow-down", window)), m_popup(window) {
    ui::BoxLayout* row = widgetLayout();
    row->addExpanded(new ui::WidgetItem(m_edit), ui::Stretch(1));
    row->addFixed(m_arrow, ui::dynWidth(m_arrow));
    m_edit->numberChanged.connect([this](int field, int value) { onNumberChanged(field, value); });
    m_popup.dateChosen.connect([this](const Date& date) { onDateChosen(date); });
    m_arrow->clickSignal.connect([this] { onArrowClick(); });
    m_popup.setWindowAnimation(ui::WindowAnimation::Utility);
    setDisplayFormat(ui::ShowDay | ui::ShowMonth | ui::ShowYear);
    setDateTime(DateTime::now());
}

DateTimeEdit::~DateTimeEdit() = default;

int DateTimeEdit::defaultHeight() const {
    return int(22 * scaleUIX());
}

void DateTimeEdit::setDisplayFormat(int flags) {
    m_flags = flags;
    std::fill(std::begin(m_fields), std::end(m_fields), -1);
    int next = 0;
    // Numbers the parts in the order they are listed, which must match the order of the '#' runs
    // in the mask. The counter runs on from the date into the time, so with a full date the hour
    // is field 3.
    auto take = [this, &next](std::initializer_list<Part> parts, const char* mask) {
        for (Part part : parts)
            m_fields[part] = next++;
        return std::string(mask);
    };
    std::string date;
    // The fullest group whose flags are all set wins. Day and month without the year (0x30) match
    // neither group and show no date.
    if (Has(flags, ui::ShowDay | ui::ShowMonth | ui::ShowYear))
        date = take({Day, Month, Year}, "##/##/####");
    else if (Has(flags, ui::ShowMonth | ui::ShowYear))
        date = take({Month, Year}, "##/####");
    std::string time;
    if (Has(flags, ui::ShowHour | ui::ShowMinute | ui::ShowSecond))
        time = take({Hour, Minute, Second}, "##:##:##");
    else if (Has(flags, ui::ShowHour | ui::ShowMinute))
        time = take({Hour, Minute}, "##:##");
    m_edit->setMask(date.empty() || time.empty() ? date + time : date + "   " + time);
    // A hidden part has index -1, which MultiEdit ignores, so the loop needs no check. The limits
    // must follow setMask, because that call creates the fields anew.
    for (int part = 0; part < PartCount; ++part) {
        m_edit->setRange(m_fields[part], kRanges[part].minimum, kRanges[part].maximum);
        m_edit->setPadded(m_fields[part], kRanges[part].padded);
    }
    setDateTime(m_dateTime);
}

void DateTimeEdit::setDateTime(const DateTime& dateTime) {
    m_dateTime = dateTime;
    const int values[PartCount] = {dateTime.day,  dateTime.month,  dateTime.year,
                                   dateTime.hour, dateTime.minute, dateTime.second};
    for (int part = 0; part < PartCount; ++part)
        m_edit->setNumber(m_fields[part], values[part]);
}

int DateTimeEdit::partValue(Part part) const {
    if (m_fields[part] != -1)
        return m_edit->getNumber(m_fields[part]);
    const int values[PartCount] = {m_dateTime.day,  m_dateTime.month,  m_dateTime.year,
                                   m_dateTime.hour, m_dateTime.minute, m_dateTime.second};
    return values[part];
}

// Arrow and wheel steps aren't checked against the field's limits, so they are corrected here:
// minute 60 becomes 0, and month 0 becomes 1 + (11 mod 12) = 12 while 13 becomes 1 + (24 mod 12) =
// 1. A day isn't wrapped; validateDate clamps it.
void DateTimeEdit::onNumberChanged(int field, int value) {
    if (field == m_fields[Hour])
        m_edit->setNumber(field, Wrap(value, 24));
    else if (field == m_fields[Minute] || field == m_fields[Second])
        m_edit->setNumber(field, Wrap(value, 60));
    else if (field == m_fields[Month])
        m_edit->setNumber(field, 1 + Wrap(value + 11, 12));
    else if (field == m_fields[Year])
        m_edit->setNumber(field, std::clamp(value, kMinYear, kMaxYear));
    validateDate();
}

void DateTimeEdit::validateDate() {
    DateTime result;
    result.day = std::clamp(partValue(Day), 1, 31);
    result.month = partValue(Month);
    result.year = partValue(Year);
    // Moving from 31 March to April tries day 31, then settles on 30. Stopping at 1 ends the loop
    // even when the month or year makes every day invalid.
    while (result.day > 1 && !qv::is_date_valid(result))
        --result.day;
    result.hour = partValue(Hour);
    result.minute = partValue(Minute);
    result.second = partValue(Second);
    const bool outOfRange =
        result.month < 1 || result.month > 12 || result.year < kMinYear || result.year > kMaxYear;
    // A null date or a month or year outside the limits sets the time to midnight. This also holds
    // when the date is hidden, since its parts then come from the stored value.
    if (result.date() == Date::null() || outOfRange)
        result.hour = result.minute = result.second = 0;
    setDateTime(result);
}

void DateTimeEdit::onArrowClick() {
    m_edit->setFocused();
    m_popup.setDate(m_dateTime);
    m_popup.setWindowPos(toScreen(ui::Point{0, float(height())}));
    m_popup.showWindow(true);
}

// Only the date parts are replaced; the stored time of day is kept.
void DateTimeEdit::onDateChosen(const Date& date) {
    DateTime chosen = m_dateTime;
    chosen.day = date.day;
    chosen.month = date.month;
    chosen.year = date.year;
    setDateTime(chosen);
    // A date field that is already current stays so. From a time field the selection moves to the
    // first date part shown, and a format without a date leaves it alone.
    const int current = m_edit->currentIndex();
    if (current == m_fields[Day] || current == m_fields[Month] || current == m_fields[Year])
        return;
    for (Part part : {Day, Month, Year}) {
        if (m_fields[part] != -1) {
            m_edit->setCurrentIndex(m_fields[part]);
            return;
        }
    }
}
