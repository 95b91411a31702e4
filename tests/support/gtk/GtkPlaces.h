#pragma once

#include <gtk/gtk.h>

#include <optional>

namespace kvtest {

// The widget's rectangle in root coordinates, where XTest puts the pointer; none while it is not
// on the screen.
std::optional<GdkRectangle> RootRect(GtkWidget* widget);

} // namespace kvtest
