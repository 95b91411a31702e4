#pragma once

#include "ui/windows/Window.h"

#include <vector>

namespace kvtest {

// The widgets the window lists now, in creation order: a copy to index and compare.
inline std::vector<ui::Widget*> ListedWidgets(const ui::Window& window) {
    std::vector<ui::Widget*> listed;
    for (ui::Widget* widget : window.widgets())
        listed.push_back(widget);
    return listed;
}

} // namespace kvtest
