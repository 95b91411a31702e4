/*
 * Wraps a platform calendar view: attachView takes over the owning pointer, while m_calendar stays
 * as a plain pointer for the date and size calls.
 */
#include "ui/widgets/NCalendarCtrl.h"

#include "ui/app/Application.h"
#include "ui/platform/Platform.h"

namespace ui {

NCalendarCtrl::NCalendarCtrl(Window& window) : NativeViewWidget(window) {
    auto calendar = Application::instance()->platform().createCalendarView(*this);
    // Taken before the move below, after which the local pointer no longer holds the view.
    m_calendar = calendar.get();
    attachView(std::move(calendar));
}

NCalendarCtrl::~NCalendarCtrl() = default;

int NCalendarCtrl::defaultWidth() const {
    return static_cast<int>(m_calendar->naturalSize().width);
}

int NCalendarCtrl::defaultHeight() const {
    return static_cast<int>(m_calendar->naturalSize().height);
}

Date NCalendarCtrl::selectedDate() const {
    return m_calendar->date();
}

void NCalendarCtrl::setSelectedDate(const Date& date) {
    m_calendar->setDate(date.isEmpty() ? Date::null() : date);
}

} // namespace ui
