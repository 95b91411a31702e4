#pragma once

#include "midi/ports/LoopbackMidiService.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

// A thread-safe list of events, so that a test can check the order in which several parties
// (a destination, a fake device) saw things happen.
class MidiEventLog {
public:
    void add(std::string event);
    std::vector<std::string> events() const;
    void clear();

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_events;
};

// Records what reaches a loopback destination: one entry per packet list, each packet as hex
// text ("F0 43 F7"). Optionally adds "send <packets joined by |>" to a shared log.
class MidiPacketRecorder {
public:
    explicit MidiPacketRecorder(MidiEventLog* log = nullptr) : m_log(log) {}

    // The procedure to give the destination; the recorder must outlive the destination.
    LoopbackMidiService::DestinationProc proc();

    std::vector<std::vector<std::string>> lists() const;
    // Every packet of every list, in order.
    std::vector<std::string> packets() const;
    // Waits until at least count lists have arrived; false on time-out.
    bool waitForLists(size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(5));
    void clear();

private:
    void record(MidiPacketList packets);

    MidiEventLog* m_log;
    mutable std::mutex m_mutex;
    std::condition_variable m_arrived;
    std::vector<std::vector<std::string>> m_lists;
};
