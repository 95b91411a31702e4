#pragma once

#include "midi/ports/LoopbackMidiService.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace kvtest {

// The simulated piano's MIDI output: what it sends leaves from a source of the loopback service
// on a thread of its own, in order, each message once its time has come. A test can hold the
// output and release it, to make replies late or to interleave them with requests without
// sleeping. Thread-safe.
class PianoOutput {
public:
    PianoOutput(LoopbackMidiService& service, MidiEndpointRef source);
    ~PianoOutput(); // what is not yet sent is dropped
    PianoOutput(const PianoOutput&) = delete;
    PianoOutput& operator=(const PianoOutput&) = delete;

    // Sends the bytes after the delay (counted from now), in packets of packetSize bytes
    // (0: one packet).
    void send(std::vector<uint8_t> bytes, std::chrono::milliseconds delay, size_t packetSize);
    // While held, messages queue up; releasing sends them, in order, and ends the hold.
    void hold();
    void release();
    // Waits until everything queued has been handed to the service and delivered; false when
    // the time-out passes first (always while held).
    bool waitIdle(std::chrono::milliseconds timeout);

private:
    struct Message {
        std::chrono::steady_clock::time_point due;
        std::vector<uint8_t> bytes;
        size_t packetSize = 0;
    };

    void run();

    LoopbackMidiService& m_service;
    const MidiEndpointRef m_source;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Message> m_queue;
    bool m_holding = false;
    bool m_sending = false;
    bool m_stop = false;
    std::thread m_thread;
};

} // namespace kvtest
