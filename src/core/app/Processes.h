#pragma once

#include <functional>
#include <string>
#include <vector>

// The running executable's path (from /proc/self/exe); empty if it cannot be read.
std::string GetExecutableFileName();
std::string GetPluginFileName();

// Starts the program at appPath with the document (if any) as its one
// argument, without waiting; failures are not reported.
void Execute(const std::string& appPath, const std::string& document);
// Starts args[0] (a path, or a name looked up in PATH) with the other entries as its
// arguments, never through a shell; waits for it when wait is set. The exit status (0 when not
// waited for), -1 when it could not be started or did not end normally.
int SpawnProgram(const std::vector<std::string>& args, bool wait);
// Starts the program as SpawnProgram does without waiting; once it has ended, ended gets its
// exit status (-1 when it did not end normally) on a thread of its own. False, and no call,
// when it could not be started.
bool SpawnWatched(const std::vector<std::string>& args, std::function<void(int status)> ended);
