/*
 * Derives the user's folders from environment variables, read anew on each call; an unset variable
 * counts as an empty one, since a std::string cannot be built from null.
 */
#include "core/files/UserFolders.h"

#include <cstdlib>

namespace {

std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

} // namespace

std::string UserHomePath() {
    return Env("HOME");
}

std::string UserDataPath() {
    const std::string xdg = Env("XDG_CONFIG_HOME");
    // The XDG rules ignore a relative value.
    if (!xdg.empty() && xdg.front() == '/')
        return xdg;
    return UserHomePath() + "/.config";
}

std::string DesktopPath() {
    return UserHomePath() + "/Desktop";
}
