#include "ui/commands/Command.h"

namespace ui {

Command::Command(const std::string& t, const std::string& s, const std::string& i)
    : text(t), shortcut(s), data(t), icon(i) {}

bool Command::setEnabled(bool value) {
    if (enabled == value)
        return false;
    enabled = value;
    changed();
    return true;
}

bool Command::setVisible(bool value) {
    if (visible == value)
        return false;
    visible = value;
    changed();
    return true;
}

} // namespace ui
