#pragma once

#include "support/ui/FakePainting.h"
#include "support/ui/UiTestApp.h"
#include "ui/TestWindows.h"

#include <optional>
#include <string>
#include <vector>

namespace ui {
class Command;
class Menu;
} // namespace ui

namespace kvtest {

using Lines = std::vector<std::string>;

// A menu as lines, one per item, indented by two blanks per submenu level: "text = data",
// "[x]" before a checked item, "> title" for a submenu, "|" for a column break.
Lines MenuLines(ui::Menu& menu);

// The fake platform's menus for the menu tests: each pop-up is recorded as lines with its point,
// and the user picks the item at the path of positions (an empty path dismisses the menu).
class MenuPicker {
public:
    MenuPicker();
    void pick(std::vector<size_t> path) { m_path = std::move(path); }

    ScopedFakePainting painting;
    UiTestApp testApp;
    UnitWindow window;
    std::vector<Lines> shown;
    std::vector<std::optional<ui::Point>> points;

private:
    std::vector<size_t> m_path;
};

} // namespace kvtest
