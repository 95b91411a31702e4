#pragma once

#include "core/text/StringUtils.h"
#include "midi/ports/MidiService.h"

#include <cstdint>
#include <string>

class MidiPort;
class ValueComboModel;

// One entry of the system's list of sources or of destinations.
struct MidiPortInfo {
    int32_t index = -1; // the endpoint's index in the service's list when the list was built
    std::string name;   // the display name
};

// Rebuilds both lists from the current MIDI service, sorted by name in natural order; true
// when there is at least one destination. An index stays valid until the next rebuild.
bool InitMidiPorts();
// The lists as last built; empty before the first rebuild.
qv::vector<MidiPortInfo>& MidiInPorts();
qv::vector<MidiPortInfo>& MidiOutPorts();

// The display name of an endpoint: "model name" when the model is not empty and not already
// part of the name (without regard to case), else the name alone.
std::string GetPortName(const MidiEndpoint& endpoint);

// Fills a port choice field: "(none)" and the ports of the port's direction, selecting the
// port's name, or showing "<name> (not present)" when no such port is listed now.
void InitMidiPortCombo(ValueComboModel& combo, const MidiPort& port);
// Takes the field's chosen item into the port (closing it); with no item chosen the port
// keeps its name.
void ValidateMidiPortCombo(const ValueComboModel& combo, MidiPort& port);
