#pragma once

#include "ui/widgets/CompositeWidget.h"

#include <string>
#include <unordered_map>

namespace ui {
class Button;
class Command;
class Menu;
} // namespace ui

// The strip of flat icon buttons at the top of a main window: one button per command of the
// window, whose enabled state, visibility and icon follow the command through its changed
// signal; upright separators; drop-down buttons that open a menu; and a thin progress bar along
// the bottom edge. A click fires the command's triggered signal on a later pass of the event
// loop. The buttons and separators are widgets of the tool bar's window placed in its row; the
// commands must outlive the tool bar. Main thread only.
class ToolBar : public ui::DrawableCtrl<ui::CompositeWidget> {
public:
    // Icon size 16, 16 and 24 pixels; button size 26, 28 and 34 UI units.
    enum Sizes : int { Small = 0, Medium = 1, Large = 2 };

    ToolBar(ui::Window& window, Sizes size);
    ~ToolBar() override;

    // The button of the window's command with the id; a separator when the window has none.
    void addCommand(ui::Window& window, int id);
    // A flat button square at the button size that follows the command.
    void addCommand(ui::Command& command);
    // addCommand for every id from first to last, both included; nothing when last < first.
    void addCommands(ui::Window& window, int first, int last);
    // An upright line 0.4 of the button size wide.
    void addSeparator();
    // A flat button with the icon and tip that pops the menu up (not owned; it must outlive
    // the button) and fires the chosen command. It follows no command.
    void addDropDown(const std::string& tip, const std::string& iconName, ui::Menu* menu);
    // Copies the command's enabled and visible flags and its icon to the button.
    void updateItem(ui::Command* command, ui::Button* button);
    // The button made for the command, or null.
    ui::Button* getButton(ui::Command* command) const;
    // Shows a bar value / maximum of the width along the bottom edge; a maximum below 1 hides
    // it. The value is not limited.
    void showProgress(int value, int maximum);

    // The drawing function, then the progress bar; no background of its own.
    void draw(ui::Painter& painter, ui::Rect rect) override;
    int accessibilityId() const override { return 2; }
    std::string accessibilityName() const override { return "ToolBar"; }

    int iconSize() const { return m_iconSize; }
    int buttonSize() const { return m_buttonSize; }
    int progressValue() const { return m_progressValue; }
    int progressMaximum() const { return m_progressMaximum; }

private:
    // A flat, empty-text button with the icon, placed square and centred in the row.
    ui::Button* addFlatButton(const std::string& iconName);

    int m_iconSize;
    int m_buttonSize;
    std::unordered_map<ui::Command*, ui::Button*> m_buttons;
    int m_progressValue = 0;
    int m_progressMaximum = 0;
};

// The tip of a command's text: its mnemonic markers taken out, then every trailing '.'.
std::string ToolTipOf(const std::string& commandText);
