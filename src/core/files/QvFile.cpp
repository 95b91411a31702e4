#include "core/files/QvFile.h"

#include "core/app/VDebug.h"

#include <cstdint>
#include <sys/stat.h>
#include <utility>

namespace qv {

file::file(file&& other) noexcept
    : m_file(std::exchange(other.m_file, nullptr)), m_name(std::move(other.m_name)) {}

file& file::operator=(file&& other) noexcept {
    if (this != &other) {
        close();
        m_file = std::exchange(other.m_file, nullptr);
        m_name = std::move(other.m_name);
    }
    return *this;
}

bool file::open(const std::string& name, const char* mode) {
    close();
    m_file = std::fopen(name.c_str(), mode);
    if (m_file != nullptr)
        m_name = name;
    return m_file != nullptr;
}

void file::adopt(std::FILE* handle, const std::string& name) {
    close();
    m_file = handle;
    m_name = handle != nullptr ? name : std::string();
}

void file::close() {
    if (m_file != nullptr)
        std::fclose(m_file);
    m_file = nullptr;
    m_name.clear();
}

std::FILE* file::release() {
    std::FILE* handle = m_file;
    m_file = nullptr;
    m_name.clear();
    return handle;
}

std::optional<std::string> file::refuse(std::string reason) {
    m_error = std::move(reason);
    VDebug() << "Not read: " << m_name << ": " << m_error;
    return std::nullopt;
}

std::optional<std::string> file::read_all() {
    m_error.clear();
    if (m_file == nullptr) {
        m_error = "The file is not open";
        return std::nullopt;
    }
    // A folder opens for reading here and reports a size that is no length of anything.
    struct stat st {};
    if (::fstat(::fileno(m_file), &st) != 0)
        return refuse("Its kind cannot be learned");
    if (S_ISDIR(st.st_mode))
        return refuse("It is a folder, not a file");
    if (!S_ISREG(st.st_mode))
        return refuse("It is not a regular file");
    if (std::fseek(m_file, 0, SEEK_SET) != 0)
        return refuse("It cannot be read from its start");
    // The size only reserves room: the reads go to the end, so a file that changed meanwhile or
    // reports 0 bytes (a /proc file) is read as it is.
    std::string text;
    if (st.st_size > 0 && static_cast<uint64_t>(st.st_size) < text.max_size())
        text.reserve(static_cast<size_t>(st.st_size));
    char chunk[16384];
    size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, m_file)) > 0)
        text.append(chunk, got);
    if (std::ferror(m_file) != 0)
        return refuse("A read failed");
    return text;
}

} // namespace qv
