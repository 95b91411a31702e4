/*
 * Owns one C stream together with its name, closing the stream it held before taking another. A
 * moved-from object holds no stream, so ownership stays with one object.
 */
#include "core/QvFile.h"

#include <utility>

namespace qv {

file::file(file&& other) noexcept
    : m_file(std::exchange(other.m_file, nullptr)), m_name(std::move(other.m_name)) {}

file& file::operator=(file&& other) noexcept {
    // Without this test, assigning an object to itself would close its own stream.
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

// Measures the file by seeking to its end, then reads it in one call. A 10-byte file gives 10
// bytes and returns before the loop; a stream that cannot seek is read by the loop alone, from its
// current position.
std::string file::read_all() {
    std::string text;
    if (m_file == nullptr)
        return text;
    long size = -1;
    if (std::fseek(m_file, 0, SEEK_END) == 0)
        size = std::ftell(m_file);
    if (size >= 0 && std::fseek(m_file, 0, SEEK_SET) == 0) {
        text.resize(static_cast<size_t>(size));
        text.resize(std::fread(text.data(), 1, text.size(), m_file));
        // Read on to the end when the measure was wrong: a /proc file reports 0 bytes.
        if (!std::feof(m_file) && text.size() == static_cast<size_t>(size) && size > 0)
            return text;
    }
    char chunk[4096];
    size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, m_file)) > 0)
        text.append(chunk, got);
    return text;
}

} // namespace qv
