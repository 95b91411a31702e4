#pragma once

#include "midi/messages/MidiMessage.h"

struct ParamInfo;

// True when a Control Change can carry these: controller and value 0..127 and channel 0..15.
bool IsValidController(int controller, int value, int channel);

// What a received message means for a control bound to the controller of its parameter:
// nothing (value -1), a value the piano sent on the control's own channel, or the resting
// value Reset All Controllers puts that controller to, which is shown without being sent.
struct ControllerValue {
    int value = -1;
    bool reset = false;
};
ControllerValue ReadControllerValue(const ParamInfo& param, MidiMessage message);
