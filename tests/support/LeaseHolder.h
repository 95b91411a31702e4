#pragma once

#include <csignal>
#include <fcntl.h>
#include <string>
#include <sys/types.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

// A program that holds a write lease on a file, as a file server does that lets a client cache
// it (a Samba oplock, an NFS delegation): any other open of the file starts the lease's break,
// and an open that waits goes on only once the holder has given the lease up. The holder is a
// child process (the kernel tells a lease's holder by a signal to its process). Told of the
// break, it writes the file's final text, as a client writes back what it cached, and gives the
// lease up; so a reader that waited sees the text, one that did not wait sees an empty file.
class LeaseHolder {
public:
    // The longest the holder waits to be told of the break before it gives up unasked: it only
    // bounds a test whose reader never opened the file, and decides nothing.
    static constexpr time_t kLongestWait = 120;

    // Makes the file, empty, and starts the holder; holds() tells whether it got the lease.
    LeaseHolder(const std::string& path, const std::string& text) {
        const int made = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        int ready[2];
        if (made < 0 || ::close(made) != 0 || ::pipe2(ready, O_CLOEXEC) != 0)
            return;
        m_child = ::fork();
        if (m_child == 0)
            hold(path, text, ready[1]);
        ::close(ready[1]);
        char answer = 0;
        m_holds = m_child > 0 && ::read(ready[0], &answer, 1) == 1 && answer == 'h';
        ::close(ready[0]);
    }
    ~LeaseHolder() {
        if (m_child > 0 && !m_ended) {
            ::kill(m_child, SIGKILL);
            ::waitpid(m_child, nullptr, 0);
        }
    }
    LeaseHolder(const LeaseHolder&) = delete;
    LeaseHolder& operator=(const LeaseHolder&) = delete;

    bool holds() const { return m_holds; }

    // Waits for the holder to end: true when it was told of the break, wrote the text and gave
    // the lease up.
    bool gaveUp() {
        int status = 0;
        if (m_child <= 0 || m_ended || ::waitpid(m_child, &status, 0) != m_child)
            return false;
        m_ended = true;
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

private:
    // The child: only calls that are safe after a fork.
    [[noreturn]] static void hold(const std::string& path, const std::string& text, int ready) {
        sigset_t told;
        sigemptyset(&told);
        sigaddset(&told, SIGIO);
        ::sigprocmask(SIG_BLOCK, &told, nullptr);
        const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
        const bool leased = fd >= 0 && ::fcntl(fd, F_SETLEASE, F_WRLCK) == 0;
        const char answer = leased ? 'h' : 'n';
        if (::write(ready, &answer, 1) != 1 || !leased)
            ::_exit(2);
        ::close(ready);
        const struct timespec longest = {kLongestWait, 0};
        const bool broken = ::sigtimedwait(&told, nullptr, &longest) == SIGIO;
        const bool written = ::pwrite(fd, text.data(), text.size(), 0) == ssize_t(text.size());
        const bool released = ::fcntl(fd, F_SETLEASE, F_UNLCK) == 0;
        ::_exit(broken && written && released ? 0 : 1);
    }

    pid_t m_child = -1;
    bool m_holds = false;
    bool m_ended = false;
};
