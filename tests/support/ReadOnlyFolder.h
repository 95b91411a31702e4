#pragma once

#include <fcntl.h>
#include <optional>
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

// A write that must fail, and the system's reason the user is to be told. A write into the
// locked folder (LockableFolder) runs while a RefusedWrite lives.
struct FailingWrite {
    std::string path;
    bool intoLockedFolder;
    std::string reason;
};

// Makes the folder "locked" inside parent, which an ordinary user is let through (mode 0755);
// its path, empty when it cannot be made.
inline std::string LockableFolder(const std::string& parent) {
    const std::string locked = parent + "/locked";
    if (::chmod(parent.c_str(), 0755) != 0 || ::mkdir(locked.c_str(), 0755) != 0)
        return {};
    return locked;
}

// While it lives, for a write into the locked folder: the folder has mode 0555 and this thread
// acts as an ordinary user, so the folder refuses a new file as one that is not the user's
// does. Nothing for another write.
class RefusedWrite {
public:
    RefusedWrite(const FailingWrite& write, const std::string& locked) {
        if (!write.intoLockedFolder)
            return;
        m_readOnly.emplace(locked);
        m_user.emplace();
        m_unrefused = TakesNewFiles(locked);
    }
    // This user creates files in a folder of mode 0555 too: the case shows nothing.
    bool unrefused() const { return m_unrefused; }

private:
    std::optional<ReadOnlyFolder> m_readOnly;
    std::optional<OrdinaryUser> m_user;
    bool m_unrefused = false;
};

} // namespace kvtest
