/*
 * Supplies the default start-up step, which succeeds even when no Application exists.
 */
#include "ui/app/ApplicationDelegate.h"

#include "ui/app/Application.h"
#include "ui/themes/Theme.h"

bool ApplicationDelegate::appInit() {
    if (Application* app = Application::instance())
        app->loadAppearance(ui::DefaultTheme(), 0);
    return true;
}
