#include "ui/services/Launcher.h"

#include "core/app/CoreApp.h"
#include "core/app/Processes.h"
#include "ui/app/AppOperations.h"
#include "ui/platform/PlatformServices.h"
#include "ui/services/CurrentServices.h"

bool ui::PlatformServices::launch(const std::vector<std::string>& args) {
    return SpawnProgram(args, false) == 0;
}

bool ui::PlatformServices::launchWatched(const std::vector<std::string>& args,
                                         std::function<void(int status)> failed) {
    // Made here, on the main thread; the reaper only posts it, and it runs on the main thread
    // while these services live.
    auto report = [guard = m_alive.watch(), failed = std::move(failed)](int status) {
        if (!guard.expired() && failed)
            failed(status);
    };
    return SpawnWatched(args, [report = std::move(report)](int status) {
        if (status == 0)
            return;
        // The reaper may outlive the program's core: the post is dropped then.
        CoreApp::postToCurrent([report, status] { report(status); });
    });
}

bool OpenWithSystem(const std::string& target, std::function<void()> failed) {
    ui::PlatformServices* services = ui::CurrentServices();
    if (services == nullptr)
        return true;
    if (!failed)
        return services->launch({"xdg-open", target});
    // Told when it comes, long after the user's command: a report of the program's own.
    return services->launchWatched({"xdg-open", target}, [failed = std::move(failed)](int) {
        if (AppTakesOwnReports())
            failed();
    });
}
