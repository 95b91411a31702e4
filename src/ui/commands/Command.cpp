/*
 * Fills a normal command, whose data starts as its label; a later setText leaves data unchanged.
 */
#include "ui/commands/Command.h"

namespace ui {

Command::Command(const std::string& t, const std::string& s, const std::string& i)
    : text(t), shortcut(s), data(t), icon(i) {}

} // namespace ui
