/*
 * Queues outgoing messages and emits them from one worker thread in queue order. A single
 * condition variable serves both directions: callers wake the worker, and the worker wakes whoever
 * waits for it to go idle.
 */
#include "support/piano/PianoOutput.h"

namespace kvtest {

PianoOutput::PianoOutput(LoopbackMidiService& service, MidiEndpointRef source)
    : m_service(service), m_source(source), m_thread([this] { run(); }) {}

PianoOutput::~PianoOutput() {
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

void PianoOutput::send(std::vector<uint8_t> bytes, std::chrono::milliseconds delay,
                       size_t packetSize) {
    {
        std::lock_guard lock(m_mutex);
        m_queue.push_back({std::chrono::steady_clock::now() + delay, std::move(bytes), packetSize});
    }
    m_wake.notify_all();
}

void PianoOutput::hold() {
    std::lock_guard lock(m_mutex);
    m_holding = true;
}

void PianoOutput::release() {
    {
        std::lock_guard lock(m_mutex);
        m_holding = false;
    }
    m_wake.notify_all();
}

bool PianoOutput::waitIdle(std::chrono::milliseconds timeout) {
    std::unique_lock lock(m_mutex);
    if (!m_wake.wait_for(lock, timeout, [this] { return m_queue.empty() && !m_sending; }))
        return false;
    lock.unlock();
    return m_service.waitIdle(timeout);
}

void PianoOutput::run() {
    std::unique_lock lock(m_mutex);
    while (true) {
        m_wake.wait(lock, [this] { return m_stop || (!m_queue.empty() && !m_holding); });
        if (m_stop)
            return;
        // hold() does not notify, but the predicate is checked again at the due time, so a hold
        // set during the wait still keeps the message queued.
        if (m_wake.wait_until(lock, m_queue.front().due, [this] { return m_stop || m_holding; })) {
            if (m_stop)
                return;
            continue;
        }
        Message message = std::move(m_queue.front());
        m_queue.pop_front();
        m_sending = true;
        // Emitting without the lock lets send() and hold() go on meanwhile; m_sending tells
        // waitIdle() that the popped message is still on its way.
        lock.unlock();
        m_service.emit(m_source, message.bytes, message.packetSize);
        lock.lock();
        m_sending = false;
        m_wake.notify_all();
    }
}

} // namespace kvtest
