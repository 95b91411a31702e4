#pragma once

#include "midi/exports/PatchNames.h"

#include <string>

class MidiDevice;

// The patch-name exports for sequencer programs, each written from the device's bank set
// "VOICES" with the program names that names gives bank by bank. Every file is replaced whole;
// a file that cannot be written is left as it was.

// Ask for a file with the save prompt, proposing name (the device's model, or "MIDI Device",
// when name is empty), and write a Cakewalk instrument definition file, a Cubase patch script,
// or a MIDI name document with a device-types file "<manufacturer>.middev" beside it. A
// cancelled prompt writes nothing; a failed write shows nothing.
void exportSonar(MidiDevice* device, const PatchNamesFunction& names, std::string name);
void exportCubase(MidiDevice* device, const PatchNamesFunction& names, std::string name);
void exportDP(MidiDevice* device, const PatchNamesFunction& names, std::string name);

// The writers; false when the file cannot be written.
bool generatePatchScriptFile(MidiDevice* device, const std::string& path,
                             const PatchNamesFunction& names, const std::string& name);
bool generateMidnamFile(MidiDevice* device, const std::string& path,
                        const PatchNamesFunction& names, const std::string& name);
bool generateMiddevFile(MidiDevice* device, const std::string& path, const std::string& name);
