/*
 * Checks whether given numbers fit a Control Change, and turns a received MIDI message into the
 * value a parameter's control should show. ReadControllerValue keeps no state and tries the reset
 * before the ordinary match.
 */
#include "editor/controls/ctrls/ControllerInput.h"

#include "editor/controls/params/ParamInfo.h"

namespace {

constexpr int kResetAllControllers = 121;

// What Reset All Controllers puts a control of the controller to; -1 leaves it alone.
int ResetValue(int controller) {
    switch (controller) {
    case 1:
        return 0;
    case 10:
    case 71:
    case 72:
    case 73:
    case 74:
    case 75:
        return 64;
    case 11:
        return 127;
    default:
        return -1;
    }
}

} // namespace

bool IsValidController(int controller, int value, int channel) {
    return controller >= 0 && controller <= 127 && value >= 0 && value <= 127 && channel >= 0 &&
           channel <= 15;
}

ControllerValue ReadControllerValue(const ParamInfo& param, MidiMessage message) {
    if ((message.status() & 0xF0) != 0xB0)
        return {};
    // Tested before the channel, so a reset on any channel applies, even to a parameter whose
    // channel is -1.
    if (message.data1() == kResetAllControllers)
        return {ResetValue(param.controller), true};
    if (param.channel != -1 && message.channel() == param.channel &&
        message.data1() == param.controller)
        return {message.data2(), false};
    return {};
}
