#include "ui/dialogs/SystemDialogRun.h"

#include "ui/app/Application.h"
#include "ui/app/ApplicationPrivate.h"

#include <algorithm>

namespace ui {

SystemDialogRun::SystemDialogRun(WindowId__* dialog, WindowId__* over) : m_dialog(dialog) {
    Application* app = Application::instance();
    if (app == nullptr)
        return;
    app->priv().systemDialogs.emplace_back(dialog, over);
    app->pushDialog(dialog);
}

SystemDialogRun::~SystemDialogRun() {
    Application* app = Application::instance();
    if (app == nullptr)
        return;
    auto& running = app->priv().systemDialogs;
    const auto it = std::find_if(running.begin(), running.end(),
                                 [this](const auto& entry) { return entry.first == m_dialog; });
    if (it != running.end())
        running.erase(it);
    app->leaveDialogStack(m_dialog);
}

WindowId__* SystemDialogOwner(WindowId__* dialog) {
    const Application* app = Application::instance();
    if (app == nullptr || dialog == nullptr)
        return nullptr;
    for (const auto& [running, over] : app->priv().systemDialogs)
        if (running == dialog)
            return over;
    return nullptr;
}

} // namespace ui
