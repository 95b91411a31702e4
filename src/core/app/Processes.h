#pragma once

#include <string>

// The running executable's path (from /proc/self/exe); empty if it cannot be read.
std::string GetExecutableFileName();
std::string GetPluginFileName();

// Opens a file, folder or web address with its default application through
// xdg-open, started with an argument vector (never a shell); waits for it and
// ignores its result. Failures show only the system's own reaction.
void ShellOpen(const std::string& path);
// Starts the program at appPath with the document (if any) as its one
// argument, without waiting; failures are not reported.
void Execute(const std::string& appPath, const std::string& document);
