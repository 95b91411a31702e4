#pragma once

#include <string>
#include <string_view>

// Folder helpers private to the application core until the shared file
// helpers are available; not for use elsewhere.
namespace qv::app_detail {

// The name with every character that cannot stand in one file name ("/" and
// NUL) replaced by "_".
std::string FileSafeName(std::string_view name);
// Creates the folder with its missing parents; false on failure.
bool MakeFolder(const std::string& path);

} // namespace qv::app_detail

namespace qv::app_detail {

// The user's private temporary folder (mode 0700, owned by the user, not a
// link): below $XDG_RUNTIME_DIR, else "kv-<uid>" in the system's temporary
// folder. Empty when no such folder can be made safely.
std::string PrivateTempFolder();

} // namespace qv::app_detail
