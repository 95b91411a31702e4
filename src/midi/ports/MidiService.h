#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

// Reference to an endpoint (a source or a destination) of the MIDI service; 0 is none.
using MidiEndpointRef = uint32_t;
// Reference to a port of our own client; 0 is none.
using MidiPortRef = uint32_t;

// Bytes that travel together: whole short messages, or a piece of a system-exclusive message.
// Everything this system sends leaves at once, so a packet carries no time stamp.
struct MidiPacket {
    std::span<const uint8_t> bytes;
};
using MidiPacketList = std::span<const MidiPacket>;

// One source or destination of the system as the service lists it.
struct MidiEndpoint {
    MidiEndpointRef ref = 0;
    std::string name;
    std::string model; // may be empty
};

// Called on the service's receive thread with every packet list that reaches an input port.
using MidiReadProc = std::function<void(MidiPacketList)>;

// The platform's MIDI service as the port layer sees it. One client per process; ports of that
// client connect to the system's sources and send to its destinations. Every operation fails
// quietly (0, false or nothing) when the service is not available.
class MidiService {
public:
    virtual ~MidiService() = default;

    // The sources and destinations of the system, in the service's order. An endpoint's index
    // in these lists is valid until they change.
    virtual std::vector<MidiEndpoint> sources() = 0;
    virtual std::vector<MidiEndpoint> destinations() = 0;

    // Creates the client of this process under the name; true also when it exists already.
    virtual bool createClient(const std::string& name) = 0;

    // An input port that hands what its connected sources send to read, on the receive thread.
    // 0 when there is no client or the port cannot be made.
    virtual MidiPortRef createInputPort(const std::string& name, MidiReadProc read) = 0;
    // An output port; 0 when there is no client or the port cannot be made.
    virtual MidiPortRef createOutputPort(const std::string& name) = 0;

    // Connects a source to an input port; false when either is unknown.
    virtual bool connectSource(MidiPortRef port, MidiEndpointRef source) = 0;
    // Disconnects a source; unknown ports and sources are ignored.
    virtual void disconnectSource(MidiPortRef port, MidiEndpointRef source) = 0;

    // Disposes a port. Once this returns, the port's read procedure does not run again, unless
    // it is called from that read procedure itself: then only the running call finishes.
    // Must not be called while holding a lock that the read procedure takes.
    virtual void disposePort(MidiPortRef port) = 0;

    // Sends the packets from an output port to a destination, in order, and returns once the
    // service has taken them: true then. False when the port or the destination is unknown
    // (a destination unplugged since the port opened among them) or the service refused the
    // packets; what was not taken by then is dropped, not sent later.
    virtual bool send(MidiPortRef port, MidiEndpointRef destination, MidiPacketList packets) = 0;
};

// The service the ports of this process use. When none has been chosen, the first call opens
// the ALSA sequencer service (which lists nothing when the sequencer cannot be opened).
std::shared_ptr<MidiService> CurrentMidiService();

// Chooses the service for the ports opened from now on (tests choose a loopback service);
// ports already open keep the service they were opened with. Null goes back to the default.
void UseMidiService(std::shared_ptr<MidiService> service);
