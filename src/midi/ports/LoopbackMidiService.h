#pragma once

#include "midi/ports/MidiReadDispatch.h"
#include "midi/ports/MidiService.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

// A MIDI service inside the process: virtual sources that a test or the simulated piano makes
// send, and virtual destinations whose procedure gets what our output ports send. What a
// source sends reaches the connected input ports on a receive thread of the service's own, in
// the order it was sent, cut into packets of any size the sender asks for.
class LoopbackMidiService : public MidiService {
public:
    // Called on the sending thread with each packet list sent to the destination.
    using DestinationProc = std::function<void(MidiPacketList)>;
    using Packets = std::vector<std::vector<uint8_t>>;

    LoopbackMidiService();
    ~LoopbackMidiService() override; // stops the receive thread; what is still queued is dropped

    // Virtual endpoints; listed after those added before them.
    MidiEndpointRef addSource(const std::string& name, const std::string& model = {});
    MidiEndpointRef addDestination(const std::string& name, const std::string& model = {},
                                   DestinationProc proc = {});
    void setDestinationProc(MidiEndpointRef destination, DestinationProc proc);
    // Removes a source or destination with its connections; unknown references are ignored.
    // Once it returns, a removed destination's procedure is no longer called on any thread
    // (unless it is called from inside that procedure: then only the running call finishes),
    // so whatever the procedure uses may go. Must not be called while holding a lock that the
    // procedure takes.
    void removeEndpoint(MidiEndpointRef endpoint);

    // Sends bytes from a source as one packet list, cut into packets of at most packetSize
    // bytes (0: one packet). Returns at once; the receive thread delivers. An unknown source
    // or empty bytes send nothing.
    void emit(MidiEndpointRef source, std::span<const uint8_t> bytes, size_t packetSize = 0);
    // Sends the packets, exactly as given, as one packet list from a source.
    void emitPackets(MidiEndpointRef source, Packets packets);
    // Waits until everything sent from the sources so far has been delivered; false when the
    // time-out passes first.
    bool waitIdle(std::chrono::milliseconds timeout = std::chrono::seconds(5));

    // The client's name, empty before `createClient`.
    std::string clientName() const;
    // The input ports connected to a source now.
    int connectionCount(MidiEndpointRef source) const;
    // The ports of our client that exist now.
    int portCount() const;

    std::vector<MidiEndpoint> sources() override;
    std::vector<MidiEndpoint> destinations() override;
    bool createClient(const std::string& name) override;
    MidiPortRef createInputPort(const std::string& name, MidiReadProc read) override;
    MidiPortRef createOutputPort(const std::string& name) override;
    bool connectSource(MidiPortRef port, MidiEndpointRef source) override;
    void disconnectSource(MidiPortRef port, MidiEndpointRef source) override;
    void disposePort(MidiPortRef port) override;
    bool send(MidiPortRef port, MidiEndpointRef destination, MidiPacketList packets) override;

private:
    struct Job {
        MidiEndpointRef source;
        Packets packets;
    };

    void receiveLoop();
    void deliver(const Job& job);
    bool hasSource(MidiEndpointRef source) const; // m_mutex held

    mutable std::mutex m_mutex; // guards everything below but the thread
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::string m_clientName;
    uint32_t m_nextRef = 1;
    std::vector<MidiEndpoint> m_sources;
    std::vector<MidiEndpoint> m_destinations;
    std::map<MidiPortRef, bool> m_ports; // port -> is an input port
    std::set<std::pair<MidiPortRef, MidiEndpointRef>> m_connections;
    std::deque<Job> m_queue;
    bool m_delivering = false;
    bool m_stop = false;

    MidiReadDispatch m_dispatch;         // the read procedures of our input ports
    MidiReadDispatch m_destinationProcs; // under the destinations' references
    std::thread m_thread;
};
