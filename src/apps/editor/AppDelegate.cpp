#include "apps/editor/AppDelegate.h"

#include "apps/editor/VorelEdit.h"
#include "device_kv/Vorel.h"
#include "editor/panels/colors/NamedColors.h"
#include "library/dialogs/ProgramDialogs.h"
#include "ui/app/Application.h"
#include "ui/themes/Theme.h"
#include "ui/windows/SplashScreen.h"

#include <memory>

namespace {

// "Blue Gray": the editor's panels are drawn in the "Main" set of this scheme.
constexpr int kMainColorScheme = 4;

} // namespace

AppDelegate::AppDelegate() = default;

AppDelegate::~AppDelegate() = default;

bool AppDelegate::appInit() {
    InstallProgramDialogs();
    InstallNamedColors();
    if (Application* app = Application::instance()) {
        app->loadAppearance(ui::DefaultTheme(), 0);
        app->loadColors(kMainColorScheme, {});
    }
    ui::ShowSplashScreen("KV"); // until the main window is up
    return true;
}

ui::Window* AppDelegate::createWindow() {
    return new VorelEdit(std::make_unique<Vorel>());
}
