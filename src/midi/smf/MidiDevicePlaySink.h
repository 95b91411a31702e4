#pragma once

#include "midi/smf/MidiPlaySink.h"

class MidiDevice;

// Plays a MIDI file to a device's main output: short messages as normal sends (asked of and
// reported to the device), system-exclusive messages by the driver under the port's lock. A
// closed port drops everything without a word.
class MidiDevicePlaySink : public MidiPlaySink {
public:
    explicit MidiDevicePlaySink(MidiDevice& device) : m_device(device) {}
    void sendShort(MidiMessage message) override;
    void sendSysex(const Buffer& message) override;
    void sendSoundsOff(int channel) override;

private:
    MidiDevice& m_device;
};
