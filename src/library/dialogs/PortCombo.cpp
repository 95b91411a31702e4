#include "library/dialogs/PortCombo.h"

#include "midi/ports/MidiPortList.h"
#include "midi/services/ValueComboModel.h"
#include "ui_dialogs/values/ValueCombo.h"

namespace {

// The helpers' view of the field: its items and chosen index, copied in and out.
class PortChoice : public ValueComboModel {
public:
    void choose(int index) { setValue(index); }
};

} // namespace

void FillPortCombo(ValueCombo& combo, const MidiPort& port) {
    PortChoice choice;
    InitMidiPortCombo(choice, port);
    combo.setItems(choice.items());
    combo.setValue(choice.value(), choice.shownText());
}

void TakePortCombo(const ValueCombo& combo, MidiPort& port) {
    PortChoice choice;
    choice.setItems(combo.items());
    choice.choose(combo.value());
    ValidateMidiPortCombo(choice, port);
}
