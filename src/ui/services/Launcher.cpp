#include "ui/services/Launcher.h"

#include "core/app/Processes.h"
#include "ui/platform/PlatformServices.h"
#include "ui/services/CurrentServices.h"

bool ui::PlatformServices::launch(const std::vector<std::string>& args) {
    return SpawnProgram(args, false) == 0;
}

bool OpenWithSystem(const std::string& target) {
    ui::PlatformServices* services = ui::CurrentServices();
    return services == nullptr || services->launch({"xdg-open", target});
}
