#include "core/files/Files.h"

#include "core/files/AtomicWrite.h"

#include <boost/filesystem/operations.hpp>

#include <cerrno>
#include <fcntl.h>
#include <limits>
#include <optional>
#include <stdio.h>

namespace fs = boost::filesystem;

namespace {

// A bare file name is placed in the folder of the (absolute) source.
fs::path BesideSource(const fs::path& source, const std::string& destination) {
    const fs::path target(destination);
    return target.has_parent_path() ? target : source.parent_path() / target;
}

// Reads the source whole and writes it atomically, so that a destination is replaced whole or
// not at all.
bool CopyWhole(const fs::path& source, const fs::path& destination) {
    // A copy takes a file of any size.
    const std::optional<std::string> bytes =
        qv::read_file(source.string(), std::numeric_limits<uint64_t>::max());
    return bytes && WriteFileAtomically(destination.string(), *bytes);
}

// Renames without ever replacing what exists at the destination; EXDEV when the two lie on
// different file systems.
int RenameNoReplace(const fs::path& source, const fs::path& destination) {
    if (::renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, destination.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    if (fs::exists(destination))
        return EEXIST;
    return ::rename(source.c_str(), destination.c_str()) == 0 ? 0 : errno;
}

} // namespace

void DeleteFile(const std::string& path) {
    if (FileExists(path)) {
        boost::system::error_code ignored;
        fs::remove(fs::path(path), ignored);
    }
}

bool CopyFile(const std::string& source, const std::string& destination, bool overwrite) {
    const fs::path from = fs::absolute(fs::path(source));
    if (!fs::is_regular_file(from))
        return false;
    fs::path to = BesideSource(from, destination);
    if (fs::is_directory(to))
        to /= from.filename();
    if (fs::exists(to) && !overwrite)
        return false;
    if (!CopyWhole(from, to))
        throw fs::filesystem_error(
            "cannot copy the file", from, to,
            boost::system::errc::make_error_code(boost::system::errc::io_error));
    return true;
}

std::string MoveFile(const std::string& source, const std::string& destination) {
    const fs::path from = fs::absolute(fs::path(source));
    if (!fs::is_regular_file(from))
        return {};
    const fs::path to = BesideSource(from, destination);
    if (fs::exists(to))
        return {};
    const int error = RenameNoReplace(from, to);
    if (error == EEXIST)
        return {};
    if (error == EXDEV) {
        if (!CopyFile(from.string(), to.string(), false))
            return {};
        fs::remove(from);
    } else if (error != 0) {
        throw fs::filesystem_error(
            "cannot move the file", from, to,
            boost::system::error_code(error, boost::system::system_category()));
    }
    return GetAbsolutePath(to.string());
}

void CopyFolder(const std::string& source, const std::string& destination) {
    const fs::path to(destination);
    if (!to.has_root_path())
        return;
    fs::create_directories(to);
    const fs::path from(source);
    if (!fs::is_directory(from))
        return;
    for (fs::recursive_directory_iterator it(from), end; it != end; ++it) {
        const fs::path target = to / it->path().lexically_relative(from);
        const fs::file_status status = it->status();
        if (fs::is_directory(status))
            fs::create_directories(target);
        else if (fs::is_regular_file(status))
            CopyWhole(it->path(), target);
    }
}

qv::vector<std::string> path_enum_files(const fs::path& folder,
                                        const qv::vector<std::string>& extensions, bool recursive) {
    qv::vector<std::string> paths;
    for (fs::directory_iterator it(folder), end; it != end; ++it) {
        const fs::path path = folder / it->path().filename();
        if (fs::is_regular_file(it->status()) && MatchesExtensions(path.string(), extensions)) {
            paths.push_back(FixedPath(path.string()));
        } else if (recursive && fs::is_directory(it->symlink_status())) {
            // A link to a folder is not followed: a link to a parent would never end.
            qv::vector<std::string> inner = path_enum_files(path, extensions, true);
            paths.insert(paths.end(), inner.begin(), inner.end());
        }
    }
    return paths;
}

namespace {

// The folder to list for a path: a regular file stands for its parent folder.
fs::path ListedFolder(const std::string& path) {
    const fs::path target(path);
    return fs::is_regular_file(target) ? fs::absolute(target).parent_path() : target;
}

} // namespace

qv::vector<std::string> EnumFiles(const std::string& path,
                                  const qv::vector<std::string>& extensions, bool recursive) {
    if (!fs::exists(fs::path(path)))
        return {};
    return path_enum_files(ListedFolder(path), extensions, recursive);
}

qv::vector<std::string> EnumFoldersAndFiles(const std::string& path,
                                            const qv::vector<std::string>& extensions) {
    boost::system::error_code error;
    if (!fs::exists(fs::path(path), error))
        return {};
    const fs::path folder = ListedFolder(path);
    qv::vector<std::string> paths;
    // A folder that cannot be read lists nothing, and an entry whose type cannot be told (a link
    // to itself, a link loop) is left out, so that one odd entry does not cost the whole list.
    fs::directory_iterator it(folder, error);
    for (const fs::directory_iterator end; !error && it != end; it.increment(error)) {
        const fs::path entry = folder / it->path().filename();
        boost::system::error_code statusError;
        const fs::file_status status = it->status(statusError);
        if (statusError)
            continue;
        if (fs::is_directory(status) ||
            (fs::is_regular_file(status) && MatchesExtensions(entry.string(), extensions)))
            paths.push_back(FixedPath(entry.string()));
    }
    return paths;
}

qv::vector<std::string> ExpandDir(const qv::vector<std::string>& paths,
                                  const qv::vector<std::string>& extensions) {
    qv::vector<std::string> expanded;
    for (const std::string& path : paths) {
        if (PathIsFolder(path)) {
            qv::vector<std::string> files = EnumFiles(path, extensions, true);
            expanded.insert(expanded.end(), files.begin(), files.end());
        } else {
            expanded.push_back(path);
        }
    }
    return expanded;
}
