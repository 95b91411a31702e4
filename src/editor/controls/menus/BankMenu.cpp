/*
 * Builds a popup menu of the programs in a bank set and turns the picked entry back into a patch.
 * getPatch fills a temporary menu by bank or by category, then runs it. Both loaders use the patch
 * number as the entry's command id, so the id that comes back converts directly to a Patch.
 */
#include "editor/controls/menus/BankMenu.h"

#include "editor/controls/menus/MenuEntries.h"
#include "midi/banks/BankSet.h"
#include "midi/banks/DeviceBank.h"
#include "midi/banks/DeviceTable.h"
#include "midi/device/MidiDevice.h"

#include <algorithm>
#include <map>

namespace {

// One patch of the view by category.
struct PatchInfo {
    Patch patch;
    std::string bankName;
    std::string category;
    // The whole program name, category prefix included.
    std::string name;
};

std::string ProgramText(const MidiDevice* device, Patch patch) {
    return device ? device->printProgram(patch) : std::string();
}

// An empty result, for want of a device, table name or table, leaves the category view in bank
// order. A name listed twice keeps its last value.
std::map<std::string, int> CategoryRanks(MidiDevice* device, const std::string& tableName) {
    std::map<std::string, int> ranks;
    const DeviceTable* table =
        device && !tableName.empty() ? device->createTable(tableName) : nullptr;
    if (table)
        for (const TableData& entry : *table)
            ranks[entry.name] = entry.value;
    return ranks;
}

std::vector<PatchInfo> CollectCategories(const BankSet& banks) {
    std::vector<PatchInfo> patches;
    for (const DeviceBank* bank : banks.banks())
        for (int i = 0; i < bank->count(); ++i) {
            std::string name = menu_entries::Literal(bank->programName(i));
            const size_t colon = name.find(':');
            // A name with no colon, or with nothing before it, has no category and is left out of
            // this view.
            if (colon == std::string::npos || colon == 0)
                continue;
            // The bank sits above the low byte, the program in it: bank 2, program 5 gives 0x0205.
            const Patch patch(uint32_t{bank->m_bank} << 8 | uint32_t(i & 0xFF));
            // Braced initializers run left to right, so substr reads the name before it is moved
            // from.
            patches.push_back({patch, bank->m_name, name.substr(0, colon), std::move(name)});
        }
    return patches;
}

} // namespace

BankMenu::BankMenu(ui::Window& /*window*/) {}

// Walks down the path, reusing submenus that exist, and empties the caller's vector on the way.
// The final title always gets a new submenu, which the caller must check itself; checked marks
// only the levels above it.
ui::Menu* BankMenu::addMenu(ui::Menu* menu, qv::vector<std::string>& path, const std::string& title,
                            bool checked) {
    while (!path.empty()) {
        ui::Menu* sub = menu_entries::FindSubMenu(*menu, path.front());
        if (!sub)
            sub = menu->addMenu(path.front());
        if (checked)
            menu_entries::Check(*sub->command());
        path.erase(path.begin());
        menu = sub;
    }
    return menu->addMenu(title);
}

void BankMenu::loadByBank(MidiDevice* device, Patch current, const BankSet& banks) {
    const DeviceBank* currentBank = banks.find(uint16_t(uint32_t(current) >> 8));
    const bool grouped = banks.banks().size() >= 2;
    for (const DeviceBank* bank : banks.banks()) {
        ui::Menu* bankMenu = this;
        if (grouped) {
            // A current patch with bit 7 set in any of its three low bytes marks no bank, though
            // an equal entry is still checked below.
            const bool onBank = (uint32_t(current) & 0x808080) == 0 && bank == currentBank;
            const std::string pathText = banks.text(bank);
            if (pathText.empty()) {
                bankMenu = ui::Menu::addMenu(bank->m_name);
            } else {
                // A text "A|B" puts the bank's own submenu under A, then B.
                qv::vector<std::string> path = vx<char>::split(pathText, '|');
                bankMenu = addMenu(this, path, bank->m_name, onBank);
            }
            if (onBank)
                menu_entries::Check(*bankMenu->command());
        }
        for (int i = 0; i < bank->count(); ++i) {
            const Patch patch(uint32_t{bank->m_bank} << 8 | uint32_t(i & 0xFF));
            const std::string name = m_names ? m_names(patch) : bank->programName(i);
            const std::string text =
                menu_entries::Literal(ProgramText(device, patch) + "  " + name);
            menu_entries::AddEntry(*bankMenu, text, int(uint32_t(patch)), patch == current);
            if (i % kColumn == kColumn - 1)
                bankMenu->addMenuBreak();
        }
    }
}

void BankMenu::loadByCategory(MidiDevice* device, Patch current, const BankSet& banks,
                              const std::string& categoryTable) {
    std::vector<PatchInfo> patches = CollectCategories(banks);
    const std::map<std::string, int> ranks = CategoryRanks(device, categoryTable);
    if (!ranks.empty()) {
        const auto rank = [&ranks](const PatchInfo& info) {
            const auto found = ranks.find(info.category);
            // Categories missing from the table rank 0, ahead of those with positive values.
            return found == ranks.end() ? 0 : found->second;
        };
        // Stable: patches of one rank stay in bank and program order.
        std::stable_sort(
            patches.begin(), patches.end(),
            [&rank](const PatchInfo& a, const PatchInfo& b) { return rank(a) < rank(b); });
    }
    for (const PatchInfo& info : patches) {
        // Banks that share a category share its submenu; submenus appear in the order of their
        // first patch after sorting.
        ui::Menu* category = menu_entries::FindSubMenu(*this, info.category);
        if (!category)
            category = ui::Menu::addMenu(info.category);
        const bool isCurrent = info.patch == current;
        if (isCurrent)
            menu_entries::Check(*category->command());
        std::string program = ProgramText(device, info.patch);
        if (!program.empty())
            program += ' ';
        menu_entries::AddEntry(*category, info.bankName + ":" + program + info.name,
                               int(uint32_t(info.patch)), isCurrent);
    }
}

Patch BankMenu::getPatch(ui::Window& window, ui::Point point, MidiDevice* device,
                         const BankSet& banks, Patch current, bool byCategory,
                         const std::string& categoryTable, NameFunction names) {
    BankMenu menu(window);
    // Must precede loading, since loadByBank asks m_names for each entry's text.
    menu.m_names = std::move(names);
    if (byCategory)
        menu.loadByCategory(device, current, banks, categoryTable);
    else
        menu.loadByBank(device, current, banks);
    return Patch(uint32_t(menu_entries::Exec(menu, point, int(Patch::kNone))));
}
