/*
 * Lists the open document windows as menu commands and closes them in bulk. Both a click on an
 * entry and closeAll look the window up in the live DocumentWindow::m_windows before using it,
 * since it may have gone after its pointer was taken. An entry carries its window only as a bare
 * pointer in its data.
 */
#include "ui_dialogs/documents/WindowMenu.h"

#include "core/files/Files.h"
#include "ui_dialogs/documents/DocumentWindow.h"

#include <algorithm>
#include <variant>
#include <vector>

WindowMenu::~WindowMenu() {
    disconnectAll();
}

void WindowMenu::populate() {
    disconnectAll();
    clear();
    const std::vector<DocumentWindow*> windows = DocumentWindow::m_windows;
    int number = 1;
    for (DocumentWindow* shown : windows) {
        auto* entry = new ui::Command(ui::Command::Normal);
        entry->setText(titleWithNumber(GetFileName(shown->filePath()), number++));
        entry->data = static_cast<void*>(shown);
        entry->setCheckable(true);
        entry->setChecked(shown->isWindowActivated());
        addCommand(entry);
        // The stored pointer is only compared with the live ones until it is found; a window
        // closed since the menu was filled makes the click do nothing.
        connect(entry->triggered, [entry] {
            auto* target = static_cast<DocumentWindow*>(std::get<void*>(entry->data));
            const auto& live = DocumentWindow::m_windows;
            if (std::find(live.begin(), live.end(), target) != live.end())
                target->activateWindow();
        });
    }
    addSeparator();
    connect(addCommand("Close All Windows")->triggered, [] { closeAll(false); });
    connect(addCommand("Close All Other Windows")->triggered, [] { closeAll(true); });
    ui::Menu::populate();
}

void WindowMenu::closeAll(bool others) {
    // A copy, because closing a window can change the live list under the loop.
    const std::vector<DocumentWindow*> windows = DocumentWindow::m_windows;
    for (DocumentWindow* window : windows) {
        // An earlier window's save question runs a nested loop in which this one may have
        // closed and died.
        const auto& live = DocumentWindow::m_windows;
        if (std::find(live.begin(), live.end(), window) == live.end())
            continue;
        if (others && window->isWindowActivated())
            continue;
        window->closeWindow();
    }
}
