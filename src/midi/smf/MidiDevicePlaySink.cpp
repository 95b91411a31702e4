/*
 * Forwards each call to the device's MidiOut, sending short messages with SendMethod::Normal and
 * handing system-exclusive bytes to drvSend.
 */
#include "midi/smf/MidiDevicePlaySink.h"

#include "midi/device/MidiDevice.h"

void MidiDevicePlaySink::sendShort(MidiMessage message) {
    m_device.MidiOut.sendMidiMessage(message, SendMethod::Normal);
}

void MidiDevicePlaySink::sendSysex(const Buffer& message) {
    m_device.MidiOut.drvSend(message);
}

void MidiDevicePlaySink::sendSoundsOff(int channel) {
    m_device.MidiOut.sendSoundsOff(channel);
}
