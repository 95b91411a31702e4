#pragma once

#include "midi/messages/MidiMessage.h"
#include "midi/messages/Sysex.h"

class MidiDevice;
class MidiInPort;
class MidiOutPort;

// The send and receive hooks of the device, the hub, the panels and the controls. canSend may
// change the item (the channel of a patch included) and answers false to stop it; onSend follows
// only a normal send that succeeded; onReceive runs on the main thread. An object that overrides
// nothing lets every item through and ignores every report.
class MidiClient {
public:
    virtual ~MidiClient() = default;

    virtual void MidiReceive() {}
    virtual bool canSend(MidiOutPort& /*port*/, MidiMessage& /*message*/, SendMethod /*method*/) {
        return true;
    }
    virtual bool canSend(MidiOutPort& /*port*/, Sysex& /*message*/, SendMethod /*method*/) {
        return true;
    }
    virtual bool canSend(MidiOutPort& /*port*/, Patch& /*patch*/, int& /*channel*/,
                         SendMethod /*method*/) {
        return true;
    }
    virtual void onSend(MidiOutPort& /*port*/, MidiMessage /*message*/) {}
    virtual void onSend(MidiOutPort& /*port*/, const Sysex& /*message*/) {}
    virtual void onSend(MidiOutPort& /*port*/, Patch /*patch*/, int& /*channel*/) {}
    virtual void onReceive(MidiInPort& /*port*/, MidiMessage /*message*/) {}
    virtual void onReceive(MidiInPort& /*port*/, const Sysex& /*message*/) {}
    virtual void onReceive(MidiInPort& /*port*/, Patch /*patch*/, int& /*channel*/) {}
};

// The hook for a parameter change that the device reports.
class SynthClient {
public:
    virtual ~SynthClient() = default;
    virtual void onSynthParamChanged(int /*param*/, int /*value*/) {}
};

// An object that works for one MidiDevice.
class IMidiDeviceClient {
public:
    virtual ~IMidiDeviceClient() = default;
    virtual MidiDevice* device() const = 0;
};

// Holds the device it works for, not owned; null when built without one.
class MidiDeviceClient : public IMidiDeviceClient {
public:
    explicit MidiDeviceClient(MidiDevice* device) : m_device(device) {}
    MidiDevice* device() const override { return m_device; }

private:
    MidiDevice* m_device;
};
