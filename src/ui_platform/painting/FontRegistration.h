#pragma once

#include "core/values/Buffer.h"

#include <optional>
#include <string>

namespace ui {

// Writes the bytes of a font file to "font_<number>.ttf" in the program's private temporary
// folder and adds every face in it (all weights of a collection) to fontconfig's fonts for this
// process. Gives the family name of its first face; nothing when the file cannot be written or
// holds no font. Pango sees the new faces only once its font map is told (PangoTextPlatform).
std::optional<std::string> RegisterFontBytes(const Buffer& fontFile, int number);
// Adds every face of the font file at the path to fontconfig's fonts for this process and
// gives the family name of the first one; nothing when it holds no font.
std::optional<std::string> RegisterFontPath(const std::string& path);

} // namespace ui
