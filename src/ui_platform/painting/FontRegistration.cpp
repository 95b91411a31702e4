/*
 * Adds fonts to fontconfig for this process and reports their family name. Bytes are first written
 * to a file, since fontconfig takes a path, and then follow the same route as a font already on
 * disk.
 */
#include "ui_platform/painting/FontRegistration.h"

#include "core/files/AtomicWrite.h"
#include "core/files/Files.h"
#include "core/text/Format.h"

#include <fontconfig/fontconfig.h>

#include <string_view>

namespace ui {

std::optional<std::string> RegisterFontPath(const std::string& path) {
    const auto* file = reinterpret_cast<const FcChar8*>(path.c_str());
    int faces = 0;
    FcPattern* pattern = FcFreeTypeQuery(file, 0, nullptr, &faces);
    if (pattern == nullptr)
        return std::nullopt;
    std::optional<std::string> family;
    FcChar8* name = nullptr;
    // The name belongs to the pattern, so it is copied into the string before the pattern is
    // destroyed.
    if (FcPatternGetString(pattern, FC_FAMILY, 0, &name) == FcResultMatch)
        family = reinterpret_cast<const char*>(name);
    FcPatternDestroy(pattern);
    if (!family || !FcConfigAppFontAddFile(nullptr, file))
        return std::nullopt;
    return family;
}

std::optional<std::string> RegisterFontBytes(const Buffer& fontFile, int number) {
    // The number keeps the files apart: using one again would replace the earlier font's file.
    const std::string path = qv::sprintf("%s/font_%d.ttf", AppTempFolder(), number);
    const std::string_view bytes(reinterpret_cast<const char*>(fontFile.data()),
                                 size_t(fontFile.size()));
    if (!WriteFileAtomically(path, bytes))
        return std::nullopt;
    return RegisterFontPath(path);
}

} // namespace ui
