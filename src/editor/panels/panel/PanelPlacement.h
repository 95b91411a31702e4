#pragma once

#include "ui/layout/BoxLayout.h"
#include "ui/widgets/Widget.h"

#include <string>

namespace ui {
class Window;
} // namespace ui

// Puts a control's or a nested panel's widget into box (nothing when box is null): stretched
// along the flags, else as a cell at its own size, aligned by align ("right", "center",
// "bottom", "middle"; anything else at the start).
void place_item(ui::BoxLayout* box, ui::Widget* widget, bool expand_x, bool expand_y,
                const std::string& align, ui::Window& window);
// Adds a column to its row, stretched or at its own width; an empty column (no width and no
// items) is destroyed instead.
void add_column(ui::HLayout* row, ui::VLayout* column, bool expand);
