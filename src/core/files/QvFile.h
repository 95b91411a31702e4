#pragma once

#include "core/files/FileLimits.h"

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

namespace qv {

// Owner of one open C file handle and the name it was opened with; closes the handle when it
// ends. A failed open leaves it closed (get() is null).
class file {
public:
    file() = default;
    file(const std::string& name, const char* mode, const std::atomic<bool>* giveUp = nullptr) {
        open(name, mode, giveUp);
    }
    ~file() { close(); }
    file(const file&) = delete;
    file& operator=(const file&) = delete;
    file(file&& other) noexcept;
    file& operator=(file&& other) noexcept;

    // Closes any open handle first; false when the file cannot be opened. The mode is fopen's
    // ("r", "wb", "a+", "r+b", "x" for exclusive). The descriptor is close-on-exec, so programs
    // started meanwhile do not hold the file. A file that is not regular (a named pipe, a
    // device) opens without waiting for a writer, reads from it do not wait either, and fits
    // refuses it; a regular file on which another program holds a lease (a file server's oplock
    // or delegation) opens once the lease is given up, as with a plain open (at the latest when
    // the system's lease-break time has passed). That wait ends early, and the open fails with
    // errno ECANCELED, once giveUp is set (from another thread: a load that was stopped).
    bool open(const std::string& name, const char* mode, const std::atomic<bool>* giveUp = nullptr);
    // Takes ownership of an already open handle.
    void adopt(std::FILE* handle, const std::string& name);
    void close();
    // Gives up ownership of the handle (null when closed) and leaves this closed.
    std::FILE* release();

    bool is_open() const { return m_file != nullptr; }
    std::FILE* get() const { return m_file; }
    const std::string& name() const { return m_name; }

    // Whether the open file may be read whole: a regular file (a folder opens for reading but
    // holds no bytes; a pipe or device has no whole) of at most maxSize bytes. Otherwise false,
    // with the reason in error(), also logged with the file's name.
    bool fits(uint64_t maxSize);
    // The whole file from its start, read to its end whatever size it reports (a /proc file
    // reports 0 bytes). Nothing, with the reason in error(), when the file is closed, does not
    // fit maxSize (see fits; also a file that grows past it while read) or cannot be read.
    std::optional<std::string> read_all(uint64_t maxSize = FileLimit::Whole);
    // Why the last fits or read_all refused; empty after one that succeeded.
    const std::string& error() const { return m_error; }

private:
    bool refuse(std::string reason);

    std::FILE* m_file = nullptr;
    std::string m_name;
    std::string m_error;
};

// The whole file at path, read with file::read_all: nothing when it cannot be opened or read
// whole within maxSize. error, when given, receives the reason (empty when the file could not
// be opened).
std::optional<std::string> read_file(const std::string& path, uint64_t maxSize,
                                     std::string* error = nullptr);

} // namespace qv
