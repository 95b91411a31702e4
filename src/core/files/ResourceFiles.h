#pragma once

#include "core/values/Buffer.h"

#include <string>
#include <string_view>

// The resource folder: "resources" beside the executable, else in one of the
// few folders above it (the build tree); empty when there is none.
std::string ResourceFolder();
// The same search from a given executable path, up to levels folders upward.
std::string FindResourceFolder(const std::string& executable, int levels);
// The path of the named resource file; empty when there is no such file.
std::string GetAssetPath(std::string_view name);
// The named resource file read whole and unpacked (StringDecompress); empty
// when missing.
std::string LoadResourceString(std::string_view name);
// The named resource file read whole as it is; empty when missing or unreadable.
Buffer LoadResourceBuffer(std::string_view name);

namespace res {
// Loads the shipped font file into Inter_VariableFont_slnt_wght_ttf; a missing
// file leaves it empty.
void load_resources();
extern Buffer Inter_VariableFont_slnt_wght_ttf;
} // namespace res
