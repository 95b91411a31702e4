#pragma once

#include "core/app/Signal.h"
#include "core/graphics/Color.h"
#include "core/graphics/Geometry.h"
#include "core/values/Variant.h"
#include "ui/painting/Image.h"

#include <functional>
#include <string>
#include <string_view>

namespace ui {

class Painter;

// A user action: its label, shortcut text, icon and states, and the signal that runs it.
// Windows keep their commands in a map under an id; menus, tool bars and buttons refer to them.
// Property setters assign and emit changed only when the value differs. Main thread only.
class Command {
public:
    enum Type : int { MenuBreak = -2, SubMenu = -1, Separator = 0, Normal = 1 };

    // A normal command; its data is the text.
    Command(const std::string& text, const std::string& shortcut = {},
            const std::string& icon = {});
    explicit Command(Type kind) : type(kind) {}
    Command(const Command&) = delete;
    Command& operator=(const Command&) = delete;

    // Each sets the flag and emits changed only when it differs; true when it changed.
    bool setEnabled(bool value) { return assign(enabled, value); }
    bool setVisible(bool value) { return assign(visible, value); }
    bool setCheckable(bool value) { return assign(checkable, value); }
    bool setChecked(bool value) { return assign(checked, value); }
    bool setText(const std::string& value) { return assign(text, value); }
    bool setShortcut(const std::string& value) { return assign(shortcut, value); }
    bool setSuffix(const std::string& value) { return assign(suffix, value); }

    // After a presented property changed.
    qv::signal<> changed;
    // The command was chosen.
    qv::signal<> triggered;

    Type type = Normal;
    std::string text;
    std::string shortcut;
    std::string suffix;
    Variant data;
    std::string icon;
    Image image;
    bool visible = true;
    bool enabled = true;
    bool checkable = false;
    bool checked = false;
    std::function<Color(std::string_view)> colorOf;
    std::function<void(Painter&, Rect)> draw;

private:
    template <typename T>
    bool assign(T& member, const T& value) {
        if (member == value)
            return false;
        member = value;
        changed();
        return true;
    }
};

} // namespace ui
