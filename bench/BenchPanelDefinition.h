#pragma once

#include <string>
#include <vector>

// Panel definitions of the size of the KV sound panels: master EQ, name and sound selection,
// common with its reverb and delay, the four zones basic and advanced, the piano, E.Piano and
// Sub sections with the piano detail, the performance controls and the system settings. Every
// section, item, repeated zone and tab of the sound is there, with the attributes the real
// definitions carry.
std::string KvSoundPanelDefinition();

// The names of the sections at the top of a definition text, in document order.
std::vector<std::string> TopSectionNames(const std::string& definition);
