#include "apps/ProgramProcess.h"
#include "support/QueuePump.h"

#include <chrono>
#include <csignal>
#include <fstream>
#include <iterator>
#include <spawn.h>
#include <string_view>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace kvtest {
namespace {

// This process's environment with the entries given replacing those of the same name.
std::vector<std::string> Environment(const std::vector<std::string>& replaced) {
    std::vector<std::string> env = replaced;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string_view entry(*e);
        bool overridden = false;
        for (const std::string& r : replaced)
            overridden = overridden || entry.starts_with(r.substr(0, r.find('=') + 1));
        if (!overridden)
            env.emplace_back(entry);
    }
    return env;
}

std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> out;
    for (std::string& s : strings)
        out.push_back(s.data());
    out.push_back(nullptr);
    return out;
}

// The process is gone or a zombie. Its state follows its name in parentheses, which may hold
// any character: the last ')' ends the name.
bool HasEnded(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    const std::string line((std::istreambuf_iterator<char>(stat)),
                           std::istreambuf_iterator<char>());
    const std::size_t end = line.rfind(')');
    if (end == std::string::npos || end + 2 >= line.size())
        return true;
    const char state = line[end + 2];
    return state == 'Z' || state == 'X';
}

void Stop(pid_t pid) {
    if (pid <= 0 || waitpid(pid, nullptr, WNOHANG) != 0)
        return;
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

} // namespace

ProgramProcess::ProgramProcess(const Program& program, const std::vector<std::string>& args,
                               const std::string& busAddress,
                               std::optional<long long> fileSizeLimit) {
    std::vector<std::string> argv;
    // The limit is set in the started process only: prlimit sets it and becomes the program.
    if (fileSizeLimit)
        argv = {"/usr/bin/prlimit", "--fsize=" + std::to_string(*fileSizeLimit), "--"};
    argv.push_back(program.path);
    argv.insert(argv.end(), args.begin(), args.end());
    // The program has no accessibility bus to talk to here.
    std::vector<std::string> replaced = {"LSAN_OPTIONS=suppressions=" + program.lsanSuppressions,
                                         "NO_AT_BRIDGE=1"};
    if (!busAddress.empty())
        replaced.push_back("DBUS_SESSION_BUS_ADDRESS=" + busAddress);
    std::vector<std::string> env = Environment(replaced);
    std::vector<char*> argp = Pointers(argv);
    std::vector<char*> envp = Pointers(env);
    // A signal this process ignores would stay ignored in the program. The file-size signal, which
    // the tests of full files ignore here, starts at the system's default as under a user's
    // shell: the program must ignore it itself.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGXFSZ);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    if (posix_spawn(&m_pid, argp[0], nullptr, &attributes, argp.data(), envp.data()) != 0)
        m_pid = 0;
    posix_spawnattr_destroy(&attributes);
}

ProgramProcess::~ProgramProcess() {
    Stop(m_pid);
}

int ProgramProcess::waitForExit(int timeoutMs) {
    if (m_pid <= 0)
        return -1;
    int status = 0;
    const bool ended = WaitUntil([&] { return waitpid(m_pid, &status, WNOHANG) != 0; }, timeoutMs);
    if (!ended)
        Stop(m_pid);
    m_pid = 0;
    return ended && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool WaitUntilEnded(pid_t pid, int timeoutMs) {
    return pid > 0 && WaitUntil([pid] { return HasEnded(pid); }, timeoutMs);
}

} // namespace kvtest
