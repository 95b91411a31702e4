#pragma once

#include "ui/commands/Command.h"

#include <memory>

namespace ui {

// An entry of a menu: it points at the command it shows.
class IMenuItem {
public:
    virtual ~IMenuItem() = default;
    virtual Command* command() = 0;
    // Builds the native form where the item has one (sub-menus).
    virtual void populate() {}
};

// Refers to a command owned elsewhere, which must outlive the item.
class RefMenuItem : public IMenuItem {
public:
    explicit RefMenuItem(Command& command) : m_command(&command) {}
    Command* command() override { return m_command; }

private:
    Command* m_command;
};

// Holds its own command: separators and column breaks.
class SpecialMenuItem : public IMenuItem {
public:
    explicit SpecialMenuItem(Command::Type type) : m_command(type) {}
    Command* command() override { return &m_command; }

private:
    Command m_command;
};

// Owns a command made for the menu and deletes it with the item.
class OwnedMenuItem : public IMenuItem {
public:
    explicit OwnedMenuItem(Command* command) : m_command(command) {}
    Command* command() override { return m_command.get(); }

private:
    std::unique_ptr<Command> m_command;
};

} // namespace ui
