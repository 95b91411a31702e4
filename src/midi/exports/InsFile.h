#pragma once

#include "midi/exports/PatchNames.h"

#include <string>

class MidiDevice;

// Writes the device's bank set "VOICES" as a Cakewalk instrument definition file at path,
// naming the instrument `instrument` and taking each bank's program names from names; the
// placeholders "(empty)" and "---" are written as the device's printed program text. The text
// replaces the file whole; false (and an old file left whole) when it cannot be written.
bool generateInsFile(MidiDevice* device, const std::string& path, const PatchNamesFunction& names,
                     const std::string& instrument);
