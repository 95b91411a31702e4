#include "support/SessionBus.h"

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace kvtest {
namespace {

constexpr const char* kAddressVariable = "DBUS_SESSION_BUS_ADDRESS";

} // namespace

SessionBus::SessionBus() {
    int fds[2];
    if (pipe(fds) != 0)
        return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The read end first: it may itself be descriptor 3.
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
    // The daemon holds none of the test's output: a test that dies without ending it (a
    // sanitizer's abort) must still close its output, or whoever reads it waits on the daemon.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> argv = {"/usr/bin/dbus-daemon", "--session", "--nofork",
                                     "--print-address=3"};
    std::vector<char*> argp;
    for (std::string& arg : argv)
        argp.push_back(arg.data());
    argp.push_back(nullptr);
    if (posix_spawn(&m_pid, argp[0], &actions, nullptr, argp.data(), environ) != 0)
        m_pid = 0;
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    // The daemon prints its address as one line once it listens.
    char c = 0;
    while (m_pid > 0 && read(fds[0], &c, 1) == 1 && c != '\n')
        m_address += c;
    close(fds[0]);
}

SessionBus::~SessionBus() {
    if (m_pid > 0) {
        kill(m_pid, SIGTERM);
        waitpid(m_pid, nullptr, 0);
    }
}

SessionBusAddress::SessionBusAddress(const std::string& address) {
    if (const char* previous = std::getenv(kAddressVariable))
        m_previous = previous;
    setenv(kAddressVariable, address.c_str(), 1);
}

SessionBusAddress::~SessionBusAddress() {
    if (m_previous)
        setenv(kAddressVariable, m_previous->c_str(), 1);
    else
        unsetenv(kAddressVariable);
}

} // namespace kvtest
