/*
 * Chooses a temporary folder private to the user and makes uniquely named files in it.
 * AppTempFolder asks the hook when one is set and otherwise uses TempFolder, which settles its
 * choice once per process. File names draw on one shared atomic counter, so threads do not get the
 * same number. CreateTempFileIn also creates the file and hands its open handle to the caller's
 * qv::file.
 */
#include "core/files/Files.h"

#include <boost/filesystem/operations.hpp>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = boost::filesystem;

namespace {

std::atomic<AppTempFolderHook> g_appTempFolderHook{nullptr};
std::atomic<uint32_t> g_tempCounter{0};

std::string WithoutTrailingSlashes(std::string path) {
    while (!path.empty() && (path.back() == '/' || path.back() == '\\'))
        path.pop_back();
    FixPath(path);
    return path;
}

// A real folder (not a link) of this user that no one else may enter or change.
bool IsPrivateFolder(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
           (st.st_mode & 077) == 0;
}

// The user's own folder in a shared temporary folder. A folder of ours with loose permissions
// is tightened; a name held by someone else (or a link) is not used.
bool EnsurePrivateFolder(const std::string& path) {
    // EEXIST is no failure yet: the name may be our folder from an earlier run, which the lstat
    // below decides.
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
        return false;
    // Only group and other bits matter: 0755 & 077 is 055, so that folder is set to 0700.
    return (st.st_mode & 077) == 0 || ::chmod(path.c_str(), 0700) == 0;
}

std::string TempFilePathIn(const std::string& folder, std::string_view pattern) {
    std::string name(pattern);
    // With the counter at 7, "log-@.txt" becomes "log-7.txt". A pattern without "@" gives the same
    // path on every call.
    vx<char>::replace(name, "@", std::to_string(g_tempCounter.fetch_add(1)));
    std::string path = folder + "/" + name;
    FixPath(path);
    return path;
}

} // namespace

std::string MakePrivateTempFolder(const char* runtimeFolder, const std::string& systemTemp) {
    if (runtimeFolder != nullptr && runtimeFolder[0] == '/') {
        const std::string runtime = WithoutTrailingSlashes(runtimeFolder);
        // Stripping slashes turns "/" into an empty string, so the root has to be put back for the
        // check.
        if (IsPrivateFolder(runtime.empty() ? "/" : runtime))
            return runtime;
    }
    const std::string base = WithoutTrailingSlashes(systemTemp);
    // For user 1000 and "/tmp" this is "/tmp/kv-1000", the same on each run. If that name cannot
    // be used, mkdtemp makes a new folder, replacing the X's in place.
    const std::string own = base + "/kv-" + std::to_string(::geteuid());
    if (EnsurePrivateFolder(own))
        return own;
    std::string fresh = own + "-XXXXXX";
    if (::mkdtemp(fresh.data()) != nullptr)
        return fresh;
    throw fs::filesystem_error("no private temporary folder", fs::path(base),
                               boost::system::error_code(errno, boost::system::system_category()));
}

std::string TempFolder() {
    // A throw leaves the static unset, so the next call tries again.
    static const std::string folder =
        MakePrivateTempFolder(std::getenv("XDG_RUNTIME_DIR"), fs::temp_directory_path().string());
    return folder;
}

void SetAppTempFolderHook(AppTempFolderHook hook) {
    g_appTempFolderHook.store(hook);
}

std::string AppTempFolder() {
    // Loaded once, so that a hook cleared by another thread between the test and the call does not
    // lead to a null call.
    const AppTempFolderHook hook = g_appTempFolderHook.load();
    return hook != nullptr ? hook() : TempFolder();
}

std::string GetTempFilePath(std::string_view pattern) {
    return TempFilePathIn(AppTempFolder(), pattern);
}

std::string CreateTempFile(std::string_view pattern, qv::file& out) {
    return CreateTempFileIn(AppTempFolder(), pattern, out);
}

std::string CreateTempFileIn(const std::string& folder, std::string_view pattern, qv::file& out) {
    // Closed first, so that after a failure out holds no earlier file.
    out.close();
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string path = TempFilePathIn(folder, pattern);
        const int fd =
            ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        // O_EXCL refuses a name already taken, even by a link. Only that error moves on to another
        // number; others, such as a missing folder, would just repeat.
        if (fd < 0 && errno == EEXIST)
            continue;
        if (fd < 0)
            return {};
        std::FILE* handle = ::fdopen(fd, "w+b");
        // No handle took over the descriptor, so it is closed here and the empty file removed.
        if (handle == nullptr) {
            ::close(fd);
            ::unlink(path.c_str());
            return {};
        }
        out.adopt(handle, path);
        return path;
    }
    return {};
}
