#pragma once

#include "core/app/Signal.h"
#include "ui/widgets/NTextEdit.h"
#include "ui_dialogs/lists/NComposite.h"

#include <string>

// A framed, multi-line, editable text field for dialogs. Its text-changed signal carries the
// whole text after every change and runs its slots on the main thread wherever the change was
// reported.
class TextEdit : public ui::NComposite<ui::NTextEdit> {
public:
    explicit TextEdit(ui::Window& window);
    ~TextEdit() override;

    qv::signal<std::string> textChanged;
};
