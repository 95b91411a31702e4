/*
 * Converts each text to a string whose characters GTK copies during the call, so a caller's view
 * need neither end in a zero nor outlive the call.
 */
#include "ui_platform/GtkShownText.h"

#include "core/text/TextConv.h"
#include "ui/commands/Shortcut.h"

#include <string>

namespace ui {
namespace {

std::string ShownMenuLabel(std::string_view commandText) {
    return MenuLabelMnemonic(ShownOnOneLine(commandText));
}

} // namespace

void SetShownTitle(GtkWindow* window, std::string_view title) {
    gtk_window_set_title(window, ShownOnOneLine(title).c_str());
}

void SetShownTooltip(GtkTooltip* tooltip, std::string_view text) {
    gtk_tooltip_set_text(tooltip, ShownAsUtf8(text).c_str());
}

void SetShownColumnTitle(GtkTreeViewColumn* column, std::string_view title) {
    gtk_tree_view_column_set_title(column, ShownOnOneLine(title).c_str());
}

void SetShownString(GValue* value, std::string_view text) {
    g_value_set_string(value, ShownOnOneLine(text).c_str());
}

// The item needs use-underline on, as those from NewShownMenuItem have, or the mnemonic's mark
// shows as plain text.
void SetShownMenuLabel(GtkMenuItem* item, std::string_view commandText) {
    gtk_menu_item_set_label(item, ShownMenuLabel(commandText).c_str());
}

// The item comes back hidden with a floating reference, so the caller shows it and adds it to a
// menu.
GtkWidget* NewShownMenuItem(std::string_view commandText, bool checkable) {
    const std::string label = ShownMenuLabel(commandText);
    return checkable ? gtk_check_menu_item_new_with_mnemonic(label.c_str())
                     : gtk_menu_item_new_with_mnemonic(label.c_str());
}

} // namespace ui
