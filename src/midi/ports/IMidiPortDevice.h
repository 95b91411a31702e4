#pragma once

#include "core/values/Buffer.h"
#include "midi/messages/MidiClient.h"

#include <span>

// What the ports need of the device they serve; the device implements it. Besides its send
// hooks (`canSend` may change or stop an item, `onSend` follows a normal send that succeeded):
// the receive calls come on the MIDI receive thread, one message at a time per input port, and
// `waitSysex` comes on the sending thread while the output port's system-exclusive lock is held.
class IMidiPortDevice : public MidiClient {
public:
    // One short message from the input port.
    virtual void drvReceive(MidiInPort& port, MidiMessage message) = 0;
    // One whole system-exclusive message, 0xF0 first and 0xF7 last; valid during the call only.
    virtual void drvReceive(MidiInPort& port, std::span<const uint8_t> sysex) = 0;
    // The pause the instrument needs after a system-exclusive message.
    virtual void waitSysex(const Buffer& sent) = 0;
    // The instrument's receive channel, 0 to 15.
    virtual int rcvChannel() const = 0;
    // The device number written into system-exclusive messages.
    virtual int deviceId() const = 0;
};
