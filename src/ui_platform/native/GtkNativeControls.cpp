/*
 * Makes the GTK edit, text and calendar views behind the platform's factory calls, each one bound
 * to the control passed in and owned by the caller.
 */
#include "ui_platform/app/GtkApplication.h"
#include "ui_platform/native/GtkEditViews.h"

namespace ui {

std::unique_ptr<EditViewBackend> GtkPlatform::createEditView(NEdit& control) {
    return std::make_unique<GtkEditView>(control);
}

std::unique_ptr<TextViewBackend> GtkPlatform::createTextView(NTextEdit& control) {
    return std::make_unique<GtkTextEditView>(control);
}

std::unique_ptr<CalendarViewBackend> GtkPlatform::createCalendarView(NCalendarCtrl& control) {
    return std::make_unique<GtkCalendarView>(control);
}

} // namespace ui
