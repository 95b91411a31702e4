/*
 * Runs a multi-line platform text view that holds the text itself. setText and changes by the user
 * both end in onNativeTextChanged, which emits the text as read back from the view. A font of its
 * own is remembered so that a rescale can apply it again.
 */
#include "ui/widgets/NTextEdit.h"

#include "ui/app/Application.h"
#include "ui/platform/Platform.h"

namespace ui {

NTextEdit::NTextEdit(Window& window) : NativeViewWidget(window) {
    auto text = Application::instance()->platform().createTextView(*this);
    m_text = text.get();
    attachView(std::move(text));
    m_text->setFont(ApplicationFont());
    // Without these flags, unhandled presses of these keys would go on to the window.
    setBehaviourFlags(KeepsTabAndArrows | KeepsReturn);
}

NTextEdit::~NTextEdit() = default;

std::string NTextEdit::text() const {
    return m_text->text();
}

void NTextEdit::setText(std::string_view text) {
    m_text->setText(text);
    onNativeTextChanged();
}

void NTextEdit::onNativeTextChanged() {
    textChanged(m_text->text());
}

void NTextEdit::selectAll() {
    m_text->selectAll();
}

void NTextEdit::setTextFont(const Font& font) {
    m_font = font;
    m_text->setFont(font);
}

int NTextEdit::defaultHeight() const {
    return 4 * NWidget::defaultHeight();
}

void NTextEdit::onRescale() {
    m_text->setFont(m_font ? *m_font : ApplicationFont());
}

} // namespace ui
