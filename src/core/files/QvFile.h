#pragma once

#include <cstdio>
#include <optional>
#include <string>

namespace qv {

// Owner of one open C file handle and the name it was opened with; closes the handle when it
// ends. A failed open leaves it closed (get() is null).
class file {
public:
    file() = default;
    file(const std::string& name, const char* mode) { open(name, mode); }
    ~file() { close(); }
    file(const file&) = delete;
    file& operator=(const file&) = delete;
    file(file&& other) noexcept;
    file& operator=(file&& other) noexcept;

    // Closes any open handle first; false when the file cannot be opened.
    bool open(const std::string& name, const char* mode);
    // Takes ownership of an already open handle.
    void adopt(std::FILE* handle, const std::string& name);
    void close();
    // Gives up ownership of the handle (null when closed) and leaves this closed.
    std::FILE* release();

    bool is_open() const { return m_file != nullptr; }
    std::FILE* get() const { return m_file; }
    const std::string& name() const { return m_name; }

    // The whole file from its start, read to its end whatever size it reports (a /proc file
    // reports 0 bytes). Nothing, with the reason in error(), when the file is closed, is not a
    // regular file (a folder opens for reading but holds no bytes; a pipe or device has no
    // whole) or cannot be read; such a refusal is also logged with the file's name.
    std::optional<std::string> read_all();
    // Why the last read_all gave nothing; empty after one that succeeded.
    const std::string& error() const { return m_error; }

private:
    std::optional<std::string> refuse(std::string reason);

    std::FILE* m_file = nullptr;
    std::string m_name;
    std::string m_error;
};

} // namespace qv
