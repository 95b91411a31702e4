#pragma once

#include "core/graphics/Geometry.h"
#include "core/text/StringUtils.h"
#include "midi/messages/MidiMessage.h"
#include "ui/commands/Menu.h"

#include <functional>
#include <string>

class BankSet;
class MidiDevice;

namespace ui {
class Window;
}

// The pop-up menu of every program of a bank set, by bank (one submenu per bank, grouped by the
// set's menu paths, in columns of 32) or by category (one submenu per category, the part of a
// program name before its first ":"). The current patch and the submenus leading to it are
// checked. Main thread only.
class BankMenu : public ui::Menu {
public:
    using NameFunction = std::function<std::string(Patch)>;
    // Programs per column of a bank.
    static constexpr int kColumn = 32;

    explicit BankMenu(ui::Window& window);
    ~BankMenu() override = default;

    // The submenu titled title at the end of the path below the menu, made where missing; checks
    // the group submenus on the way when checked is set. Uses up the path.
    static ui::Menu* addMenu(ui::Menu* menu, qv::vector<std::string>& path,
                             const std::string& title, bool checked);
    void loadByBank(MidiDevice* device, Patch current, const BankSet& banks);
    // Categories sort by the data of their names in the device's table of that name (a
    // category it lacks counts as 0), patches of equal rank in bank and program order; without
    // a table they come in bank and program order.
    void loadByCategory(MidiDevice* device, Patch current, const BankSet& banks,
                        const std::string& categoryTable);

    // Pops the menu up at the screen point and waits for the choice: the chosen patch, or
    // Patch::kNone when the menu closes without one. The name function, when given, names the
    // programs of the view by bank.
    static Patch getPatch(ui::Window& window, ui::Point point, MidiDevice* device,
                          const BankSet& banks, Patch current, bool byCategory,
                          const std::string& categoryTable, NameFunction names);

    NameFunction m_names;
};
