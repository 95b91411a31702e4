#pragma once

#include "core/app/Signal.h"
#include "ui/widgets/NativeViewWidget.h"

#include <string>
#include <string_view>

namespace ui {

// The one-line edit field, a platform text field. Every change of its text, typed, pasted or
// set, is kept on one line (ShownOnOneLine: each line end, tab or other control byte and each
// Unicode line or paragraph separator becomes a space, bytes that are no UTF-8 their Latin-1
// characters), cut to the maximum length (in characters, never splitting one) and reported by
// the text-changed signal with the whole text.
// Main thread only.
class NEdit : public NativeViewWidget {
public:
    NEdit(std::string_view text, Window& window);
    // The window first, as the frame for native views builds its control.
    explicit NEdit(Window& window, std::string_view text = {}) : NEdit(text, window) {}
    ~NEdit() override;

    qv::signal<std::string> textChanged;

    std::string text() const override;
    // Replaces the text with the text on one line, then handles it as a typed change.
    void setText(std::string_view text) override;
    void setReadOnly(bool readOnly);
    bool isReadOnly() const;
    // In characters; 0 or less: no limit.
    void setMaxLength(int characters);
    int maxLength() const { return m_maxLength; }
    // Bullets instead of the text; the text and the editable state are kept.
    void setPasswordMode(bool password);
    void setHint(std::string_view hint);
    void selectAll();
    void moveToStart();
    void moveToEnd();

    // Unless read-only or told not to, the whole text is selected once the field has the focus.
    void onSetFocus() override;
    void onKillFocus() override;
    void onRescale() override;
    // The text colour for the background (the stored function's colour, else the default).
    void updateBackground() override;

    // The platform view reports a change of the text by the user.
    void onNativeTextChanged();

protected:
    EditViewBackend& edit() const { return *m_edit; }

private:
    EditViewBackend* m_edit = nullptr;
    int m_maxLength = 0;
};

// The text cut to its first count characters (UTF-8 sequences, never split); unchanged when
// count is 0 or less or the text is not longer.
std::string CutToCharacters(std::string_view text, int count);

} // namespace ui
