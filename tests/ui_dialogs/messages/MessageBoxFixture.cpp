/*
 * Reads the buttons of a message box for the tests: their captions in the order the dialog lists
 * its widgets, and the caption of the one holding the focus.
 */
#include "ui_dialogs/messages/MessageBoxFixture.h"

#include "ui/widgets/Button.h"

namespace kvtest {

std::vector<std::string> MessageBoxFixture::captions(const ui::MessageDlg& dlg) {
    std::vector<std::string> out;
    for (ui::Widget* widget : dlg.widgets())
        if (auto* button = dynamic_cast<ui::Button*>(widget))
            out.push_back(button->text());
    return out;
}

std::string MessageBoxFixture::focusedCaption(const ui::MessageDlg& dlg) {
    if (auto* button = dynamic_cast<ui::Button*>(dlg.focusWidget()))
        return button->text();
    return {};
}

} // namespace kvtest
