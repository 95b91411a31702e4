/*
 * Looks the services up afresh on each call, so callers must test for null.
 */
#include "ui/services/CurrentServices.h"

#include "ui/app/Application.h"
#include "ui/platform/Platform.h"

namespace ui {

PlatformServices* CurrentServices() {
    Application* app = Application::instance();
    return app != nullptr ? &app->platform().services() : nullptr;
}

} // namespace ui
