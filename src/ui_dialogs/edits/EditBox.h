#pragma once

#include "core/app/Signal.h"
#include "core/app/Timer.h"
#include "ui/widgets/NEdit.h"
#include "ui_dialogs/edits/Completer.h"
#include "ui_dialogs/lists/NComposite.h"

#include <optional>
#include <string>

namespace ui {
class ClickWidget;
}

// The framed one-line text field of the dialogs: a native field with optional clear and
// drop-down buttons at its right end, a read-only mode and a completion pop-up under it. The
// pop-up never takes the focus, so the keys that move in it come here from the field. Main
// thread only.
class EditBox : public ui::NComposite<ui::NEdit> {
public:
    explicit EditBox(ui::Window& window);
    ~EditBox() override;

    // The text after every change.
    qv::signal<std::string> textChanged;
    // A string chosen in the completion list, once it is in the field.
    qv::signal<std::string> completed;

    void showClearButton(bool show);
    void showArrowButton(bool show);
    // The buttons show only while the field is editable.
    void setReadOnly(bool readOnly);
    void setCompleterData(Completer::DataSource data);
    // Everything for an empty text, else what the source offers for the text.
    void showCompleter(const std::string& text);
    // Empty: the list opens only when asked for. N: it opens by itself while the user types,
    // 200 ms after the last change, once the text is at least N bytes long.
    void setAutoComplete(std::optional<int> minimumBytes) { m_autoComplete = minimumBytes; }

    int defaultHeight() const override;
    void onKeyDown(const KeyEvent& event) override;
    void onMouseDown(const MouseEvent& event) override;
    void onMouseDoubleClick(const MouseEvent& event) override;

    Completer& completer() { return m_completer; }
    SingleShotTimer& completionTimer() { return m_timer; }
    ui::ClickWidget& clearButton() const { return *m_clearButton; }
    ui::ClickWidget& arrowButton() const { return *m_arrowButton; }

private:
    void onTextChanged(const std::string& text);
    void onTimer();
    void onChosen(const std::string& text);
    void updateButtons();
    // The screen point under the box's bottom-left corner.
    ui::Point popupPoint() const;
    int popupWidth() const;

    Completer m_completer;
    std::optional<int> m_autoComplete;
    SingleShotTimer m_timer;
    ui::ClickWidget* m_clearButton;
    ui::ClickWidget* m_arrowButton;
    bool m_showClear = false;
    bool m_showArrow = false;
};
