#pragma once

#include "ui/platform/WindowId.h"

#include <functional>
#include <optional>
#include <string>

typedef struct _GtkWidget GtkWidget;

namespace kvtest {

// The X window of a toolkit window (realized) on the GTK layer.
unsigned long XidOf(WindowId__* window);

// The first widget inside the widget, itself included, for which the test holds; null when none
// does.
GtkWidget* FindWidget(GtkWidget* widget, const std::function<bool(GtkWidget*)>& test);

// The text of the tooltip GTK shows now, as its label holds it (the bytes GTK took); nothing
// while no tooltip shows.
std::optional<std::string> ShownTooltipText();

} // namespace kvtest
