#include "core/app/Processes.h"

#include <cerrno>
#include <filesystem>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

// The started program's id, or -1.
pid_t Start(const std::vector<std::string>& args) {
    if (args.empty())
        return -1;
    std::vector<char*> argv;
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // Only the standard streams reach the program: a document or socket this process holds (a
    // library's own may lack close-on-exec) stays here, and the program, which may outlive
    // them, never holds them open.
    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0)
        return -1;
    pid_t pid = 0;
    const bool started = posix_spawn_file_actions_addclosefrom_np(&actions, 3) == 0 &&
                         posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    return started ? pid : -1;
}

// The exit status; 0 when the program was reaped by someone else (SIGCHLD ignored), whose
// status nobody knows.
int Reap(pid_t pid) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

int SpawnProgram(const std::vector<std::string>& args, bool wait) {
    const pid_t pid = Start(args);
    if (pid < 0)
        return -1;
    if (!wait) {
        // Reap it in the background so it leaves no zombie.
        std::thread([pid] { Reap(pid); }).detach();
        return 0;
    }
    return Reap(pid);
}

bool SpawnWatched(const std::vector<std::string>& args, std::function<void(int status)> ended) {
    const pid_t pid = Start(args);
    if (pid < 0)
        return false;
    std::thread([pid, ended = std::move(ended)] {
        const int status = Reap(pid);
        if (ended)
            ended(status);
    }).detach();
    return true;
}

std::string GetExecutableFileName() {
    std::error_code ec;
    auto path = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : path.string();
}

std::string GetPluginFileName() {
    return GetExecutableFileName();
}

void Execute(const std::string& appPath, const std::string& document) {
    if (document.empty())
        SpawnProgram({appPath}, false);
    else
        SpawnProgram({appPath, document}, false);
}
