/*
 * Wraps a GtkTextView and a GtkCalendar as the native sides of a text control and a calendar
 * control. Text and date live in the GTK widgets, so getters read them from there and setters
 * write them there. Changes come back through GTK signals, whose handlers notify the control. Both
 * classes raise m_setting around their own writes, so that a value set by the program is not
 * reported back as a user's change.
 */
#include "ui_platform/native/GtkEditViews.h"

#include "ui/widgets/NCalendarCtrl.h"
#include "ui/widgets/NTextEdit.h"

namespace ui {
namespace {

GtkWidget* NewScrolledTextView() {
    GtkWidget* view = gtk_text_view_new();
    gtk_text_view_set_wrap_mode(GTK_TEXT_VIEW(view), GTK_WRAP_WORD_CHAR);
    gtk_text_view_set_accepts_tab(GTK_TEXT_VIEW(view), TRUE);
    return NewVerticalScroller(view);
}

GtkWidget* TextViewOf(GtkWidget* scrolled) {
    return gtk_bin_get_child(GTK_BIN(scrolled));
}

} // namespace

GtkTextEditView::GtkTextEditView(NTextEdit& control)
    : GtkTextEditView(control, NewScrolledTextView()) {}

// The widget is built before this constructor runs because the base needs both the scroller and
// the text view inside it.
GtkTextEditView::GtkTextEditView(NTextEdit& control, GtkWidget* scrolled)
    : GtkView(control, scrolled, TextViewOf(scrolled)), m_edit(control),
      m_toplevel(gtk_widget_get_toplevel(scrolled)),
      m_buffer(gtk_text_view_get_buffer(GTK_TEXT_VIEW(TextViewOf(scrolled)))) {
    g_signal_connect(m_buffer, "changed", G_CALLBACK(onChanged), this);
    // A connected handler runs before the window's own key handling, which is what passes a key on
    // to the focused widget.
    g_signal_connect(m_toplevel, "key-press-event", G_CALLBACK(onWindowKey), this);
}

// The buffer and the toplevel are objects of their own and may outlive this view; a handler left
// on them would be called with a dangling self.
GtkTextEditView::~GtkTextEditView() {
    g_signal_handlers_disconnect_by_data(m_buffer, this);
    g_signal_handlers_disconnect_by_data(m_toplevel, this);
}

std::string GtkTextEditView::text() const {
    GtkTextIter start, end;
    gtk_text_buffer_get_bounds(m_buffer, &start, &end);
    // TRUE includes text that tags make invisible. The result is a fresh allocation, so it is
    // copied and then freed.
    gchar* text = gtk_text_buffer_get_text(m_buffer, &start, &end, TRUE);
    std::string result = text;
    g_free(text);
    return result;
}

void GtkTextEditView::setText(std::string_view text) {
    // GTK emits "changed" from within the call, so the flag needs to cover no more than that.
    m_setting = true;
    // The length is passed because a string_view need not end in a null. GTK requires the bytes to
    // be valid UTF-8.
    gtk_text_buffer_set_text(m_buffer, text.data(), int(text.size()));
    m_setting = false;
}

void GtkTextEditView::selectAll() {
    GtkTextIter start, end;
    gtk_text_buffer_get_bounds(m_buffer, &start, &end);
    // The insertion cursor goes to the first position and the selection bound to the last.
    gtk_text_buffer_select_range(m_buffer, &start, &end);
}

// Moves the cursor and the selection bound together, so any selection is dropped.
void GtkTextEditView::placeCursor(bool atEnd) {
    GtkTextIter start, end;
    gtk_text_buffer_get_bounds(m_buffer, &start, &end);
    gtk_text_buffer_place_cursor(m_buffer, atEnd ? &end : &start);
}

void GtkTextEditView::moveToStart() {
    placeCursor(false);
}

void GtkTextEditView::moveToEnd() {
    placeCursor(true);
}

void GtkTextEditView::setFont(const Font& font) {
    m_core.setCss("textview { " + FontCss(font) + " } text { background: none; }");
}

void GtkTextEditView::onChanged(GtkTextBuffer*, gpointer self) {
    auto* view = static_cast<GtkTextEditView*>(self);
    if (!view->m_setting)
        view->m_edit.onNativeTextChanged();
}

// GTK counts months from 0 and Date from 1: year 2024, month0 2, day 5 becomes 5 March 2024.
Date DateFromCalendar(guint year, guint month0, guint day) {
    Date date;
    date.year = int(year);
    date.month = int(month0) + 1;
    date.day = int(day);
    return date;
}

// The inverse of DateFromCalendar. The month must be at least 1, since 0 would wrap to a huge
// unsigned value.
void CalendarFieldsOf(const Date& date, guint& year, guint& month0, guint& day) {
    year = guint(date.year);
    month0 = guint(date.month - 1);
    day = guint(date.day);
}

GtkCalendarView::GtkCalendarView(NCalendarCtrl& control)
    : GtkCalendarView(control, gtk_calendar_new()) {}

GtkCalendarView::GtkCalendarView(NCalendarCtrl& control, GtkWidget* calendar)
    : GtkView(control, calendar, calendar), m_calendar(control) {
    g_signal_connect(calendar, "day-selected", G_CALLBACK(onSelected), this);
}

GtkCalendarView::~GtkCalendarView() {
    g_signal_handlers_disconnect_by_data(m_core.outer, this);
}

Date GtkCalendarView::date() const {
    guint year = 0, month0 = 0, day = 0;
    gtk_calendar_get_date(GTK_CALENDAR(m_core.outer), &year, &month0, &day);
    return DateFromCalendar(year, month0, day);
}

void GtkCalendarView::setDate(const Date& date) {
    guint year = 0, month0 = 0, day = 0;
    CalendarFieldsOf(date, year, month0, day);
    m_setting = true;
    // The month goes first so that the day applies to the target month: from 10 April to 31 May,
    // day 31 would otherwise be selected in April.
    gtk_calendar_select_month(GTK_CALENDAR(m_core.outer), month0, year);
    gtk_calendar_select_day(GTK_CALENDAR(m_core.outer), day);
    m_setting = false;
}

Size GtkCalendarView::naturalSize() const {
    GtkRequisition natural{};
    gtk_widget_get_preferred_size(m_core.outer, nullptr, &natural);
    return {float(natural.width), float(natural.height)};
}

void GtkCalendarView::onSelected(GtkCalendar*, gpointer self) {
    auto* view = static_cast<GtkCalendarView*>(self);
    if (!view->m_setting)
        view->m_calendar.onNativeChanged();
}

} // namespace ui
