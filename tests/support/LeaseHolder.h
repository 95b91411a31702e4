#pragma once

#include "support/Watchdog.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <poll.h>
#include <string>
#include <sys/socket.h>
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
//
// A holder made to give up only when asked keeps the lease after the break until letGo(), or
// for good when the test never asks (a client that does not answer): the lease then ends with
// the holder, when this object ends or a watchdog ends it (returnsWhileHeld).
class LeaseHolder {
public:
    enum class GivesUp { WhenTold, WhenAsked };

    // The longest the holder waits to be told of the break before it gives up unasked: it only
    // bounds a test whose reader never opened the file, and decides nothing.
    static constexpr time_t kLongestWait = 120;
    // How long a call runs under returnsWhileHeld before the watchdog ends the lease. The holder
    // cannot tell a call that waits for the lease from one still on its way to the file, so a call
    // that runs this long is taken for one that waits: a bound far above what a close or a quit
    // takes on loaded cores, and below the system's lease-break time (45 s), after which a call
    // that does wait would go on by itself.
    static constexpr std::chrono::seconds kLimit{30};

    // Makes the file, empty, and starts the holder; holds() tells whether it got the lease.
    LeaseHolder(const std::string& path, const std::string& text,
                GivesUp givesUp = GivesUp::WhenTold) {
        const int made = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        int ready[2];
        int go[2];
        if (made < 0 || ::close(made) != 0 || ::pipe2(ready, O_CLOEXEC) != 0)
            return;
        // A socket, so that a word to a holder that has ended raises no SIGPIPE.
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, go) != 0) {
            ::close(ready[0]);
            ::close(ready[1]);
            return;
        }
        m_child = ::fork();
        if (m_child == 0) {
            ::close(ready[0]);
            ::close(go[1]);
            hold(path, text, givesUp == GivesUp::WhenAsked, ready[1], go[0]);
        }
        ::close(ready[1]);
        ::close(go[0]);
        m_told = ready[0];
        m_go = go[1];
        char answer = 0;
        m_holds = m_child > 0 && ::read(m_told, &answer, 1) == 1 && answer == 'h';
    }
    ~LeaseHolder() {
        end();
        for (int fd : {m_told, m_go})
            if (fd >= 0)
                ::close(fd);
    }
    LeaseHolder(const LeaseHolder&) = delete;
    LeaseHolder& operator=(const LeaseHolder&) = delete;

    bool holds() const { return m_holds; }

    // Waits until the holder has been told of the break, that is until some program tries to
    // open the file: true then; false when nobody has within the time given.
    bool told(std::chrono::milliseconds within) {
        if (m_toldSeen)
            return true;
        pollfd fd{m_told, POLLIN, 0};
        char answer = 0;
        m_toldSeen = ::poll(&fd, 1, int(within.count())) == 1 && ::read(m_told, &answer, 1) == 1 &&
                     answer == 'b';
        return m_toldSeen;
    }

    // A holder that gives up when asked writes the text and gives the lease up now.
    void letGo() {
        if (m_go < 0)
            return;
        // A holder that has ended already took its lease with it.
        const char go = 'g';
        [[maybe_unused]] const ssize_t sent = ::send(m_go, &go, 1, MSG_NOSIGNAL);
    }

    // Waits for the holder to end: true when it was told of the break, wrote the text and gave
    // the lease up.
    bool gaveUp() {
        int status = 0;
        if (m_child <= 0 || m_ended || ::waitpid(m_child, &status, 0) != m_child)
            return false;
        m_ended = true;
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

    // Runs the call on this thread. False when the call waited for the lease: once it has run
    // for kLimit, a watchdog ends the holder, and with it the lease, so that the call goes on
    // and the test ends either way. True when the call returned while the lease was held.
    bool returnsWhileHeld(const std::function<void()>& call) {
        return kvtest::ReturnsUnrescued(call, kLimit, [this] {
            const bool held = !m_ended;
            end();
            return held;
        });
    }

private:
    // The child: only calls that are safe after a fork.
    [[noreturn]] static void hold(const std::string& path, const std::string& text, bool whenAsked,
                                  int ready, int go) {
        sigset_t told;
        sigemptyset(&told);
        sigaddset(&told, SIGIO);
        ::sigprocmask(SIG_BLOCK, &told, nullptr);
        const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
        const bool leased = fd >= 0 && ::fcntl(fd, F_SETLEASE, F_WRLCK) == 0;
        const char answer = leased ? 'h' : 'n';
        if (::write(ready, &answer, 1) != 1 || !leased)
            ::_exit(2);
        const struct timespec longest = {kLongestWait, 0};
        const bool broken = ::sigtimedwait(&told, nullptr, &longest) == SIGIO;
        const char breaking = broken ? 'b' : 'n';
        if (::write(ready, &breaking, 1) != 1)
            ::_exit(3);
        ::close(ready);
        // A test process that ends without asking closes its end: the holder then gives up, as
        // nobody is left to ask.
        char asked = 0;
        if (whenAsked && ::read(go, &asked, 1) < 0)
            ::_exit(4);
        const bool written = ::pwrite(fd, text.data(), text.size(), 0) == ssize_t(text.size());
        const bool released = ::fcntl(fd, F_SETLEASE, F_UNLCK) == 0;
        ::_exit(broken && written && released ? 0 : 1);
    }

    // Ends the holder, and with it its lease, unless it has ended already.
    void end() {
        if (m_child > 0 && !m_ended) {
            ::kill(m_child, SIGKILL);
            ::waitpid(m_child, nullptr, 0);
            m_ended = true;
        }
    }

    pid_t m_child = -1;
    int m_told = -1;
    int m_go = -1;
    bool m_holds = false;
    bool m_toldSeen = false;
    bool m_ended = false;
};
