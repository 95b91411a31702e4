#include "core/files/QvFile.h"

#include "core/app/VDebug.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace {

std::string TooLarge(uint64_t size, uint64_t maxSize) {
    return "The file is too large (" + std::to_string(size) + " bytes, at most " +
           std::to_string(maxSize) + ")";
}

// The open(2) flags of an fopen mode ("r", "wb", "a+", "r+b", with "x" for exclusive); -1 for a
// mode fopen would refuse. Every descriptor is close-on-exec, so that a program started
// meanwhile does not hold the file, and opens without waiting: a named pipe opened for reading
// would otherwise wait until some program opened it for writing.
int OpenFlags(std::string_view mode) {
    if (mode.empty())
        return -1;
    const bool update = mode.find('+') != std::string_view::npos;
    int flags = update ? O_RDWR : O_WRONLY;
    switch (mode.front()) {
    case 'r':
        flags = update ? O_RDWR : O_RDONLY;
        break;
    case 'w':
        flags |= O_CREAT | O_TRUNC;
        break;
    case 'a':
        flags |= O_CREAT | O_APPEND;
        break;
    default:
        return -1;
    }
    if (mode.find('x') != std::string_view::npos)
        flags |= O_EXCL;
    return flags | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
}

// How long the system lets a lease's holder answer its break before it ends the lease itself
// (/proc/sys/fs/lease-break-time, 45 s by default).
std::chrono::seconds LeaseBreakTime() {
    std::chrono::seconds time{45};
    const int fd = ::open("/proc/sys/fs/lease-break-time", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return time;
    char text[16] = {};
    if (const ssize_t got = ::read(fd, text, sizeof text - 1); got > 0)
        time = std::chrono::seconds(std::max(0, std::atoi(text)));
    ::close(fd);
    return time;
}

// A lease another program holds on a regular file (a file server's oplock or delegation) makes
// an open that does not wait fail at once, where the plain open would wait in the kernel until
// the holder gave it up or the lease-break time had passed, with no way to leave that wait: a
// load that a close stops would hold the close as long. So the open is tried again, still
// without waiting, every few milliseconds: the first try started the lease's break, the later
// ones start nothing and succeed once the lease is gone. A set giveUp ends the tries (errno
// ECANCELED); so does the end of the lease-break time (and a second), after which the system has
// ended any lease, so that a file system that answers EAGAIN for another reason is not tried for
// ever. A named pipe put at the name meanwhile is never waited on.
constexpr std::chrono::milliseconds kLeaseRetry{10};

int OpenOnceTheLeaseEnds(const std::string& name, int flags, const std::atomic<bool>* giveUp) {
    const auto last = std::chrono::steady_clock::now() + LeaseBreakTime() + std::chrono::seconds(1);
    int fd = -1;
    while (std::chrono::steady_clock::now() < last) {
        if (giveUp != nullptr && giveUp->load()) {
            errno = ECANCELED;
            return -1;
        }
        std::this_thread::sleep_for(kLeaseRetry);
        fd = ::open(name.c_str(), flags, 0666);
        if (fd >= 0 || (errno != EAGAIN && errno != EWOULDBLOCK))
            return fd;
    }
    return fd;
}

// The size the system records for an open file; 0 when it cannot tell.
uint64_t FileSize(std::FILE* file) {
    struct stat st {};
    return ::fstat(::fileno(file), &st) == 0 && st.st_size > 0 ? uint64_t(st.st_size) : 0;
}

} // namespace

namespace qv {

file::file(file&& other) noexcept
    : m_file(std::exchange(other.m_file, nullptr)), m_name(std::move(other.m_name)) {}

file& file::operator=(file&& other) noexcept {
    if (this != &other) {
        close();
        m_file = std::exchange(other.m_file, nullptr);
        m_name = std::move(other.m_name);
    }
    return *this;
}

bool file::open(const std::string& name, const char* mode, const std::atomic<bool>* giveUp) {
    close();
    const int flags = OpenFlags(mode != nullptr ? mode : "");
    if (flags < 0) {
        errno = EINVAL;
        return false;
    }
    int fd = ::open(name.c_str(), flags, 0666);
    if (fd < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
        fd = OpenOnceTheLeaseEnds(name, flags, giveUp);
    if (fd < 0)
        return false;
    // A regular file reads and writes as usual; anything else stays without waits, and fits
    // refuses it before any read.
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode))
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    m_file = ::fdopen(fd, mode);
    if (m_file == nullptr) {
        const int error = errno;
        ::close(fd);
        errno = error;
        return false;
    }
    m_name = name;
    return true;
}

void file::adopt(std::FILE* handle, const std::string& name) {
    close();
    m_file = handle;
    m_name = handle != nullptr ? name : std::string();
}

void file::close() {
    if (m_file != nullptr)
        std::fclose(m_file);
    m_file = nullptr;
    m_name.clear();
}

std::FILE* file::release() {
    std::FILE* handle = m_file;
    m_file = nullptr;
    m_name.clear();
    return handle;
}

bool file::refuse(std::string reason) {
    m_error = std::move(reason);
    VDebug() << "Not read: " << m_name << ": " << m_error;
    return false;
}

bool file::fits(uint64_t maxSize) {
    m_error.clear();
    if (m_file == nullptr) {
        m_error = "The file is not open";
        return false;
    }
    // A folder opens for reading here and reports a size that is no length of anything.
    struct stat st {};
    if (::fstat(::fileno(m_file), &st) != 0)
        return refuse("Its kind cannot be learned");
    if (S_ISDIR(st.st_mode))
        return refuse("It is a folder, not a file");
    if (!S_ISREG(st.st_mode))
        return refuse("It is not a regular file");
    if (uint64_t(st.st_size) > maxSize)
        return refuse(TooLarge(uint64_t(st.st_size), maxSize));
    return true;
}

std::optional<std::string> file::read_all(uint64_t maxSize) {
    if (!fits(maxSize))
        return std::nullopt;
    if (std::fseek(m_file, 0, SEEK_SET) != 0) {
        refuse("It cannot be read from its start");
        return std::nullopt;
    }
    // The size only reserves room: the reads go to the end, so a file that changed meanwhile or
    // reports 0 bytes (a /proc file) is read as it is, within the bound.
    std::string text;
    text.reserve(static_cast<size_t>(std::min<uint64_t>(FileSize(m_file), maxSize)));
    char chunk[16384];
    size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, m_file)) > 0) {
        if (text.size() + got > maxSize) {
            refuse(TooLarge(text.size() + got, maxSize));
            return std::nullopt;
        }
        text.append(chunk, got);
    }
    if (std::ferror(m_file) != 0) {
        refuse("A read failed");
        return std::nullopt;
    }
    return text;
}

std::optional<std::string> read_file(const std::string& path, uint64_t maxSize,
                                     std::string* error) {
    file in(path, "rb");
    std::optional<std::string> text = in.is_open() ? in.read_all(maxSize) : std::nullopt;
    if (error != nullptr)
        *error = in.error();
    return text;
}

} // namespace qv
