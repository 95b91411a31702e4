#pragma once

#include <optional>
#include <string>
#include <vector>

// Running programs, seen through /proc and the session bus.

// Gives the calling process the name that IsProcessRunning finds it by (at most 15 bytes are
// kept: the kernel's limit for a process name).
void SetProcessDisplayName(const std::string& name);
// True when a running process's name equals name exactly (letter case and spaces count); a name
// longer than the kernel keeps is compared by the part that is kept.
bool IsProcessRunning(const std::string& name);
// Whether a unique application of that id runs in this desktop session: its id has an owner on
// the session bus. None without an Application or where no session bus can be reached.
std::optional<bool> IsApplicationRunning(const std::string& applicationId);
// Starts the executable at path with the arguments (never through a shell), waits until it
// ends and returns 0; -1 when it could not be started or did not end normally.
int RunProcess(const std::string& path, const std::vector<std::string>& args);
