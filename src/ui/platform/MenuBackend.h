#pragma once

#include "core/graphics/Geometry.h"

#include <optional>

namespace ui {

class Command;

// The native half of a menu: builds the native menu from the portable items and pops it up.
class MenuBackend {
public:
    virtual ~MenuBackend() = default;
    // Builds or rebuilds the native menu from the menu's items.
    virtual void build() = 0;
    // Pops the menu up (at the mouse without a point), waits until it closes and gives the
    // chosen command or null.
    virtual Command* popup(std::optional<Point> at) = 0;
};

} // namespace ui
