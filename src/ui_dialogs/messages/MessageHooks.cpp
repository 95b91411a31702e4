/*
 * Registers handlers that turn warnings and errors reported by other layers into message boxes,
 * passing these through OnMainThread.
 */
#include "ui_dialogs/messages/MessageHooks.h"

#include "core/app/CoreApp.h"
#include "core/values/Document.h"
#include "midi/services/DeviceServices.h"
#include "ui/app/AppDialogs.h"
#include "ui_dialogs/messages/MessageBoxes.h"

#include <functional>
#include <string>

namespace {

// Boxes belong to the main thread; from elsewhere the box is posted there.
void OnMainThread(std::function<void()> show) {
    // Without an application object there is no queue to post to, so the box is shown at once.
    CoreApp* app = CoreApp::instance();
    if (app == nullptr || app->isMainThread())
        show();
    else
        app->post(show);
}

} // namespace

void InstallMessageBoxes() {
    // The text arrives by reference; the inner lambda copies it because a posted box may run after
    // the caller's string is gone.
    SetWarningHandler([](const std::string& text) { OnMainThread([text] { ui::warning(text); }); });
    Document::setErrorBox([](const std::string& message, const std::string& title) {
        OnMainThread([message, title] { ui::error(message, title); });
    });
    Document::setWarningBox([](const std::string& message, const std::string& title) {
        OnMainThread([message, title] { ui::warning(message, title); });
    });
    SetInfoBoxHandler([](const std::string& text, const std::string& title, WindowId__* parent) {
        ui::info(text, title, parent);
    });
}
