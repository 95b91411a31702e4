#pragma once

#include <string>

// Folders that belong to one running process, such as each program's own temporary folder, so
// that programs running at once never clear each other's files.

// The name of the folder of the process with that id: "<id>-<start time>", the start time being
// the kernel's (field 22 of /proc/<id>/stat, in clock ticks since the system started), so that a
// later process given the same id is told apart. Empty when the process does not exist.
std::string ProcessFolderName(int pid);

// Removes, directly in the folder, every folder whose name has the form of ProcessFolderName
// and whose process has ended (or whose id now belongs to a later process), with all it holds.
// Other entries stay. Links are never followed. Failures are logged.
void RemoveEndedProcessFolders(const std::string& folder);

// Removes the folder with all it holds, without following links (a link is removed, not what it
// points to). Failures are logged.
void RemoveFolderTree(const std::string& path);
