/*
 * Runs the librarian: RunProgram gets its identity and calls vmain, which runs the GTK user
 * interface until it ends. A std::exception that reaches main is printed to stderr and gives exit
 * status 1.
 */
#include "apps/librarian/AppDelegate.h"
#include "core/app/Startup.h"
#include "ui/app/RunApplication.h"
#include "ui_platform/GtkPlatform.h"

#include <cstdio>
#include <exception>

namespace {

void vmain() {
    RunApplication<AppDelegate>(
        std::string(kLibrarianProgram.name),
        ui::CreateGtkPlatform({std::string(kLibrarianProgram.applicationId), true}));
}

} // namespace

int main(int argc, char** argv) {
    try {
        return RunProgram(argc, argv, kLibrarianProgram, &vmain);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", std::string(kLibrarianProgram.name).c_str(), e.what());
        return 1;
    }
}
