#include "ui/widgets/InlineEdit.h"

#include "ui/input/KeyCodes.h"
#include "ui/windows/Window.h"
#include "ui/windows/WindowPrivate.h"

namespace ui {

InlineEdit::InlineEdit(Window& window, Rect rect, std::string_view text, bool selectAll,
                       int maxLength)
    : NEdit("", window) {
    if (window.windowType() != PopupWindowType)
        window.priv().storedFocus = window.anyFocusWidget();
    setBehaviourFlags(KeepsReturn | KeepsEscape | DestroyedOnFocusLoss | KeepsSelectionOnFocus);
    edit().setInline(true);
    setRect(rect);
    if (maxLength != -1)
        setMaxLength(maxLength);
    setText(text);
    setFocused();
    if (selectAll)
        this->selectAll();
    else
        moveToEnd();
    onColorsChanged();
}

void InlineEdit::dismiss(bool accept) {
    m_accept = accept;
    onDestroy();
}

void InlineEdit::onKeyDown(const KeyEvent& event) {
    if (event.key == Key_Return || event.key == Key_Enter)
        m_accept = true;
    else if (event.key == Key_Escape)
        m_accept = false;
    else
        return;
    onDestroy();
}

void InlineEdit::onDestroy() {
    // Hiding the view moves the focus away, which comes back here: the editor is closing already.
    if (m_closing)
        return;
    m_closing = true;
    // Closed by the loss of the focus, the focus went where the user (or the system) moved it:
    // taking it back would undo that choice. (Hiding the view takes its focus away too.)
    const bool giveBack = !isLosingFocus() && parent()->windowType() != PopupWindowType;
    setViewVisible(false);
    std::optional<std::string> result;
    if (m_accept)
        result = text();
    resultSignal(result);
    Window* window = parent();
    // The stored focus must not come back to this editor.
    window->priv().removeNWidget(this);
    if (giveBack)
        window->priv().restoreFocus();
    delete this;
}

} // namespace ui
