/*
 * Turns a parameter's range into a tree of menu entries and reads the choice back as a value.
 * getValue builds a menu on the stack, init copies the parameter and fills the menu through
 * loadParam, and appendItem hangs each value under its group submenus. The id on an entry is what
 * Exec returns, so entry ids and the current value must share one numbering.
 */
#include "editor/controls/menus/ParamMenu.h"

#include "editor/controls/menus/MenuEntries.h"
#include "midi/banks/DeviceTable.h"
#include "midi/hub/IPanel.h"
#include "midi/hub/MidiApp.h"

#include <algorithm>

namespace {

// The default colour function of both programs, for a menu opened without the application.
std::function<Color(std::string_view)> ColorProvider(const std::string& name) {
    if (MidiApp* app = theMidiApp())
        return app->colorProvider(name);
    return [](std::string_view text) {
        const uint32_t rgb = StringToColors(text);
        return Color::fromRgb(int(rgb >> 16 & 0xFF), int(rgb >> 8 & 0xFF), int(rgb & 0xFF));
    };
}

} // namespace

ParamMenu::ParamMenu(ui::Window& /*window*/) {}

void ParamMenu::init(const ParamInfo& info, int current) {
    m_info = info;
    loadParam({}, 0, m_info, current);
}

bool ParamMenu::tooLong(const ParamInfo& info) {
    // Counted in 64 bits, since max - min can overflow an int; 0 to 16383 gives 16384 values and
    // still opens, 0 to 16384 does not.
    return !info.items && int64_t(info.max) - info.min + 1 > kMaxPlainValues;
}

void ParamMenu::loadParam(const qv::vector<std::string>& prefix, int idOffset,
                          const ParamInfo& info, int current) {
    if (tooLong(info))
        return;
    int64_t first = info.min;
    int64_t last = info.max;
    if (info.items) {
        // Values beyond the table have no entry to read.
        first = std::max<int64_t>(first, 0);
        // With 10 items and a max of 127 the last value is 9; an empty table gives -1 and the loop
        // never runs.
        last = std::min<int64_t>(last, int64_t(info.items->size()) - 1);
    }
    for (int64_t v = first; v <= last; ++v) {
        const int value = int(v);
        qv::vector<std::string> path = prefix;
        if (info.items) {
            const std::string text =
                menu_entries::Literal((*info.items)[size_t(value)].fullPathName());
            for (std::string& part : vx<char>::split(text, '|'))
                path.push_back(std::move(part));
            // A name that yields no parts would leave only the prefix, and the entry would take
            // the title of a group.
            if (path.size() == prefix.size())
                continue;
        } else {
            path.push_back(info.displayValue(value));
        }
        MidiApp* app = theMidiApp();
        if (app && !app->canAppendParamMenu(this, path))
            continue;
        appendItem(this, info, path, value + idOffset, current);
    }
}

void ParamMenu::appendItem(ui::Menu* menu, const ParamInfo& info, qv::vector<std::string>& path,
                           int id, int current) {
    while (!path.empty()) {
        if (path.size() == 1) {
            ui::Command* entry = menu_entries::AddEntry(*menu, path.front(), id, id == current);
            entry->checkable = true;
            if (!info.color_provider.empty())
                entry->colorOf = ColorProvider(info.color_provider);
            path.clear();
            return;
        }
        ui::Menu* sub = menu_entries::FindSubMenu(*menu, path.front());
        if (!sub) {
            sub = menu->addMenu(path.front());
            sub->command()->checkable = true;
        }
        // With "A|B" as the current value, A is checked on this pass and B by AddEntry on the
        // next; a submenu made for an earlier value is checked as well.
        if (id == current)
            menu_entries::Check(*sub->command());
        path.erase(path.begin());
        menu = sub;
    }
}

int ParamMenu::getValue(ui::Window& window, ui::Point point, const ParamInfo& info, int current) {
    if (tooLong(info))
        return -1;
    ParamMenu menu(window);
    menu.init(info, current);
    return menu_entries::Exec(menu, point, -1);
}
