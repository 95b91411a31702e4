#pragma once

#include "ui_platform/native/GtkNativeView.h"

namespace ui {

class NEdit;
class NTextEdit;
class NCalendarCtrl;

// The toolkit key of a key press in a one-line field when it is one of the editing keys the
// field hands to the toolkit (arrows up and down, page keys, Return and keypad Enter as Enter,
// Escape, Tab, Backtab, Delete, F1 to F12); 0 for any other key, which the field keeps.
int EditCommandKey(const GdkEventKey& event);

// A one-line field on a GtkEntry without a frame.
class GtkEditView final : public GtkView<EditViewBackend> {
public:
    explicit GtkEditView(NEdit& control);
    ~GtkEditView() override;

    std::string text() const override;
    void setText(std::string_view text) override;
    void selectAll() override;
    void moveToStart() override;
    void moveToEnd() override;
    void setFont(const Font& font) override;
    void setTextColor(Color color) override;
    void setReadOnly(bool readOnly) override;
    bool isReadOnly() const override;
    void setMaxLength(int characters) override;
    void setPasswordMode(bool password) override;
    void setHint(std::string_view hint) override;
    void setInline(bool isInline) override;

private:
    GtkEditView(NEdit& control, GtkWidget* entry);
    // Lets no line end, tab or other control byte into the entry: the text comes in on one line.
    static void onInsertText(GtkEditable* editable, const gchar* text, gint length, gint* position,
                             gpointer self);
    static void onChanged(GtkEditable*, gpointer self);
    static gboolean onKey(GtkWidget*, GdkEventKey* event, gpointer self);
    static gboolean onWindowKey(GtkWidget*, GdkEventKey* event, gpointer self);
    void restyle();

    NEdit& m_edit;
    GtkWidget* m_toplevel;
    Font m_font;
    Color m_textColor;
    bool m_inline = false;
    bool m_setting = false;
};

// The multi-line editor: a GtkTextView in a GtkScrolledWindow with a vertical scroll bar only.
class GtkTextEditView final : public GtkView<TextViewBackend> {
public:
    explicit GtkTextEditView(NTextEdit& control);
    ~GtkTextEditView() override;

    std::string text() const override;
    void setText(std::string_view text) override;
    void selectAll() override;
    void moveToStart() override;
    void moveToEnd() override;
    void setFont(const Font& font) override;
    void setTextColor(Color) override {}

private:
    GtkTextEditView(NTextEdit& control, GtkWidget* scrolled);
    static void onChanged(GtkTextBuffer*, gpointer self);
    static gboolean onWindowKey(GtkWidget*, GdkEventKey* event, gpointer self);
    void placeCursor(bool atEnd);

    NTextEdit& m_edit;
    GtkWidget* m_toplevel;
    GtkTextBuffer* m_buffer;
    bool m_setting = false;
};

// A GtkCalendar.
class GtkCalendarView final : public GtkView<CalendarViewBackend> {
public:
    explicit GtkCalendarView(NCalendarCtrl& control);
    ~GtkCalendarView() override;

    Date date() const override;
    void setDate(const Date& date) override;
    Size naturalSize() const override;

private:
    GtkCalendarView(NCalendarCtrl& control, GtkWidget* calendar);
    static void onSelected(GtkCalendar*, gpointer self);

    NCalendarCtrl& m_calendar;
    bool m_setting = false;
};

// A GtkCalendar's year, month counted from 0 and day as a Date, and back.
Date DateFromCalendar(guint year, guint month0, guint day);
void CalendarFieldsOf(const Date& date, guint& year, guint& month0, guint& day);

} // namespace ui
