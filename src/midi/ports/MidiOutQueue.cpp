/*
 * Pushed messages are sorted by status into three stores, each under its own spin lock: notes, a
 * table of controller values, and everything else as raw bytes. `take` drains them one after
 * another, so the order between the stores is not kept. No two of the locks are held at once, so
 * they cannot deadlock, but a push during `take` may land in a store already drained.
 */
#include "midi/ports/MidiOutQueue.h"

#include "midi/ports/MidiWire.h"

#include <cstring>
#include <mutex>
#include <sched.h>

namespace {

// Marks an empty slot; valid controller values end at 127.
constexpr uint8_t kNoValue = 0xFF;

void Pause() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

void AppendMessage(Buffer& out, uint32_t message) {
    uint8_t bytes[3] = {uint8_t(message), uint8_t(message >> 8), uint8_t(message >> 16)};
    out.insert(out.end(), bytes, bytes + ShortMessageLength(bytes[0]));
}

} // namespace

void MidiOutQueue::SpinLock::lock() {
    while (m_flag.test_and_set(std::memory_order_acquire)) {
        int pauses = 1;
        // Waiters only read the flag until it looks free, which spares the cache line the repeated
        // writes of `test_and_set`. The count goes 1, 10, 100, and at 1000 each round yields
        // instead.
        while (m_flag.test(std::memory_order_relaxed)) {
            if (pauses > 100) {
                sched_yield();
                continue;
            }
            for (int i = 0; i < pauses; ++i)
                Pause();
            pauses *= 10;
        }
    }
}

MidiOutQueue::MidiOutQueue() {
    m_other.reserve(256);
    m_notes.reserve(256);
    std::memset(m_controllers, kNoValue, sizeof m_controllers);
}

void MidiOutQueue::setOn(bool on) {
    // Emptied before the switch: clearing afterwards would wipe messages that other threads push
    // once they see the queue on.
    if (on)
        clear();
    m_useQueue.store(on, std::memory_order_relaxed);
}

void MidiOutQueue::clear() {
    {
        std::lock_guard lock(m_otherLock);
        m_other.clear();
    }
    {
        std::lock_guard lock(m_controllerLock);
        std::memset(m_controllers, kNoValue, sizeof m_controllers);
    }
    std::lock_guard lock(m_noteLock);
    m_notes.clear();
}

void MidiOutQueue::pushMessage(uint32_t message) {
    uint8_t status = message & 0xFF;
    if (status >= 0x80 && status <= 0x9F) {
        // The mask keeps the note and drops the release velocity: 0x83, 60, 64 becomes 0x93, 60,
        // 0.
        if (status < 0x90)
            message = (message & 0x00FF00) | (status + 0x10);
        std::lock_guard lock(m_noteLock);
        AppendMessage(m_notes, message);
    } else if ((status & 0xF0) == 0xB0) {
        std::lock_guard lock(m_controllerLock);
        // A newer value overwrites the older: controller 7 set to 100 and then 90 leaves 90. The
        // mask keeps the index inside the 128 columns.
        m_controllers[status & 0x0F][(message >> 8) & 0x7F] = uint8_t(message >> 16);
    } else {
        std::lock_guard lock(m_otherLock);
        AppendMessage(m_other, message);
    }
}

void MidiOutQueue::pushBytes(ByteSpan bytes) {
    std::lock_guard lock(m_otherLock);
    m_other.insert(m_other.end(), bytes.begin(), bytes.end());
}

void MidiOutQueue::take(Buffer& out) {
    {
        std::lock_guard lock(m_otherLock);
        out.insert(out.end(), m_other.begin(), m_other.end());
        m_other.clear();
    }
    {
        std::lock_guard lock(m_controllerLock);
        for (int channel = 0; channel < 16; ++channel) {
            for (int controller = 0; controller < 128; ++controller) {
                uint8_t& value = m_controllers[channel][controller];
                if (value == kNoValue)
                    continue;
                AppendMessage(out, uint32_t(0xB0 + channel) | uint32_t(controller) << 8 |
                                       uint32_t(value) << 16);
                value = kNoValue;
            }
        }
    }
    std::lock_guard lock(m_noteLock);
    out.insert(out.end(), m_notes.begin(), m_notes.end());
    m_notes.clear();
}
