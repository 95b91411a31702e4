#pragma once

#include "core/values/DateTime.h"
#include "ui/widgets/CompositeWidget.h"
#include "ui_dialogs/datetime/CalendarPopup.h"

namespace ui {
class ClickWidget;

// The parts a DateTimeEdit shows: 0x70 day, month and year, 0x60 month and year; 7 hour,
// minute and second, 6 hour and minute.
enum DateTimeFlags : int {
    ShowSecond = 1,
    ShowMinute = 2,
    ShowHour = 4,
    ShowDay = 0x10,
    ShowMonth = 0x20,
    ShowYear = 0x40,
};

} // namespace ui

class MultiEdit;

// A date and time field: a MultiEdit with the parts of the display format and an arrow that
// opens a month calendar below it. It keeps a DateTime and brings every edit back into range:
// hours, minutes, seconds and months wrap around, years stay within 1601..9999 and a day past
// the end of its month becomes the month's last day. Main thread only.
class DateTimeEdit : public ui::BoxWidget {
public:
    enum Part { Day, Month, Year, Hour, Minute, Second, PartCount };

    explicit DateTimeEdit(ui::Window& window);
    ~DateTimeEdit() override;

    // Rebuilds the mask for the flags and shows the stored date and time in it.
    void setDisplayFormat(int flags);
    int displayFormat() const { return m_flags; }
    // Stores the date and time and shows each part the format has; no signal.
    void setDateTime(const DateTime& dateTime);
    const DateTime& dateTime() const { return m_dateTime; }
    // Reads the parts back from the fields (the stored value for parts not shown), lowers a day
    // past the end of its month and stores the result.
    void validateDate();
    // The field index of the part, -1 when the format does not show it.
    int fieldOf(Part part) const { return m_fields[part]; }

    int defaultHeight() const override;

    MultiEdit& edit() const { return *m_edit; }
    ui::ClickWidget& arrow() const { return *m_arrow; }
    CalendarPopup& popup() { return m_popup; }

private:
    void onNumberChanged(int field, int value);
    void onArrowClick();
    void onDateChosen(const Date& date);
    // The part's value in its field, else in the stored date and time.
    int partValue(Part part) const;

    MultiEdit* m_edit;
    ui::ClickWidget* m_arrow;
    CalendarPopup m_popup;
    DateTime m_dateTime;
    int m_flags = 0;
    int m_fields[PartCount] = {-1, -1, -1, -1, -1, -1};
};
