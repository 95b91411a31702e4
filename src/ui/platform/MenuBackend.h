#pragma once

#include "core/graphics/Geometry.h"

#include <optional>
#include <vector>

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
    // Closes the menu while its pop-up runs, as the user's Escape does: popup gives null.
    // Nothing when it is not open.
    virtual void close() = 0;
    // Hides the native items of the menu's items whose flag is set (as built; a later build
    // shows them again). Nothing where a platform hides nothing.
    virtual void hideItems(const std::vector<bool>& /*hidden*/) {}
};

} // namespace ui
