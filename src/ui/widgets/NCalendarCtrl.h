#pragma once

#include "core/app/Signal.h"
#include "core/values/DateTime.h"
#include "ui/widgets/NativeViewWidget.h"

namespace ui {

// A graphical month calendar for choosing a date. Main thread only.
class NCalendarCtrl : public NativeViewWidget {
public:
    explicit NCalendarCtrl(Window& window);
    ~NCalendarCtrl() override;

    // Every change the user makes, once.
    qv::signal<> changed;

    Date selectedDate() const;
    // Shows the date; an empty or invalid one shows the null date (1 January 1900). No change
    // is reported.
    void setSelectedDate(const Date& date);
    void onRescale() override {}
    // The size the calendar needs, truncated.
    int defaultWidth() const override;
    int defaultHeight() const override;

    // The platform view reports a change by the user.
    void onNativeChanged() { changed(); }

private:
    CalendarViewBackend* m_calendar = nullptr;
};

} // namespace ui
