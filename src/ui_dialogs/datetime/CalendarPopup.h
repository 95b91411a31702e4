#pragma once

#include "core/app/Signal.h"
#include "core/values/DateTime.h"
#include "ui/windows/PopupWindow.h"

namespace ui {
class NCalendarCtrl;
}

// A pop-up holding the platform's month calendar, 2 units inside its edges, at a fixed size in
// the theme's control colour. A date the user picks hides the pop-up and is then reported
// through dateChosen from the core queue. Its owner window must outlive it.
class CalendarPopup : public ui::PopupWindow {
public:
    explicit CalendarPopup(ui::Window& owner);
    ~CalendarPopup() override;

    // Shows the date in the calendar.
    void setDate(const Date& date);
    ui::NCalendarCtrl& calendar() const { return *m_calendar; }

    qv::signal<Date> dateChosen;

private:
    void onCalendarChanged();

    ui::NCalendarCtrl* m_calendar;
};
