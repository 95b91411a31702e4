#pragma once

#include "midi/ports/MidiService.h"

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

// The read procedures of a service's input ports, and their safe removal: a backend's receive
// thread hands each packet list to `deliver`, and `remove` returns only when the procedure of
// that port is no longer running (unless it is called from the receive thread itself).
class MidiReadDispatch {
public:
    // Registers the read procedure of a port under the reference the backend gave it.
    void add(MidiPortRef port, MidiReadProc read);
    // Forgets the port's procedure and waits until a delivery to it has finished.
    void remove(MidiPortRef port);
    // Whether the port is registered.
    bool contains(MidiPortRef port) const;
    // Runs the port's procedure with the packets; false when the port is not registered.
    // Called only on the receive thread.
    bool deliver(MidiPortRef port, MidiPacketList packets);
    // Names the thread that calls `deliver`, so that `remove` from it does not wait for itself.
    void setReceiveThread(std::thread::id id) { m_receiveThread.store(id); }

private:
    mutable std::mutex m_mutex; // guards m_procs
    std::map<MidiPortRef, std::shared_ptr<MidiReadProc>> m_procs;
    std::mutex m_deliverMutex; // held while a read procedure runs
    std::atomic<std::thread::id> m_receiveThread;
};
