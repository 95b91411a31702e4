/*
 * Answers questions about paths through the error-code calls of Boost.Filesystem, so that a failed
 * system call reads as no or 0. The timed variants run FileExists on a thread of its own, which
 * bounds how long a slow file system can hold the caller.
 */
#include "core/files/Files.h"

#include <boost/filesystem/operations.hpp>

#include <chrono>
#include <future>
#include <thread>

namespace fs = boost::filesystem;

bool FileExists(const std::string& path) {
    boost::system::error_code error;
    return fs::exists(fs::path(path), error) && !error;
}

bool PathIsFolder(const std::string& path) {
    boost::system::error_code error;
    return fs::is_directory(fs::path(path), error) && !error;
}

bool PathIsFile(const std::string& path) {
    boost::system::error_code error;
    return fs::is_regular_file(fs::path(path), error) && !error;
}

// An empty file gives 0 too, so 0 alone does not tell whether the file exists.
uint64_t GetFileSize(const std::string& path) {
    if (!PathIsFile(path))
        return 0;
    boost::system::error_code error;
    const uintmax_t size = fs::file_size(fs::path(path), error);
    return error ? 0 : size;
}

// Compares the files, not the texts: a link equals its target, and a missing path does not even
// equal itself.
bool PathCompare(const std::string& a, const std::string& b) {
    boost::system::error_code error;
    return fs::equivalent(fs::path(a), fs::path(b), error) && !error;
}

namespace detail {

int TimedProbe(std::function<bool()> probe, int waitMs) {
    // The thread owns the task and, through it, the probe and the result slot: when the caller
    // stops waiting, nothing the thread still touches belongs to the caller.
    std::packaged_task<bool()> task(std::move(probe));
    // Taken before the move, which leaves task without its shared state. Unlike a future from
    // std::async, this one does not wait for the thread when it is destroyed.
    std::future<bool> answer = task.get_future();
    try {
        std::thread(std::move(task)).detach();
    } catch (const std::system_error&) {
        return 2;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    if (answer.wait_until(deadline) != std::future_status::ready)
        return 2;
    return answer.get() ? 1 : 0;
}

} // namespace detail

int AsyncFileExistsEx(const std::string& path, int waitMs) {
    // The path is captured by value, since the thread may outlive the caller's string.
    return detail::TimedProbe([path] { return FileExists(path); }, waitMs);
}

bool AsyncFileExists(const std::string& path, int waitMs) {
    return AsyncFileExistsEx(path, waitMs) == 1;
}
