#pragma once

#include "ui/dialogs/Dialog.h"
#include "ui_dialogs/messages/MessageText.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

// A message box drawn by the toolkit: a window without title bar holding an optional icon at
// the left, a heading over the message text at the right and a right-aligned row of buttons
// below, the focus on the leftmost button. Each button ends the box with its result. Keys left
// over by the focused button: Escape cancels a box with Cancel or OK, Return answers OK or else
// Yes, the arrows move between the buttons, Ctrl+C copies the box as text; the characters "y"
// and "n" answer Yes and No where the box has them. Main thread only.
class MessageDlg : public Dialog {
public:
    // An empty title stands for the application title. The buttons are the extra ones and the
    // standard ones of the mask (OK, Cancel, Yes, No), arranged by ArrangeButtons.
    MessageDlg(std::string_view message, std::string_view title, std::optional<int> standard,
               MBIcon icon, std::vector<MBButton> extra, WindowId__* parent);
    ~MessageDlg() override;

    void onKeyDown(const KeyEvent& event) override;
    void onChar(const CharEvent& event) override;

    // The first line of the message, or the title for a message of one line.
    std::string heading;
    // The rest of the message.
    std::string text;
    // Every button, from left to right.
    std::vector<MBButton> buttons;

private:
    bool hasButton(int result) const;
    void buildLayout(MBIcon icon, bool appIcon);
    // Ends the box with the result when it is running; true when it did.
    bool answer(int result);
};

} // namespace ui
