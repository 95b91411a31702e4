#pragma once

class MidiPort;
class ValueCombo;

// A port choice field through the MIDI layer's port helpers: FillPortCombo lists "(none)" and
// the system's ports of the port's direction and shows the port's name (or "<name> (not
// present)" with no item chosen); TakePortCombo gives the port the chosen item's name, and
// leaves it alone when no item is chosen.
void FillPortCombo(ValueCombo& combo, const MidiPort& port);
void TakePortCombo(const ValueCombo& combo, MidiPort& port);
