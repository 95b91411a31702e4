#include "core/files/AtomicWrite.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

// The file that is finally replaced: the target of a link, so that a linked settings file
// stays a link.
std::string ResolveTarget(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
        return path;
    char resolved[PATH_MAX];
    if (::realpath(path.c_str(), resolved) == nullptr)
        return path;
    return resolved;
}

std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// A temporary file beside the target, created exclusively: O_EXCL never opens a file or link
// that someone else placed under the name, and the random part keeps names unpredictable. The
// name is short whatever the target's, so that a target whose name nears the folder's limit
// (255 bytes) can be saved too.
int CreateSibling(const std::string& target, std::string& tempPath) {
    static std::atomic<unsigned> counter{0};
    std::random_device entropy;
    const size_t slash = target.rfind('/');
    const std::string folderPart = slash == std::string::npos ? "" : target.substr(0, slash + 1);
    for (int attempt = 0; attempt < 100; ++attempt) {
        char name[48];
        std::snprintf(name, sizeof name, ".kvsave-%x-%08x%08x.part", counter.fetch_add(1),
                      entropy(), entropy());
        tempPath = folderPart + name;
        const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// Pushes the buffered bytes out, keeps the old file's permissions and flushes to disk; closes
// the file in every case. 0, or the system's error of the first step that failed: a full disk
// often shows only here, when the buffered bytes or the file system's own reach it.
int FlushAndClose(std::FILE* file, const std::string& target) {
    const int fd = ::fileno(file);
    errno = 0;
    int error = 0;
    if (std::fflush(file) != 0 || std::ferror(file) != 0)
        error = errno != 0 ? errno : EIO;
    struct stat old {};
    if (error == 0 && ::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode) &&
        ::fchmod(fd, old.st_mode & 07777) != 0)
        error = errno;
    if (error == 0 && ::fsync(fd) != 0)
        error = errno;
    if (std::fclose(file) != 0 && error == 0)
        error = errno;
    return error;
}

// Makes the rename itself durable; a folder that cannot be synced changes nothing.
void SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

bool AtomicFile::open(const std::string& path) {
    discard();
    m_error.clear();
    if (path.empty() || path.back() == '/') {
        m_error = std::strerror(EINVAL);
        return false;
    }
    m_target = ResolveTarget(path);
    const int fd = CreateSibling(m_target, m_tempPath);
    if (fd < 0) {
        m_error = std::strerror(errno);
        return false;
    }
    m_file = ::fdopen(fd, "wb");
    if (m_file == nullptr) {
        m_error = std::strerror(errno);
        ::close(fd);
        ::unlink(m_tempPath.c_str());
        return false;
    }
    return true;
}

bool AtomicFile::commit() {
    if (m_file == nullptr)
        return false;
    std::FILE* file = std::exchange(m_file, nullptr);
    int error = FlushAndClose(file, m_target);
    if (error == 0 && ::rename(m_tempPath.c_str(), m_target.c_str()) != 0)
        error = errno;
    if (error != 0) {
        m_error = std::strerror(error);
        ::unlink(m_tempPath.c_str());
        return false;
    }
    m_error.clear();
    SyncFolder(FolderOf(m_target));
    return true;
}

void AtomicFile::discard() {
    if (m_file == nullptr)
        return;
    std::fclose(std::exchange(m_file, nullptr));
    ::unlink(m_tempPath.c_str());
}

bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string* reason) {
    AtomicFile out;
    bool written = out.open(path);
    std::string error = out.error();
    if (written && !bytes.empty()) {
        errno = 0;
        if (std::fwrite(bytes.data(), 1, bytes.size(), out.file()) != bytes.size()) {
            error = std::strerror(errno != 0 ? errno : EIO);
            written = false;
        }
    }
    if (written && !out.commit()) {
        error = out.error();
        written = false;
    }
    if (!written && reason != nullptr)
        *reason = error;
    return written;
}
