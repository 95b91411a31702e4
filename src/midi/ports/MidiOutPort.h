#pragma once

#include "core/values/Buffer.h"
#include "midi/messages/MidiMessage.h"
#include "midi/messages/Sysex.h"
#include "midi/ports/MidiPort.h"

#include <functional>
#include <memory>

// The pauses of an output port in milliseconds, and how it sleeps them; tests shorten or
// record them.
struct MidiOutPauses {
    int afterLongSysexMs = 10;         // after a system-exclusive message of more than one packet
    int afterPatchMs = 50;             // after a patch sent with the normal method
    std::function<void(int ms)> sleep; // null: the sending thread sleeps
};

// An output port: short messages, patches and system-exclusive messages. The sends through the
// device ask its `canSend` first and report to its `onSend` after a normal send that
// succeeded; the driver sends (`drvSend`) ask and report nothing. Every send on a closed port
// returns false. Any thread may send; a port is opened and closed only while no other thread
// sends on it. The device must outlive the port, which calls it when it closes.
class MidiOutPort : public MidiPort {
public:
    explicit MidiOutPort(IMidiPortDevice* device, MidiOutPauses pauses = {});
    ~MidiOutPort() override; // closes the port, with All Notes Off

    bool isIn() const override { return false; }
    bool open() override;
    // Sends All Notes Off on each of the 16 channels through the device, then disposes the port.
    void close() override;
    bool isOpen() const;
    bool operator==(const MidiOutPort& other) const;

    // One short message, only as many bytes as its status takes. False when closed, queued,
    // malformed (no status byte, or a data byte of 0x80 or more), or when the service did not
    // take it (the destination is gone).
    bool drvSend(MidiMessage message);
    // A whole system-exclusive message in packets of at most 256 bytes, then the device's
    // pause, all under the port's lock, so that two messages never interleave. False when
    // closed, queued, empty or not taken by the service (then without the pauses).
    bool drvSend(const Buffer& sysex);
    // Bank select MSB, bank select LSB and program change on the channel; the result of the
    // first. An invalid patch (a byte of 0x80 or more) sends nothing.
    bool drvSend(Patch patch, int channel);

    bool sendMidiMessage(MidiMessage& message, SendMethod method);
    bool sendSysex(Sysex& message, SendMethod method);
    // Channel -1 means the device's receive channel (the caller's variable gets it).
    bool sendPatch(Patch& patch, int& channel, SendMethod method);
    // The universal identity request with the device's number; asks and reports nothing.
    bool idRequest();

    // Sends what the queue holds; nothing when closed.
    void flush();
    // Switches the queue on (emptied) or off.
    void useQueue(bool on);

    // Convenience sends through the device with the normal method; channels are 0 to 15.
    void sendController(int controller, int value, int channel);
    void sendLocalControl(bool on, int channel);
    void sendNote(int note, int velocity, int channel); // a velocity below 1 is sent as 0
    void sendNoteOn(int note, int velocity, int channel);
    void sendNoteOff(int note, int channel); // a note on with velocity 0
    void songSelect(int song);
    void midiStart();
    void midiStop();
    void sendNotesOff(int channel);
    void sendSoundsOff(int channel);
    void resetControllers(int channel);
    void resetPitchBend(int channel);
    // The reset value of each controller 0 to 99 that has one, on the channels first to last.
    void resetControllersManually(int firstChannel, int lastChannel);

    struct impl;

private:
    // Asks the device, sends with the driver and reports, with the normal method.
    void sendReported(MidiMessage message);

    std::unique_ptr<impl> m_impl;
};
