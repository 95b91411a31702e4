/*
 * Lays the month calendar out in a fixed-size pop-up and turns its changed signal into dateChosen:
 * the window hides at once, and the report follows from the core's queue.
 */
#include "ui_dialogs/datetime/CalendarPopup.h"

#include "core/app/CoreApp.h"
#include "ui/layout/BoxLayout.h"
#include "ui/layout/LayoutLeaves.h"
#include "ui/themes/ColorSettings.h"
#include "ui/widgets/NCalendarCtrl.h"

CalendarPopup::CalendarPopup(ui::Window& owner)
    : ui::PopupWindow(owner), m_calendar(new ui::NCalendarCtrl(*this)) {
    auto* column = new ui::VLayout(this);
    column->setMargins({2, 2, 2, 2});
    column->addExpanded(new ui::NItem(m_calendar), ui::Stretch(1));
    setWindowLayout(column);
    setWindowColor([this] { return colorSettings().controlColor(); });
    setClientSizeFixed();
    m_calendar->changed.connect([this] { onCalendarChanged(); });
}

CalendarPopup::~CalendarPopup() = default;

void CalendarPopup::setDate(const Date& date) {
    m_calendar->setSelectedDate(date);
}

void CalendarPopup::onCalendarChanged() {
    showWindow(false);
    CoreApp* core = CoreApp::instance();
    if (core == nullptr)
        return;
    // The date is copied when the call is queued, so a later change in the calendar can't alter
    // what is reported. Without a core the pop-up hides and nothing is reported.
    core->post(guard([this, date = m_calendar->selectedDate()] { dateChosen(date); }));
}
