#include "ui_platform/native/GtkEditViews.h"

#include "core/text/TextConv.h"
#include "ui/input/KeyCodes.h"
#include "ui/themes/ColorFunctions.h"
#include "ui/widgets/NEdit.h"
#include "ui/widgets/NWidgetGlue.h"

#include <cstring>

namespace ui {
namespace {

// Ctrl with a, c, v or x (lower case only) while the view has the focus: select all, copy,
// paste or cut in the view, before the window's menu shortcuts see the key.
bool EditShortcut(GtkWidget* view, const GdkEventKey& event, void (*selectAll)(GtkWidget*)) {
    const guint modifiers = event.state & gtk_accelerator_get_default_mod_mask();
    if (modifiers != GDK_CONTROL_MASK || !gtk_widget_is_focus(view))
        return false;
    switch (event.keyval) {
    case GDK_KEY_a:
        selectAll(view);
        return true;
    case GDK_KEY_c:
        g_signal_emit_by_name(view, "copy-clipboard");
        return true;
    case GDK_KEY_v:
        g_signal_emit_by_name(view, "paste-clipboard");
        return true;
    case GDK_KEY_x:
        g_signal_emit_by_name(view, "cut-clipboard");
        return true;
    default:
        return false;
    }
}

void SelectAllOfEntry(GtkWidget* entry) {
    gtk_editable_select_region(GTK_EDITABLE(entry), 0, -1);
}

void SelectAllOfTextView(GtkWidget* view) {
    g_signal_emit_by_name(view, "select-all", TRUE);
}

GtkWidget* NewEntry() {
    GtkWidget* entry = gtk_entry_new();
    gtk_entry_set_has_frame(GTK_ENTRY(entry), FALSE);
    return entry;
}

} // namespace

int EditCommandKey(const GdkEventKey& event) {
    switch (event.keyval) {
    case GDK_KEY_Up:
    case GDK_KEY_KP_Up:
        return Key_Up;
    case GDK_KEY_Down:
    case GDK_KEY_KP_Down:
        return Key_Down;
    case GDK_KEY_Page_Up:
    case GDK_KEY_KP_Page_Up:
        return Key_PageUp;
    case GDK_KEY_Page_Down:
    case GDK_KEY_KP_Page_Down:
        return Key_PageDown;
    case GDK_KEY_Return:
    case GDK_KEY_KP_Enter:
    case GDK_KEY_ISO_Enter:
        return Key_Enter;
    case GDK_KEY_Escape:
        return Key_Escape;
    case GDK_KEY_Tab:
    case GDK_KEY_KP_Tab:
        return (event.state & GDK_SHIFT_MASK) != 0 ? Key_Backtab : Key_Tab;
    case GDK_KEY_ISO_Left_Tab:
        return Key_Backtab;
    case GDK_KEY_Delete:
    case GDK_KEY_KP_Delete:
        return Key_Delete;
    default:
        if (event.keyval >= GDK_KEY_F1 && event.keyval <= GDK_KEY_F12)
            return Key_F1 + int(event.keyval - GDK_KEY_F1);
        return 0;
    }
}

GtkEditView::GtkEditView(NEdit& control) : GtkEditView(control, NewEntry()) {}

GtkEditView::GtkEditView(NEdit& control, GtkWidget* entry)
    : GtkView(control, entry, entry), m_edit(control), m_toplevel(gtk_widget_get_toplevel(entry)) {
    g_signal_connect(entry, "insert-text", G_CALLBACK(onInsertText), this);
    g_signal_connect(entry, "changed", G_CALLBACK(onChanged), this);
    g_signal_connect(entry, "key-press-event", G_CALLBACK(onKey), this);
    g_signal_connect(m_toplevel, "key-press-event", G_CALLBACK(onWindowKey), this);
}

GtkEditView::~GtkEditView() {
    g_signal_handlers_disconnect_by_data(m_core.outer, this);
    g_signal_handlers_disconnect_by_data(m_toplevel, this);
}

std::string GtkEditView::text() const {
    return gtk_entry_get_text(GTK_ENTRY(m_core.outer));
}

void GtkEditView::setText(std::string_view text) {
    m_setting = true;
    gtk_entry_set_text(GTK_ENTRY(m_core.outer), std::string(text).c_str());
    m_setting = false;
}

void GtkEditView::selectAll() {
    SelectAllOfEntry(m_core.outer);
}

void GtkEditView::moveToStart() {
    gtk_editable_set_position(GTK_EDITABLE(m_core.outer), 0);
}

void GtkEditView::moveToEnd() {
    gtk_editable_set_position(GTK_EDITABLE(m_core.outer), -1);
}

void GtkEditView::setFont(const Font& font) {
    m_font = font;
    restyle();
}

void GtkEditView::setTextColor(Color color) {
    m_textColor = color;
    restyle();
}

void GtkEditView::setInline(bool isInline) {
    m_inline = isInline;
    restyle();
}

void GtkEditView::restyle() {
    // The field draws no background of its own (the window shows through), except an in-place
    // editor, filled and outlined in the in-place colours.
    const std::string box = m_inline ? "background: " + CssColor(InlineColor()) +
                                           "; border: 1px solid " + CssColor(InlineBorderColor()) +
                                           "; border-radius: 0;"
                                     : "background: none; border: none;";
    m_core.setCss("entry { " + box + " box-shadow: none; min-height: 0; color: " +
                  CssColor(m_textColor) + "; " + FontCss(m_font) + " }");
}

void GtkEditView::setReadOnly(bool readOnly) {
    gtk_editable_set_editable(GTK_EDITABLE(m_core.outer), !readOnly);
}

bool GtkEditView::isReadOnly() const {
    return gtk_editable_get_editable(GTK_EDITABLE(m_core.outer)) == FALSE;
}

void GtkEditView::setMaxLength(int characters) {
    // The entry itself counts characters and cuts typed and pasted text to fit.
    m_setting = true;
    gtk_entry_set_max_length(GTK_ENTRY(m_core.outer), characters > 0 ? characters : 0);
    m_setting = false;
}

void GtkEditView::setPasswordMode(bool password) {
    gtk_entry_set_visibility(GTK_ENTRY(m_core.outer), !password);
    gtk_entry_set_input_purpose(GTK_ENTRY(m_core.outer), password ? GTK_INPUT_PURPOSE_PASSWORD
                                                                  : GTK_INPUT_PURPOSE_FREE_FORM);
}

void GtkEditView::setHint(std::string_view hint) {
    gtk_entry_set_placeholder_text(GTK_ENTRY(m_core.outer), std::string(hint).c_str());
}

void GtkEditView::onInsertText(GtkEditable* editable, const gchar* text, gint length,
                               gint* position, gpointer self) {
    const std::string_view inserted(text, length < 0 ? std::strlen(text) : size_t(length));
    const std::string oneLine = ShownOnOneLine(inserted);
    if (oneLine == inserted)
        return;
    // A paste, a drop or an input method brought a line end, a tab or a line or paragraph
    // separator: the entry takes the text on one line instead, as the field would make it
    // anyway, so the caret lands after it.
    g_signal_handlers_block_by_func(editable, reinterpret_cast<gpointer>(onInsertText), self);
    gtk_editable_insert_text(editable, oneLine.c_str(), gint(oneLine.size()), position);
    g_signal_handlers_unblock_by_func(editable, reinterpret_cast<gpointer>(onInsertText), self);
    g_signal_stop_emission_by_name(editable, "insert-text");
}

void GtkEditView::onChanged(GtkEditable*, gpointer self) {
    auto* view = static_cast<GtkEditView*>(self);
    if (!view->m_setting)
        view->m_edit.onNativeTextChanged();
}

gboolean GtkEditView::onKey(GtkWidget*, GdkEventKey* event, gpointer self) {
    auto* view = static_cast<GtkEditView*>(self);
    const int key = EditCommandKey(*event);
    if (key == 0)
        return FALSE;
    // The control may close and delete this view in the glue: nothing of it is used after.
    const bool handled = NWidget_onKeyDown(&view->m_edit, key);
    // Enter never does the entry's own activation.
    return handled || key == Key_Enter ? TRUE : FALSE;
}

gboolean GtkEditView::onWindowKey(GtkWidget*, GdkEventKey* event, gpointer self) {
    auto* view = static_cast<GtkEditView*>(self);
    return EditShortcut(view->m_core.outer, *event, SelectAllOfEntry) ? TRUE : FALSE;
}

} // namespace ui

namespace ui {

gboolean GtkTextEditView::onWindowKey(GtkWidget*, GdkEventKey* event, gpointer self) {
    auto* view = static_cast<GtkTextEditView*>(self);
    return EditShortcut(view->m_core.focusWidget, *event, SelectAllOfTextView) ? TRUE : FALSE;
}

} // namespace ui
