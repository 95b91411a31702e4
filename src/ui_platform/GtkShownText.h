#pragma once

#include <gtk/gtk.h>

#include <string_view>

namespace ui {

// Where a text of ours becomes a text GTK shows. GTK takes only UTF-8, where our texts are
// bytes (a name or a file's name another program wrote in Latin-1): GTK would refuse such a
// text with a warning and show nothing, or the text up to its first foreign byte. Each of these
// hands GTK the readable form (ShownAsUtf8), on one line where the place shows one line
// (ShownOnOneLine); our objects keep their bytes. The painter does the same for every text it
// draws or measures (PangoTextPlatform).

// A window's title, on one line.
void SetShownTitle(GtkWindow* window, std::string_view title);
// A tooltip's text; its line ends stay.
void SetShownTooltip(GtkTooltip* tooltip, std::string_view text);
// A list column's header title, on one line.
void SetShownColumnTitle(GtkTreeViewColumn* column, std::string_view title);
// A tree row's label (the column type-ahead searches), on one line.
void SetShownString(GValue* value, std::string_view text);
// A menu item's label from a command's text ("&" marking the mnemonic), on one line.
void SetShownMenuLabel(GtkMenuItem* item, std::string_view commandText);
// A new label item (a check item when checkable) with that label.
GtkWidget* NewShownMenuItem(std::string_view commandText, bool checkable);

} // namespace ui
