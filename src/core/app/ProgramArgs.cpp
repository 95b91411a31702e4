/*
 * Keeps an owned copy of the command line and serves it in two forms: the full list with a
 * matching argc and argv, and a filtered list without the program name or "-psn_" arguments.
 * SetArgs fills both, and the accessors read them without a lock.
 */
#include "core/app/ProgramArgs.h"

#include "core/app/CoreApp.h"
#include "core/app/Startup.h"

#include <filesystem>

std::vector<std::string> g_c_args;
int g_argc = 0;
std::vector<char*> g_argv;
std::string g_start_command;
std::string g_start_path;
std::vector<std::string> g_args;
std::string g_app_shell_filename;

void SetArgs(int argc, char** argv) {
    g_c_args.assign(argv, argv + (argc > 0 ? argc : 0));
    g_argc = static_cast<int>(g_c_args.size());
    g_argv.clear();
    g_args.clear();
    for (std::size_t i = 0; i < g_c_args.size(); ++i) {
        // Points into the strings of g_c_args, so changing that vector later would leave g_argv
        // dangling.
        g_argv.push_back(g_c_args[i].data());
        if (i == 0) {
            g_start_command = g_c_args[0];
            std::error_code ec;
            // A relative command is resolved against the current directory of this moment:
            // "bin/app" started in /opt gives "/opt/bin".
            g_start_path = std::filesystem::absolute(g_c_args[0], ec).parent_path().string();
        } else if (g_c_args[i].find("-psn_") == std::string::npos) {
            g_args.push_back(g_c_args[i]);
        }
    }
}

std::string AppShellFilename() {
    if (!g_args.empty() && !g_args.front().empty())
        return g_args.front();
    return g_app_shell_filename;
}

std::string AppStartPath() {
    return g_start_path;
}

std::string AppStartCommand() {
    return g_start_command;
}

std::vector<std::string> AppArgs() {
    return g_args;
}

std::string AppArg(int index) {
    // Index 0 is the first argument kept after the program name, not the program itself.
    if (index < 0 || index >= static_cast<int>(g_args.size()))
        return {};
    return g_args[static_cast<std::size_t>(index)];
}

std::pair<int, char**> AppMainArgs() {
    return {g_argc, g_argv.data()};
}

std::string AppTitle() {
    if (const CoreApp* app = CoreApp::instance())
        return app->name();
    return std::string(CurrentProgramIdentity().shortTitle);
}
