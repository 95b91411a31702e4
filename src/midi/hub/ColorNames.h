#pragma once

#include "core/graphics/Color.h"

#include <cstdint>
#include <string_view>

// How the hub's colour provider reads the colour names of panel definitions. The table of names
// belongs to the panels, above this layer, which install it here; until then every name reads
// as black.
using ColorNameLookup = uint32_t (*)(std::string_view name);

// Installs the lookup (null removes it). Any thread.
void SetColorNameLookup(ColorNameLookup lookup);
// The installed lookup's 0xRRGGBB for the name; 0 (black) without one.
uint32_t LookUpColorName(std::string_view name);
// The same as an opaque colour: how both programs show a colour name.
Color NamedColor(std::string_view name);
