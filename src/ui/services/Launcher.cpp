#include "ui/services/Launcher.h"

#include "core/app/Processes.h"
#include "ui/platform/PlatformServices.h"
#include "ui/services/CurrentServices.h"

void ui::PlatformServices::launch(const std::vector<std::string>& args) {
    SpawnProgram(args, false);
}

void OpenWithSystem(const std::string& target) {
    if (ui::PlatformServices* services = ui::CurrentServices())
        services->launch({"xdg-open", target});
}
