#pragma once

#include <fcntl.h>
#include <string>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace kvtest {

// The pieces of a test in which a write fails for want of permission, as it does for a user
// saving into a folder that is not theirs.

// Acts on files with the permissions of an ordinary user (nobody) on this thread while it
// lives: root passes every permission check, and the tests may run as root. Another user
// keeps its own permissions.
class OrdinaryUser {
public:
    OrdinaryUser() : m_switched(::geteuid() == 0) {
        if (m_switched)
            ::setfsuid(65534);
    }
    ~OrdinaryUser() {
        if (m_switched)
            ::setfsuid(0);
    }
    OrdinaryUser(const OrdinaryUser&) = delete;
    OrdinaryUser& operator=(const OrdinaryUser&) = delete;

private:
    bool m_switched;
};

// A folder of mode 0555 while it lives.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(std::string path) : m_path(std::move(path)) {
        ::chmod(m_path.c_str(), 0555);
    }
    ~ReadOnlyFolder() { ::chmod(m_path.c_str(), 0755); }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

private:
    std::string m_path;
};

// Whether a new file can be made in the folder: one is made and removed.
inline bool TakesNewFiles(const std::string& folder) {
    const std::string probe = folder + "/probe";
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

} // namespace kvtest
