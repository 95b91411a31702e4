#pragma once

#include "core/values/Buffer.h"

#include <atomic>
#include <cstdint>

// The output queue of a port, off unless switched on: while on, short messages and
// system-exclusive bytes are held back until `take`. Notes keep their order, each controller
// keeps only its latest value, everything else keeps its order. Any thread may push; each
// class of message has a spin lock of its own.
class MidiOutQueue {
public:
    MidiOutQueue();

    bool isOn() const { return m_useQueue.load(std::memory_order_relaxed); }
    // Switching on empties the queue.
    void setOn(bool on);
    // A short message (status in bits 0 to 7, data in bits 8 to 23); a note off is held as a
    // note on with velocity 0.
    void pushMessage(uint32_t message);
    // Raw bytes, such as a whole system-exclusive message.
    void pushBytes(ByteSpan bytes);
    // Appends what the queue holds to out and empties it: other messages and system-exclusive
    // bytes first, then the latest value of each controller by channel and controller number,
    // then the notes in the order they came.
    void take(Buffer& out);

private:
    // A test-and-set lock whose waiters back off: one pause, then ten, then a hundred, then
    // they yield the processor.
    class SpinLock {
    public:
        void lock();
        void unlock() { m_flag.clear(std::memory_order_release); }

    private:
        std::atomic_flag m_flag = ATOMIC_FLAG_INIT;
    };

    void clear();

    std::atomic<bool> m_useQueue{false};
    SpinLock m_otherLock;
    SpinLock m_controllerLock;
    SpinLock m_noteLock;
    Buffer m_other;
    uint8_t m_controllers[16][128];
    Buffer m_notes;
};
