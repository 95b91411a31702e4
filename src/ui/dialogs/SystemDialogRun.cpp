/*
 * Ties a native dialog's entry on the application's dialog stack to an object's lifetime. Without
 * an Application, construction and destruction do nothing and the owner lookup answers null.
 */
#include "ui/dialogs/SystemDialogRun.h"

#include "ui/app/Application.h"

namespace ui {

SystemDialogRun::SystemDialogRun(WindowId__* dialog, WindowId__* over) : m_dialog(dialog) {
    if (Application* app = Application::instance())
        app->dialogs().pushSystem(dialog, over);
}

SystemDialogRun::~SystemDialogRun() {
    if (Application* app = Application::instance())
        app->dialogs().leave(m_dialog);
}

WindowId__* SystemDialogOwner(WindowId__* dialog) {
    const Application* app = Application::instance();
    return app != nullptr ? app->dialogs().systemDialogOwner(dialog) : nullptr;
}

} // namespace ui
