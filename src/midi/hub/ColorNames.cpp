#include "midi/hub/ColorNames.h"

#include <atomic>

namespace {

std::atomic<ColorNameLookup> g_lookup{nullptr};

} // namespace

void SetColorNameLookup(ColorNameLookup lookup) {
    g_lookup.store(lookup);
}

uint32_t LookUpColorName(std::string_view name) {
    const ColorNameLookup lookup = g_lookup.load();
    return lookup != nullptr ? lookup(name) : 0;
}
