#include "core/app/Settings.h"

#include "core/app/VDebug.h"
#include "core/files/Files.h"
#include "core/files/UserFolders.h"

#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace {

// Creates an empty file readable by the user alone when nothing is at the path, so that the
// whole-file write, which keeps an existing file's permissions, leaves it private: the settings
// may hold a mail password. True when this call created it.
bool CreatePrivateFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

// True when the file exists and holds at least one byte.
bool HasContent(const std::string& path) {
    std::error_code ec;
    return std::filesystem::file_size(path, ec) > 0 && !ec;
}

} // namespace

Settings::Settings(const std::string& company, const std::string& name) {
    const std::string folder =
        CreatePath(UserDataPath() + "/" + ValidFilename(company) + "/" + ValidFilename(name));
    m_path = folder + "/config.txt";
}

bool Settings::load() {
    if (m_json.readFile(m_path))
        return true;
    if (!HasContent(m_path))
        return false;
    const std::string bad = brokenPath();
    if (std::rename(m_path.c_str(), bad.c_str()) == 0) {
        VDebug() << "Settings file " << m_path
                 << " cannot be parsed; starting with defaults, the file is kept as " << bad;
    } else {
        m_keepFile = true;
        VDebug() << "Settings file " << m_path
                 << " cannot be parsed nor moved aside; starting with defaults, and the "
                    "settings of this run will not be saved";
    }
    return false;
}

bool Settings::save() {
    if (m_keepFile)
        return false;
    const bool created = CreatePrivateFile(m_path);
    const bool written = m_json.writeFile(m_path);
    if (!written && created)
        std::remove(m_path.c_str());
    return written;
}

void Settings::clear() {
    std::remove(m_path.c_str());
    m_keepFile = false;
    load();
}

qv::vector<std::string> Settings::readStrings(const std::string& section, const std::string& key,
                                              char separator) const {
    return vx<char>::split(readString(section, key, ""), separator);
}

void Settings::writeStrings(const std::string& section, const std::string& key,
                            const qv::vector<std::string>& list, const std::string& separator) {
    writeString(section, key, vx<char>::join(list, separator));
}
