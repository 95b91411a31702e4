/*
 * Relays the native field's text changes through the widget's own signal.
 */
#include "ui_dialogs/edits/TextEdit.h"

TextEdit::TextEdit(ui::Window& window) : ui::NComposite<ui::NTextEdit>(window) {
    connect(ctrl->textChanged, [this](const std::string& text) { textChanged(text); });
}

TextEdit::~TextEdit() = default;
