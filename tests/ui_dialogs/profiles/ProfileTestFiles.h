/*
 * File and list helpers shared by the profile tests.
 */
#pragma once

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace kvtest {

using Names = std::vector<std::string>;

// Replaces what the file held. The stream is a temporary, so the file is closed when the statement
// ends and can be read at once.
inline void WriteText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// The whole file; empty when it cannot be read.
inline std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline Names Sorted(Names names) {
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace kvtest
