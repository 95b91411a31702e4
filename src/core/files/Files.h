#pragma once

#include "core/files/QvFile.h"
#include "core/text/StringUtils.h"

#include <boost/filesystem/exception.hpp>
#include <boost/filesystem/path.hpp>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// File-system helpers. Paths are UTF-8 texts with "/" as separator; every path built or returned
// here has its backslashes turned into "/". Probes never raise (false or 0 on any error). The
// operations that make paths absolute, copy, move or list folders let Boost.Filesystem's error
// pass when a system call fails for a reason other than absence.

namespace qv {

// Writes the text up to its first NUL as the whole file, through WriteFileAtomically: false
// when it could not be written, and the old file then stays whole.
bool string_to_file(std::string_view text, const std::string& path);
// The whole file; empty when it cannot be opened or read whole within maxSize bytes (the bound
// of its kind, see FileLimits.h).
std::string file_to_string(const std::string& path, uint64_t maxSize = FileLimit::Whole);
// The file's text split at every line feed (empty lines and a last empty entry after a final
// line feed stay); an empty or unreadable file gives no lines.
qv::vector<std::string> file_to_strings(const std::string& path);

} // namespace qv

// The private temporary folder of this user: $XDG_RUNTIME_DIR when it is a folder owned by the
// user that no one else may enter, else the folder "kv-<uid>" (mode 0700) in the system's
// temporary folder, or a fresh "kv-<uid>-XXXXXX" there when that name is taken by someone else.
// Chosen once per run; throws boost::filesystem::filesystem_error when none can be made.
std::string TempFolder();
// The choice that TempFolder makes, for the given runtime folder (may be null) and system
// temporary folder, without caching.
std::string MakePrivateTempFolder(const char* runtimeFolder, const std::string& systemTemp);

// The application core's temporary folder, set by the application core while it exists.
using AppTempFolderHook = std::string (*)();
// Installs the hook (null removes it); AppTempFolder and GetTempFilePath call it when set.
void SetAppTempFolderHook(AppTempFolderHook hook);
// The application core's temporary folder when a hook is set, else TempFolder.
std::string AppTempFolder();
// Every "@" of the pattern replaced by the next value of a process-wide counter (0 first), in
// AppTempFolder. The file is not created.
std::string GetTempFilePath(std::string_view pattern);
// Creates a new file from GetTempFilePath(pattern) exclusively (mode 0600, never through an
// existing name or link), opens it for writing and reading into out and returns its path; empty
// (and out closed) when no file could be created.
std::string CreateTempFile(std::string_view pattern, qv::file& out);
// As CreateTempFile, in the folder given instead of AppTempFolder.
std::string CreateTempFileIn(const std::string& folder, std::string_view pattern, qv::file& out);

// Creates the folder with its parents when nothing exists at the path (creation errors are
// ignored); returns the path.
std::string CreatePath(const std::string& path);
// CreatePath when nothing exists there, else the first free "path (2)", "path (3)" ... created.
std::string CreateUniquePath(const std::string& path);

// Turns every backslash of the path into "/".
void FixPath(std::string& path);
// The path with FixPath applied.
std::string FixedPath(std::string path);
// ":" becomes a space, '"' an apostrophe, \ / * ? < > | are removed, trailing white space cut.
std::string ValidFilename(std::string_view name);
std::string GetFileName(const std::string& path);
std::string GetCompactPath(const std::string& path);
std::string GetFileTitle(const std::string& path);
std::string GetNiceFileTitle(const std::string& path);
// The last extension without its dot; empty when there is none.
std::string GetFileExtension(const std::string& path);
// True when the extension equals one of the list ignoring ASCII case; false for an empty list.
bool MatchesExtensions(const std::string& path, const qv::vector<std::string>& extensions);
std::string GetAbsolutePath(const std::string& path);
// The path must exist.
std::string GetCanonicalPath(const std::string& path);
std::string GetParentPath(const std::string& path);
std::string GetParentPathRel(const std::string& path);
std::string GetRootPath(const std::string& path);
std::string GetCurrentPath();
// Makes the folder, or the folder of a file, current; nothing when nothing exists at the path.
void SetCurrentPath(const std::string& path);

bool FileExists(const std::string& path);
bool PathIsFolder(const std::string& path);
bool PathIsFile(const std::string& path);
uint64_t GetFileSize(const std::string& path);
bool PathCompare(const std::string& a, const std::string& b);
// FileExists on a detached thread; the caller waits at most waitMs. True only for a yes in time.
bool AsyncFileExists(const std::string& path, int waitMs);
// The same probe: 1 exists, 0 does not, 2 no answer within waitMs (the thread lives on and its
// answer is dropped).
int AsyncFileExistsEx(const std::string& path, int waitMs);
namespace detail {
// Runs the probe on a detached thread that owns it; 1 or 0 for its answer in time, else 2.
int TimedProbe(std::function<bool()> probe, int waitMs);
} // namespace detail

// Removes a file or an empty folder when something exists at the path; failures are ignored.
void DeleteFile(const std::string& path);
// Copies a regular file (into the source's folder for a bare name, into a folder under the
// source's name). False when the source is not a regular file or the destination exists and
// overwrite is not set. The copy is written atomically, so an existing file is replaced whole
// or not at all; a failed copy throws filesystem_error.
bool CopyFile(const std::string& source, const std::string& destination, bool overwrite);
// Moves a regular file (a bare name stays in the source's folder) and returns the destination's
// absolute path; empty when the source is not a regular file or the destination exists.
std::string MoveFile(const std::string& source, const std::string& destination);
// Copies a folder tree into an absolute destination (created), files over existing ones (copy
// failures ignored). Nothing for a relative destination.
void CopyFolder(const std::string& source, const std::string& destination);

// The files with one of the extensions in the folder (or the folder of a file), in the order
// the system lists them; recursive descends into sub-folders (not into links to folders).
qv::vector<std::string> EnumFiles(const std::string& path,
                                  const qv::vector<std::string>& extensions, bool recursive);
qv::vector<std::string> path_enum_files(const boost::filesystem::path& folder,
                                        const qv::vector<std::string>& extensions, bool recursive);
// One level: every sub-folder and every file with one of the extensions; nothing for a folder
// that cannot be read, and no entry whose type cannot be told (a link loop).
qv::vector<std::string> EnumFoldersAndFiles(const std::string& path,
                                            const qv::vector<std::string>& extensions);
// Each folder replaced by its files (recursive); other paths kept.
qv::vector<std::string> ExpandDir(const qv::vector<std::string>& paths,
                                  const qv::vector<std::string>& extensions);

// "Title (*.a;*.b)".
std::string BuildFilter(std::string_view title, const qv::vector<std::string>& extensions);
// The patterns of the last parenthesised list that ends a line of the filter, split at ";";
// without keepPatterns a leading "*." is dropped. Empty when there is no such list.
qv::vector<std::string> ParseFilter(std::string_view filter, bool keepPatterns);
// True when the file name (a name, not a path) matches one of the filter's patterns: "*" any
// run of bytes, "?" any one byte, every other byte itself, ASCII letters in either case. The
// name is matched as the file system's bytes, so a name that is no UTF-8 (one written in
// Latin-1) matches as any other. False for no patterns.
bool FileNameMatchesPatterns(std::string_view name, const qv::vector<std::string>& patterns);
