#pragma once

#include <string>

namespace ui {
class Button;
class Dialog;
class Label;
class Widget;
} // namespace ui
class DuplicateCheckListBase;

// The frame of a duplicates dialog around its framed list: a caption over the list with the
// "Select All Duplicates" and "Select None" buttons (wired to the list) beside it, the status
// line under the list, then OK and Cancel. Sets the dialog's title "Remove Duplicates", its
// icon and its layout. Main thread only.
struct DuplicateDlgFrame {
    ui::Button* selectAll = nullptr;
    ui::Button* selectNone = nullptr;
    ui::Label* status = nullptr;
};

// `framed` is the list's frame (a ui::NComposite) and `list` the list inside it.
DuplicateDlgFrame BuildDuplicateDlgFrame(ui::Dialog& dlg, const std::string& caption,
                                         ui::Widget* framed, DuplicateCheckListBase& list);
