#pragma once

#include <cstdint>
#include <string>

// "Linux" and the kernel release, e.g. "Linux 6.1.0".
std::string GetOSDisplayString();
// Free bytes available to the user on the volume of path; 0 on failure.
std::uint64_t GetFreeDiskSpace(const std::string& path);
