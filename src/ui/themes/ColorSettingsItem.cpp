#include "ui/themes/ColorSettingsItem.h"

#include "ui/app/Application.h"
#include "ui/themes/SystemColorSettings.h"

namespace ui {

const ColorSettings& SystemColors() {
    if (const Application* app = Application::instance())
        return app->systemColors();
    // The system set holds no data: one of the same kind answers alike.
    static const SystemColorSettings fallback;
    return fallback;
}

const ColorSettings& ColorSettingsItem::colorSettings() const {
    const int id = colorSettingsId();
    const Application* app = Application::instance();
    if (id < 0 || app == nullptr || id >= app->userColorCount())
        return SystemColors();
    return app->userColors(id);
}

} // namespace ui
