/*
 * A bar of flat icon buttons built from commands, with separators, drop-downs and a progress strip
 * along its bottom edge. Each command and its button are linked both ways: a click posts the
 * command's triggered signal, and the command's changed signal makes updateItem copy its state to
 * the button. Commands are held by bare pointer, so they must outlive their use by the buttons.
 */
#include "ui_dialogs/bars/ToolBar.h"

#include "ui/commands/Command.h"
#include "ui/layout/BoxLayout.h"
#include "ui/layout/LayoutItem.h"
#include "ui/painting/Painter.h"
#include "ui/services/SystemServices.h"
#include "ui/widgets/Button.h"
#include "ui/widgets/Lines.h"
#include "ui/windows/Window.h"

#include <cmath>

namespace {

struct SizeEntry {
    int iconSize;
    int buttonSize;
};

SizeEntry SizeOf(ToolBar::Sizes size) {
    switch (size) {
    case ToolBar::Small:
        return {16, 26};
    case ToolBar::Medium:
        return {16, 28};
    case ToolBar::Large:
        break;
    }
    return {24, 34};
}

} // namespace

// Removes all trailing dots, so "Open..." gives "Open"; a text of dots alone gives an empty tip.
std::string ToolTipOf(const std::string& commandText) {
    std::string tip = ui::StripMnemonics(commandText);
    while (!tip.empty() && tip.back() == '.')
        tip.pop_back();
    return tip;
}

ToolBar::ToolBar(ui::Window& window, Sizes size)
    : ui::DrawableCtrl<ui::CompositeWidget>(window), m_iconSize(SizeOf(size).iconSize),
      m_buttonSize(SizeOf(size).buttonSize) {
    auto* row = new ui::HLayout(this);
    row->setMargins({4, 4, 4, 4});
    row->setSpacing(1);
    setWidgetLayout(row);
}

ToolBar::~ToolBar() = default;

// An id without a command becomes a separator, so gaps in an addCommands range divide the bar: ids
// 10 to 13 without 12 give two buttons, a line and one button.
void ToolBar::addCommand(ui::Window& window, int id) {
    if (ui::Command* command = window.command(id))
        addCommand(*command);
    else
        addSeparator();
}

ui::Button* ToolBar::addFlatButton(const std::string& iconName) {
    auto* button = new ui::Button("", *parent());
    button->setFlat(true);
    button->invalidate();
    // The cast relies on the constructor having installed an HLayout; another layout type there
    // would break it.
    auto* row = static_cast<ui::HLayout*>(widgetLayout());
    row->addFixedWithSize(button, ui::DynSize(m_buttonSize, m_buttonSize), ui::VCenterWhole,
                          *parent());
    button->setIconWithSize(iconName, m_iconSize);
    return button;
}

void ToolBar::addCommand(ui::Command& command) {
    ui::Button* button = addFlatButton(command.icon);
    ui::Command* cmd = &command;
    connect(command.changed, [this, cmd, button] { updateItem(cmd, button); });
    // The command runs on a later pass, after the click's own handling has unwound.
    connect(button->clickSignal, [cmd] { cmd->triggered.post(); });
    button->setTip(ToolTipOf(command.text));
    // If a command is added twice, getButton finds only the later button, but both keep following
    // the command through their own connections.
    m_buttons[cmd] = button;
    updateItem(cmd, button);
}

void ToolBar::addCommands(ui::Window& window, int first, int last) {
    for (int id = first; id <= last; ++id)
        addCommand(window, id);
}

void ToolBar::addSeparator() {
    // The separator's width follows the button size, rounded: 26 gives 10, 28 gives 11 and 34
    // gives 14.
    const int width = int(std::lround(m_buttonSize * 0.4));
    auto* line = new ui::VerLine(*parent(), width, 0.65);
    widgetLayout()->addFixed(line, ui::dynWidth(line));
}

// No command stands behind this button, so updateItem never touches it and getButton cannot find
// it.
void ToolBar::addDropDown(const std::string& tip, const std::string& iconName, ui::Menu* menu) {
    ui::Button* button = addFlatButton(iconName);
    button->setTip(tip);
    button->menu = menu;
}

void ToolBar::updateItem(ui::Command* command, ui::Button* button) {
    button->setEnabled(command->enabled);
    // The button's column holds the spacers that centre it, which count as visible leaves: the
    // column itself is hidden, so that the row leaves it out and closes the gap.
    ui::LayoutItem* item = button->layoutItem();
    if (item != nullptr && item->parent() != nullptr)
        item->parent()->setVisible(command->visible);
    else
        button->setVisible(command->visible);
    // The changed signal also reports other state, so the icon is set again only when its name
    // differs.
    if (command->icon != button->iconName)
        button->setIconWithSize(command->icon, m_iconSize);
}

ui::Button* ToolBar::getButton(ui::Command* command) const {
    const auto it = m_buttons.find(command);
    return it == m_buttons.end() ? nullptr : it->second;
}

// A maximum below 1 takes the strip away at the next paint.
void ToolBar::showProgress(int value, int maximum) {
    m_progressValue = value;
    m_progressMaximum = maximum;
    invalidate();
}

void ToolBar::draw(ui::Painter& painter, ui::Rect rect) {
    ui::DrawableCtrl<ui::CompositeWidget>::draw(painter, rect);
    // This test also keeps the division below from meeting a zero maximum.
    if (m_progressMaximum < 1)
        return;
    const float barHeight = std::trunc(2 * scaleUIX());
    const float fraction = float(m_progressValue) / float(m_progressMaximum);
    // The filled width is the fraction of the whole bar: 30 of 120 on a bar 400 wide fills 100. It
    // is painted after the base class, so it lies on top.
    painter.fillRect({0, float(height()) - barHeight, fraction * float(width()), barHeight},
                     AccentColor());
}
