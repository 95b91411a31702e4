#include "apps/editor/AppDelegate.h"
#include "core/app/Startup.h"
#include "ui/app/RunApplication.h"
#include "ui_platform/GtkPlatform.h"

#include <cstdio>
#include <exception>

namespace {

// One editor per desktop: a second launch hands its file to the running one and ends, since
// two editors would fight over the piano's ports.
void vmain() {
    RunApplication<AppDelegate>(
        std::string(kEditorProgram.name),
        ui::CreateGtkPlatform({std::string(kEditorProgram.applicationId), true}));
}

} // namespace

int main(int argc, char** argv) {
    try {
        return RunProgram(argc, argv, kEditorProgram, &vmain);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", std::string(kEditorProgram.name).c_str(), e.what());
        return 1;
    }
}
