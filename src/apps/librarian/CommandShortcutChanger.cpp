/*
 * The constructor copies the command's shortcut before replacing it, so the destructor can set it
 * back.
 */
#include "apps/librarian/CommandShortcutChanger.h"

#include "ui/commands/Command.h"

CommandShortcutChanger::CommandShortcutChanger(ui::Command* command, const std::string& text)
    : m_command(command), m_saved(command->shortcut) {
    m_command->setShortcut(text);
}

CommandShortcutChanger::~CommandShortcutChanger() {
    m_command->setShortcut(m_saved);
}
