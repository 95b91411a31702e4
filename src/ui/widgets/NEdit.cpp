/*
 * Runs a platform text field that holds the text itself; no second copy is kept here. setText and
 * changes by the user meet in onNativeTextChanged, which brings the text into its permitted form,
 * writes it back to the view only if it differs, and then emits it.
 */
#include "ui/widgets/NEdit.h"

#include "core/text/TextConv.h"
#include "ui/app/Application.h"
#include "ui/platform/Platform.h"
#include "ui/themes/ColorSettings.h"
#include "ui/windows/Window.h"

namespace ui {
namespace {

bool IsContinuationByte(char c) {
    // Bytes of the form 10xxxxxx continue a UTF-8 character: in C3 A9 the A9 is skipped and only
    // the C3 counts.
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

} // namespace

std::string CutToCharacters(std::string_view text, int count) {
    if (count <= 0)
        return std::string(text);
    int characters = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (IsContinuationByte(text[i]))
            continue;
        // Tested at the start of the next character, so the last kept one is complete. With "aéb"
        // and a count of 2, the b at index 3 stops the loop and the first three bytes remain.
        if (characters == count)
            return std::string(text.substr(0, i));
        ++characters;
    }
    return std::string(text);
}

NEdit::NEdit(std::string_view text, Window& window) : NativeViewWidget(window) {
    auto edit = Application::instance()->platform().createEditView(*this);
    m_edit = edit.get();
    attachView(std::move(edit));
    m_edit->setFont(ApplicationFont());
    // Goes straight to the view, so the initial text emits no signal; nothing can be connected to
    // it yet.
    m_edit->setText(text);
    setBackgroundColor([this] { return colorSettings().controlColor(); });
}

NEdit::~NEdit() = default;

std::string NEdit::text() const {
    return m_edit->text();
}

void NEdit::setText(std::string_view text) {
    m_edit->setText(ShownOnOneLine(text));
    onNativeTextChanged();
}

void NEdit::onNativeTextChanged() {
    std::string current = m_edit->text();
    // A platform view that let a line end or a tab in (a paste) gets the text back on one line.
    if (std::string oneLine = ShownOnOneLine(current); oneLine != current) {
        m_edit->setText(oneLine);
        current = std::move(oneLine);
    }
    // The cut comes after the one-line step, so the limit counts the characters that will really
    // be shown.
    if (m_maxLength > 0) {
        std::string cut = CutToCharacters(current, m_maxLength);
        // The cut text is a prefix of the current one, so equal sizes mean equal texts.
        if (cut.size() != current.size()) {
            m_edit->setText(cut);
            current = std::move(cut);
        }
    }
    textChanged(current);
}

void NEdit::setReadOnly(bool readOnly) {
    m_edit->setReadOnly(readOnly);
}

bool NEdit::isReadOnly() const {
    return m_edit->isReadOnly();
}

void NEdit::setMaxLength(int characters) {
    m_maxLength = characters > 0 ? characters : 0;
    m_edit->setMaxLength(m_maxLength);
}

void NEdit::setPasswordMode(bool password) {
    m_edit->setPasswordMode(password);
}

void NEdit::setHint(std::string_view hint) {
    m_edit->setHint(hint);
}

void NEdit::selectAll() {
    m_edit->selectAll();
}

void NEdit::moveToStart() {
    m_edit->moveToStart();
}

void NEdit::moveToEnd() {
    m_edit->moveToEnd();
}

void NEdit::onSetFocus() {
    if (isReadOnly() || hasBehaviourFlag(KeepsSelectionOnFocus))
        return;
    // Posted, so that it comes after the platform's own handling of the focus; a field that
    // dies first is not reached.
    if (Application* app = Application::instance())
        app->post(guard([this] { selectAll(); }));
}

void NEdit::onKillFocus() {
    moveToStart();
}

void NEdit::onRescale() {
    m_edit->setFont(ApplicationFont());
}

void NEdit::updateBackground() {
    // The stored function may be empty, and calling an empty std::function throws, so it is tested
    // first.
    const Color background = backgroundColor() ? backgroundColor()() : defaultBackgroundColor();
    m_edit->setTextColor(colorSettings().textColorFor(background));
    invalidate();
}

} // namespace ui
