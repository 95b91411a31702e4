/*
 * Asks the system for its kernel version and free disk space.
 */
#include "core/app/SystemInfo.h"

#include <sys/statvfs.h>
#include <sys/utsname.h>

std::string GetOSDisplayString() {
    utsname info{};
    if (uname(&info) != 0)
        return "Linux";
    return std::string(info.sysname) + " " + info.release;
}

std::uint64_t GetFreeDiskSpace(const std::string& path) {
    struct statvfs st {};
    if (statvfs(path.c_str(), &st) != 0)
        return 0;
    // Blocks times block size, widened first: 1000 blocks of 4096 bytes give 4096000.
    return static_cast<std::uint64_t>(st.f_bavail) * st.f_frsize;
}
