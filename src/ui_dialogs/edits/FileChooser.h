#pragma once

#include "ui_dialogs/edits/HistoryCombo.h"

#include <string>

namespace ui {
class ClickWidget;
}

// A history combo for a file path with a browse button ("open.png") after the box's own
// buttons: the button runs the file prompt, and the chosen file becomes the whole selected
// text and the head of the history, which keeps at most 10 paths. Main thread only.
class FileChooser : public HistoryCombo {
public:
    // The filter and title are the prompt's; the key names both the history and the prompt's
    // remembered folder.
    FileChooser(const std::string& path, const std::string& title, const std::string& filter,
                const std::string& key, ui::Window& window);
    ~FileChooser() override;

    ui::ClickWidget& browseButton() const { return *m_browseButton; }

private:
    // Owned by the frame's layout.
    ui::ClickWidget* m_browseButton;
};
