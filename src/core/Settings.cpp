/*
 * Keeps a program's settings as JSON in config.txt and protects a file that cannot be parsed: load
 * renames it, or blocks save when that fails, so that defaults never overwrite the user's text.
 */
#include "core/Settings.h"

#include "core/AppPaths.h"
#include "core/Startup.h"
#include "core/VDebug.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace {

// True when the file exists and holds at least one byte.
bool HasContent(const std::string& path) {
    std::error_code ec;
    // On an error file_size returns the largest value, which passes the first test, so ec decides.
    // It must be read after the call that sets it.
    return std::filesystem::file_size(path, ec) > 0 && !ec;
}

} // namespace

Settings::Settings(const std::string& company, const std::string& name) {
    const std::string folder =
        UserDataPath() + "/" + company + "/" + qv::app_detail::FileSafeName(name);
    qv::app_detail::MakeFolder(folder);
    m_path = folder + "/config.txt";
}

bool Settings::load() {
    if (m_json.readFile(m_path))
        return true;
    // A missing or empty file holds nothing worth keeping, so no copy is set aside.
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
    return m_json.writeFile(m_path);
}

void Settings::clear() {
    std::remove(m_path.c_str());
    // Lifted before load, which sets it again if an unreadable file is still there and cannot be
    // moved.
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
