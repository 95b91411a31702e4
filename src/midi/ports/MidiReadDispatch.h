#pragma once

#include "midi/ports/MidiService.h"

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>

// The procedures a MIDI service calls with packet lists, and their safe removal: the read
// procedures of its input ports, which its receive thread calls, and the loopback service's
// destinations, which run on the sending thread. `remove` returns only when no call of that
// port's procedure is running any more, except the calls that the removing thread is itself
// inside of, so that a procedure may remove its own port.
class MidiReadDispatch {
public:
    // Registers the procedure of a port under the reference the service gave it; a port that
    // has one already gets the new one for its next calls.
    void add(MidiPortRef port, MidiReadProc read);
    // Forgets the port's procedure and waits until the calls of it running on other threads
    // have finished. Must not be called while holding a lock that the procedure takes.
    void remove(MidiPortRef port);
    // Whether the port is registered.
    bool contains(MidiPortRef port) const;
    // Runs the port's procedure with the packets on the calling thread (an empty procedure
    // takes them and does nothing); false when the port is not registered. Any thread, and
    // several at once. Allocates nothing.
    bool deliver(MidiPortRef port, MidiPacketList packets);

private:
    struct Entry {
        std::shared_ptr<MidiReadProc> proc;
        int running = 0; // calls in progress, of this and of earlier procedures of the port
    };

    void finish(Entry& entry);

    mutable std::mutex m_mutex; // guards everything below
    std::condition_variable m_finished;
    std::map<MidiPortRef, std::shared_ptr<Entry>> m_entries;
    int m_waiting = 0; // removals waiting for calls to finish
};
