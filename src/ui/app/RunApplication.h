#pragma once

#include "core/app/ProgramArgs.h"
#include "ui/app/Application.h"
#include "ui/app/ApplicationDelegate.h"
#include "ui/painting/ImageCache.h"
#include "ui/platform/Platform.h"

#include <memory>
#include <string>

// The toolkit's program entry (what vmain runs): builds the Application on the platform the
// program chose; when the program already runs, hands the command line's documents to that
// instance and ends; otherwise makes the program's AppDelegate and runs the main loop until the
// last main window has closed. The Application is destroyed before it returns, then the image
// cache is emptied.
template <typename AppDelegate>
void RunApplication(const std::string& name, std::unique_ptr<ui::Platform> platform) {
    {
        Application app(name, std::move(platform));
        if (app.platform().isRunning()) {
            app.platform().passToInstance(AppArgs());
        } else {
            app.setDelegate(std::make_unique<AppDelegate>());
            app.exec();
        }
    }
    ClearImageCache();
}
