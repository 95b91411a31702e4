#pragma once

#include <string>

namespace ui {
class Command;
}

// Shows another shortcut text on a command for as long as it lives (the patch list's context
// menu labels Send to Edit Buffer with "Enter"), then puts the command's own text back. Each
// change fires the command's changed signal only when the text differs. The command must
// outlive the changer. Main thread only.
class CommandShortcutChanger {
public:
    CommandShortcutChanger(ui::Command* command, const std::string& text);
    ~CommandShortcutChanger();
    CommandShortcutChanger(const CommandShortcutChanger&) = delete;
    CommandShortcutChanger& operator=(const CommandShortcutChanger&) = delete;

private:
    ui::Command* m_command;
    std::string m_saved;
};
