#pragma once

#include "midi/ports/MidiService.h"

#include <memory>

// The MIDI service over the ALSA sequencer. The client is one sequencer client; sources are
// the readable, subscribable ports of the other clients, destinations the writable ones, each
// with its port name as name and its client name as model. Our ports are generic MIDI
// application ports, so patch bays and aconnect see them. When the sequencer cannot be opened
// the lists are empty and every creation fails, without a word on the terminal.
class AlsaMidiService : public MidiService {
public:
    AlsaMidiService();
    ~AlsaMidiService() override; // stops the receive thread and closes the client

    std::vector<MidiEndpoint> sources() override;
    std::vector<MidiEndpoint> destinations() override;
    bool createClient(const std::string& name) override;
    MidiPortRef createInputPort(const std::string& name, MidiReadProc read) override;
    MidiPortRef createOutputPort(const std::string& name) override;
    bool connectSource(MidiPortRef port, MidiEndpointRef source) override;
    void disconnectSource(MidiPortRef port, MidiEndpointRef source) override;
    void disposePort(MidiPortRef port) override;
    // Sends blocking and waits until the sequencer has taken every event, so that a long dump
    // never overruns its buffer. False when the sequencer refuses an event (the destination's
    // client is gone); what is still in the output buffer then is dropped.
    bool send(MidiPortRef port, MidiEndpointRef destination, MidiPacketList packets) override;

    // Whether the sequencer device can be opened on this machine.
    static bool SequencerAvailable();

private:
    struct impl;
    std::unique_ptr<impl> m_impl;
};
