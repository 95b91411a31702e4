/*
 * Keeps one process-wide lookup function in an atomic pointer and turns the number it returns into
 * a colour.
 */
#include "midi/hub/ColorNames.h"

#include <atomic>

namespace {

std::atomic<ColorNameLookup> g_lookup{nullptr};

} // namespace

void SetColorNameLookup(ColorNameLookup lookup) {
    g_lookup.store(lookup);
}

uint32_t LookUpColorName(std::string_view name) {
    // Loaded once, so that the null test and the call see the same pointer even if another thread
    // replaces it in between.
    const ColorNameLookup lookup = g_lookup.load();
    return lookup != nullptr ? lookup(name) : 0;
}

Color NamedColor(std::string_view name) {
    const uint32_t rgb = LookUpColorName(name);
    // Splits the number bytewise, so 0xFF8000 becomes 255, 128, 0; bits above the low 24 are
    // ignored.
    return Color::fromRgb(int(rgb >> 16 & 0xFF), int(rgb >> 8 & 0xFF), int(rgb & 0xFF));
}
