#pragma once

#include <memory>
#include <utility>

namespace ui {

// Shows or closes a floating dialog kept in a holder, as a menu command that toggles it does:
// while the held dialog is visible it is deleted and the holder emptied; otherwise a new dialog
// made from the arguments takes the holder's place and floats (showModeless). A held dialog that
// was hidden (closed by its close button) is deleted when the new one replaces it, so the user
// always gets a freshly built dialog. Main thread; not from a handler of the held dialog itself.
template <class DialogClass, class... Args>
void ToggleModeless(std::unique_ptr<DialogClass>& holder, Args&&... args) {
    if (holder && holder->isWindowVisible()) {
        holder.reset();
        return;
    }
    holder = std::make_unique<DialogClass>(std::forward<Args>(args)...);
    holder->showModeless();
}

} // namespace ui
