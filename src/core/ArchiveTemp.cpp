// Archive: temporary files owned by the archive.
#include "core/Archive.h"

#include "core/Format.h"

#include <atomic>
#include <cerrno>
#include <exception>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace {

// Stand-in until the shared temporary-path helper is available: the next name from one
// process-wide counter, in the system's temporary folder.
std::string NextTempPath(const std::string& pattern) {
    static std::atomic<int> counter{0};
    std::string name = pattern;
    const std::string number = std::to_string(counter++);
    for (size_t at = name.find('@'); at != std::string::npos; at = name.find('@', at))
        name.replace(at, 1, number);
    return (std::filesystem::temp_directory_path() / name).string();
}

// Creates the file exclusively and without following a link, so that nothing placed at the
// name beforehand is written through. A name already taken moves on to the next number.
std::FILE* CreateExclusive(const std::string& pattern, std::string& path) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        path = NextTempPath(pattern);
        const int fd =
            ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0) {
            if (std::FILE* file = ::fdopen(fd, "wb"))
                return file;
            ::close(fd);
            ::unlink(path.c_str());
            return nullptr;
        }
        if (errno != EEXIST)
            return nullptr;
    }
    return nullptr;
}

} // namespace

std::string Archive::writeTempFile(const std::string& prefix) {
    deleteTemp();
    closeFile();
    m_mode = Mode::Closed;
    m_pos = 0;
    m_failed = false;
    std::string path;
    try {
        m_file = CreateExclusive(qv::sprintf("%s_@.tmp", prefix), path);
    } catch (const std::exception&) {
        m_file = nullptr; // the temporary folder cannot be read or made
    }
    if (!m_file)
        return {};
    m_tempName = path;
    m_fileName = path;
    m_mode = Mode::WriteFile;
    return path;
}

bool Archive::readTempFile() {
    if (!isTemp()) {
        close();
        return false;
    }
    return open(m_tempName, true);
}

void Archive::deleteTemp() {
    if (!isTemp())
        return;
    close();
    removeTempFile(m_tempName);
    m_tempName.clear();
}
