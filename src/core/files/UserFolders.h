#pragma once

#include <string>

// "HOME"; empty when unset.
std::string UserHomePath();
// The user's configuration folder: $XDG_CONFIG_HOME, else "~/.config".
std::string UserDataPath();
std::string DesktopPath();
