/*
 * Adds a file prompt to the history combo. The history is set up before the first setItem, which
 * stores the path under the key recorded there. A picked file takes the same route, while an empty
 * answer changes nothing.
 */
#include "ui_dialogs/edits/FileChooser.h"

#include "ui/layout/BoxLayout.h"
#include "ui/widgets/ImageWidgets.h"
#include "ui_dialogs/prompts/FilePrompts.h"

namespace {

constexpr int kMaxPaths = 10;

} // namespace

FileChooser::FileChooser(const std::string& path, const std::string& title,
                         const std::string& filter, const std::string& key, ui::Window& window)
    : HistoryCombo(window), m_browseButton(new ui::ClickWidget("open.png", window)) {
    setupHistory(key, kMaxPaths);
    setItem(path);
    widgetLayout()->addFixed(m_browseButton, ui::dynWidth(m_browseButton));
    // The strings are captured by copy, since clicks come after the constructor's references are
    // gone.
    connect(m_browseButton->clickSignal, [this, filter, title, key] {
        ctrl->setFocused();
        const std::string chosen = ui::PromptFileOpen(filter, title, key);
        if (chosen.empty())
            return;
        setItem(chosen);
        ctrl->selectAll();
    });
}

FileChooser::~FileChooser() = default;
