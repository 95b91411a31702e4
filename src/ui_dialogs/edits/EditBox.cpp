/*
 * Joins a native one-line field to its completion list. A text change is passed on at once and,
 * when the field has the focus and automatic completion is on, also starts a timer whose expiry
 * opens or refilters the list. A string picked in the list is written back into the field, and the
 * completer's last chosen string keeps that change from being taken for typing. The field's key
 * handler forwards the plain navigation keys while the list is open.
 */
#include "ui_dialogs/edits/EditBox.h"

#include "ui/input/InputState.h"
#include "ui/input/KeyCodes.h"
#include "ui/layout/BoxLayout.h"
#include "ui/widgets/ImageWidgets.h"

namespace {

constexpr int kCompletionDelayMs = 200;

} // namespace

EditBox::EditBox(ui::Window& window)
    : ui::NComposite<ui::NEdit>(window), m_completer(window),
      m_clearButton(new ui::ClickWidget("symbol:x", window)),
      m_arrowButton(new ui::ClickWidget("symbol:arrow-down", window)) {
    ui::BoxLayout* row = widgetLayout();
    row->addFixed(m_clearButton, ui::dynWidth(m_clearButton));
    row->addFixed(m_arrowButton, ui::dynWidth(m_arrowButton));
    m_clearButton->setEnabled(false);
    m_clearButton->setVisible(false);
    m_arrowButton->setVisible(false);
    connect(m_clearButton->clickSignal, [this] {
        ctrl->setFocused();
        if (!text().empty())
            setText("");
    });
    connect(m_arrowButton->clickSignal, [this] {
        // The focus goes back to the field first because the keys that move in the list arrive
        // through it.
        ctrl->setFocused();
        m_completer.showAll(popupPoint(), popupWidth());
    });
    m_timer.connect([this] { onTimer(); });
    connect(ctrl->textChanged, [this](const std::string& text) { onTextChanged(text); });
    connect(m_completer.chosen, [this](const std::string& text) { onChosen(text); });
}

EditBox::~EditBox() = default;

void EditBox::showClearButton(bool show) {
    m_showClear = show;
    updateButtons();
}

void EditBox::showArrowButton(bool show) {
    m_showArrow = show;
    updateButtons();
}

void EditBox::setReadOnly(bool readOnly) {
    ctrl->setReadOnly(readOnly);
    updateButtons();
}

// The wishes stay in their own flags, so a read-only spell hides both buttons and
// setReadOnly(false) brings back just those asked for.
void EditBox::updateButtons() {
    const bool editable = !ctrl->isReadOnly();
    m_clearButton->setVisible(editable && m_showClear);
    m_arrowButton->setVisible(editable && m_showArrow);
}

void EditBox::setCompleterData(Completer::DataSource data) {
    m_completer.setData(std::move(data));
}

void EditBox::showCompleter(const std::string& text) {
    if (text.empty())
        m_completer.showAll(popupPoint(), popupWidth());
    else
        m_completer.showFiltered(text, popupPoint(), popupWidth());
}

// The fraction is cut off: a scale of 1.25 gives 27.5 and so a height of 27.
int EditBox::defaultHeight() const {
    return int(22 * scaleUIX());
}

ui::Point EditBox::popupPoint() const {
    const ui::Rect r = rect();
    // The corner is in the parent's coordinates, so the parent converts it: a box at (10, 20) that
    // is 22 high passes (10, 42).
    return parent()->toScreen(ui::Point{r.x, r.y + r.height});
}

int EditBox::popupWidth() const {
    return int(rect().width);
}

void EditBox::onTextChanged(const std::string& text) {
    textChanged(text);
    m_clearButton->setEnabled(!text.empty());
    // A reference, so that the clear below empties the completer's own string: a choice silences
    // one matching change, and typing the same text later counts as typing again.
    std::string& lastChosen = m_completer.lastChosen();
    if (!lastChosen.empty() && text == lastChosen) {
        lastChosen.clear();
        return;
    }
    if (ctrl->isFocused() && m_autoComplete) {
        // Each change restarts the wait: changes at 0, 150 and 300 ms lead to one expiry, at 500
        // ms.
        m_timer.stop();
        m_timer.start(kCompletionDelayMs);
    }
}

void EditBox::onTimer() {
    const std::string current = text();
    const bool visible = m_completer.isWindowVisible();
    if (current.empty()) {
        if (visible)
            m_completer.showAll(popupPoint(), popupWidth());
        return;
    }
    // The minimum guards only the opening: with 3, "ab" leaves a closed list closed but still
    // refilters an open one.
    if ((m_autoComplete && int(current.size()) >= *m_autoComplete) || visible)
        m_completer.showFiltered(current, popupPoint(), popupWidth());
}

void EditBox::onChosen(const std::string& text) {
    setText(text);
    // With the whole choice selected, the next typed character replaces it.
    ctrl->selectAll();
    completed(text);
}

void EditBox::onKeyDown(const KeyEvent& event) {
    const ui::KeyboardState keys;
    if (!m_completer.isWindowVisible()) {
        if (event.key == ui::Key_Down && keys.alt()) {
            m_completer.showAll(popupPoint(), popupWidth());
            event.handled = true;
        }
        // With the list closed, Escape, Return and the plain arrows are left unhandled here.
        return;
    }
    if (keys.none())
        switch (event.key) {
        case ui::Key_Escape:
        case ui::Key_Return:
        case ui::Key_Enter:
        case ui::Key_Up:
        case ui::Key_Down:
            m_completer.onKeyDown(event);
            break;
        default:
            break;
        }
}

void EditBox::onMouseDown(const MouseEvent&) {
    // A click in the field closes a list that was opened on request; with automatic completion on,
    // the list stays.
    if (!m_autoComplete && m_completer.isWindowVisible())
        m_completer.showWindow(false);
}

void EditBox::onMouseDoubleClick(const MouseEvent&) {
    m_completer.showAll(popupPoint(), popupWidth());
}
