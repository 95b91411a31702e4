/*
 * Forwards pointer requests to the running Application's platform services. The hidden state is a
 * flag in the Application's private data, so the platform hears only of changes to it.
 */
#include "ui/services/Pointer.h"

#include "ui/app/Application.h"
#include "ui/app/ApplicationPrivate.h"
#include "ui/platform/Platform.h"
#include "ui/services/CurrentServices.h"

ui::Point GetMousePos() {
    ui::PlatformServices* services = ui::CurrentServices();
    return services != nullptr ? services->pointerPosition() : ui::Point();
}

void MoveMouse(ui::Point p) {
    if (ui::PlatformServices* services = ui::CurrentServices())
        services->warpPointer(p);
}

void ShowMouse(bool show) {
    Application* app = Application::instance();
    // Hidden already and show false compares true with true, so the platform is not called again.
    if (app == nullptr || app->priv().mouseHidden == !show)
        return;
    app->priv().mouseHidden = !show;
    app->platform().services().setPointerVisible(show);
}

bool IsMouseVisible() {
    const Application* app = Application::instance();
    return app == nullptr || !app->priv().mouseHidden;
}

void RestrictMouse(std::optional<ui::Rect> /*area*/) {}

void SetCursor(ui::MouseCursor shape) {
    // A cast can put any int into the enum: 6 passes, 7 is dropped here.
    const int value = static_cast<int>(shape);
    if (value < static_cast<int>(ui::MouseCursor::Arrow) ||
        value > static_cast<int>(ui::MouseCursor::ClosedHand))
        return;
    if (ui::PlatformServices* services = ui::CurrentServices())
        services->setCursor(shape);
}
