#pragma once

#include "core/graphics/Geometry.h"
#include "core/text/StringUtils.h"
#include "editor/controls/params/ParamInfo.h"
#include "ui/commands/Menu.h"

#include <string>

namespace ui {
class Window;
}

// The pop-up menu of every value of one parameter: item names with a group path ("group|name")
// go into nested submenus, the current value and the submenus leading to it are checked, and a
// parameter with a colour provider shows a swatch beside each entry. Main thread only.
class ParamMenu : public ui::Menu {
public:
    // A plain range of more values than this opens no menu: a three-byte parameter would list
    // two million entries.
    static constexpr int64_t kMaxPlainValues = 16384;

    explicit ParamMenu(ui::Window& window);
    ~ParamMenu() override = default;

    // Copies the parameter and lists its values; a second call appends a second set.
    void init(const ParamInfo& info, int current);
    // Appends an entry with the id value + idOffset for each value that has a text and that the
    // application lets through, each path behind the prefix. Values beyond the item table get no
    // entry; a plain range of more than kMaxPlainValues values gets none at all.
    void loadParam(const qv::vector<std::string>& prefix, int idOffset, const ParamInfo& info,
                   int current);
    // Adds the entry at the end of the path below the menu, making the submenus that are
    // missing; uses up the path. An empty path adds nothing.
    void appendItem(ui::Menu* menu, const ParamInfo& info, qv::vector<std::string>& path, int id,
                    int current);

    // Pops the menu of the parameter up at the screen point and waits for the choice: the chosen
    // value, or -1 when the menu closes without one or would be too long to open.
    static int getValue(ui::Window& window, ui::Point point, const ParamInfo& info, int current);
    // True when the menu would list more plain values than it can.
    static bool tooLong(const ParamInfo& info);

    const ParamInfo& info() const { return m_info; }

private:
    ParamInfo m_info;
};
