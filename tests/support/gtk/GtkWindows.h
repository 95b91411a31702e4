#pragma once

#include "ui/platform/WindowId.h"

#include <optional>
#include <string>

namespace kvtest {

// The X window of a toolkit window (realized) on the GTK layer.
unsigned long XidOf(WindowId__* window);

// The text of the tooltip GTK shows now, as its label holds it (the bytes GTK took); nothing
// while no tooltip shows.
std::optional<std::string> ShownTooltipText();

} // namespace kvtest
