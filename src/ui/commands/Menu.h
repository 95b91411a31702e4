#pragma once

#include "core/graphics/Geometry.h"

#include <optional>

namespace ui {

class Command;

// A menu of commands that pops up and waits for a choice. Only the modal run that a drop-down
// button needs is declared so far; the platform's menus implement it.
class Menu {
public:
    virtual ~Menu() = default;
    // Pops the menu up at the screen point (at the mouse without one), waits until it closes and
    // gives the chosen command, or null when nothing was chosen. The command's trigger is not
    // emitted.
    virtual Command* exec(std::optional<Point> at) = 0;
};

} // namespace ui
