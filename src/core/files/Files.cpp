/*
 * Reads and writes whole text files, creates folders and takes paths apart. Reading turns a
 * failure into an empty text, so callers cannot tell it from an empty file. The functions that
 * return a whole path pass it through FixedPath last, while those that return a name, title or
 * extension split the path as given, with only "/" as separator. CreateUniquePath ends in
 * CreatePath, which ignores creation errors, so a returned path does not prove that the folder
 * exists.
 */
#include "core/files/Files.h"

#include "core/files/AtomicWrite.h"
#include "core/text/Format.h"

#include <boost/filesystem/operations.hpp>

namespace fs = boost::filesystem;

namespace qv {

bool string_to_file(std::string_view text, const std::string& path) {
    return WriteFileAtomically(path, text.substr(0, text.find('\0')));
}

std::string file_to_string(const std::string& path, uint64_t maxSize) {
    return read_file(path, maxSize).value_or(std::string());
}

qv::vector<std::string> file_to_strings(const std::string& path) {
    return vx<char>::split(file_to_string(path), '\n');
}

} // namespace qv

// A regular file at the path counts as existing too: nothing is created and its path comes back.
std::string CreatePath(const std::string& path) {
    if (!FileExists(path)) {
        boost::system::error_code ignored;
        fs::create_directories(fs::path(path), ignored);
    }
    return FixedPath(path);
}

std::string CreateUniquePath(const std::string& path) {
    if (!fs::exists(fs::path(path)))
        return CreatePath(path);
    std::string candidate;
    // Numbering starts at 2 because the plain path counts as the first: with "a" and "a (2)"
    // present the result is "a (3)". This exists call throws on an error instead of taking the
    // name as free.
    for (int n = 2;; ++n) {
        candidate = qv::sprintf("%s (%d)", path, n);
        if (!fs::exists(fs::path(candidate)))
            return CreatePath(candidate);
    }
}

void FixPath(std::string& path) {
    for (char& c : path)
        if (c == '\\')
            c = '/';
}

std::string FixedPath(std::string path) {
    FixPath(path);
    return path;
}

std::string ValidFilename(std::string_view name) {
    std::string clean;
    clean.reserve(name.size());
    for (const char c : name) {
        if (c == ':')
            clean.push_back(' ');
        else if (c == '"')
            clean.push_back('\'');
        else if (std::string_view("\\/*?<>|").find(c) == std::string_view::npos)
            clean.push_back(c);
    }
    while (!clean.empty() &&
           std::string_view("\t\n\v\f\r ").find(clean.back()) != std::string_view::npos)
        clean.pop_back();
    return clean;
}

std::string GetFileName(const std::string& path) {
    return fs::path(path).filename().string();
}

std::string GetCompactPath(const std::string& path) {
    return GetFileName(path);
}

// Drops the last extension only: "a.tar.gz" gives "a.tar".
std::string GetFileTitle(const std::string& path) {
    return fs::path(path).stem().string();
}

std::string GetNiceFileTitle(const std::string& path) {
    std::string title = GetFileTitle(path);
    vx<char>::replace(title, "_", " ");
    return title;
}

std::string GetFileExtension(const std::string& path) {
    const std::string extension = fs::path(path).extension().string();
    // substr(1) would throw on an empty text, hence the test.
    return extension.empty() ? extension : extension.substr(1);
}

bool MatchesExtensions(const std::string& path, const qv::vector<std::string>& extensions) {
    const std::string extension = GetFileExtension(path);
    for (const std::string& candidate : extensions)
        if (qv::l_iequals(extension, candidate))
            return true;
    return false;
}

std::string GetAbsolutePath(const std::string& path) {
    return FixedPath(fs::absolute(fs::path(path)).string());
}

// Resolves links and ".." on the disk, whereas GetAbsolutePath only puts the current folder before
// a relative path.
std::string GetCanonicalPath(const std::string& path) {
    return FixedPath(fs::canonical(fs::path(path)).string());
}

std::string GetParentPath(const std::string& path) {
    return FixedPath(fs::absolute(fs::path(path)).parent_path().string());
}

// A bare file name gives an empty text here, but the current folder in GetParentPath.
std::string GetParentPathRel(const std::string& path) {
    return FixedPath(fs::path(path).parent_path().string());
}

std::string GetRootPath(const std::string& path) {
    return FixedPath(fs::absolute(fs::path(path)).root_path().string());
}

std::string GetCurrentPath() {
    return FixedPath(fs::current_path().string());
}

void SetCurrentPath(const std::string& path) {
    const fs::path target(path);
    if (!fs::exists(target))
        return;
    // A bare file name has no parent until it is made absolute. The current folder belongs to the
    // whole process, so the change affects relative paths in every thread.
    fs::current_path(fs::is_directory(target) ? target : fs::absolute(target).parent_path());
}
