/*
 * Keeps a window's commands in a map by id, where each one's trigger signal ends in onCommand(id)
 * under a WindowHandlerScope. The enabling and showing calls all look the id up through command(),
 * so an unknown id is ignored. The idle calls drive the window's idle timer.
 */
#include "ui/app/Application.h"
#include "ui/commands/Command.h"
#include "ui/windows/Window.h"
#include "ui/windows/WindowHandlerScope.h"
#include "ui/windows/WindowPrivate.h"

namespace ui {

Command* Window::addCommand(int id, const std::string& text, const std::string& shortcut,
                            const std::string& icon) {
    auto command = std::make_unique<Command>(text, shortcut, icon);
    Command* result = command.get();
    connect(result->triggered, [this, id] {
        WindowHandlerScope scope(*this);
        onCommand(id);
    });
    // The map owns the command. Adding an id again destroys the earlier command, and pointers to
    // it dangle.
    m_d->commands[id] = std::move(command);
    return result;
}

void Window::addCommands(std::span<const CommandRow> rows) {
    for (const CommandRow& row : rows)
        addCommand(row.id, row.text, row.shortcut, row.icon);
}

Command* Window::command(int id) const {
    const auto it = m_d->commands.find(id);
    return it != m_d->commands.end() ? it->second.get() : nullptr;
}

void Window::enableCommand(int id, bool enable) {
    if (Command* c = command(id))
        c->setEnabled(enable);
}

void Window::disableCommand(int id, bool disable) {
    enableCommand(id, !disable);
}

void Window::showCommand(int id, bool show) {
    if (Command* c = command(id))
        c->setVisible(show);
}

void Window::hideCommand(int id, bool hide) {
    showCommand(id, !hide);
}

// Both ends are included and gaps are skipped: 10 to 12 tries 10, 11 and 12, while first > last
// does nothing.
void Window::enableCommands(int first, int last, bool enable) {
    for (int id = first; id <= last; ++id)
        enableCommand(id, enable);
}

void Window::showCommands(int first, int last, bool show) {
    for (int id = first; id <= last; ++id)
        showCommand(id, show);
}

void Window::startIdle(int ms) {
    // Runs once at once, so idle work need not wait out the first interval.
    onIdle();
    m_d->idleTimer.start(ms);
}

void Window::stopIdle() {
    m_d->idleTimer.stop();
}

} // namespace ui
