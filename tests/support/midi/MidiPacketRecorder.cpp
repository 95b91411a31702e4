/*
 * Turns the packet lists that reach a loopback destination into hex text for tests to compare, and
 * keeps an ordered log of events from several sources. Each packet list is handed to the recorder
 * through the procedure it gives out, noted in the log if there is one, then stored, and waiting
 * tests are woken. Log and recorder each guard their data with a mutex of their own and hand out
 * copies.
 */
#include "support/midi/MidiPacketRecorder.h"

#include "support/midi/MidiBytes.h"

void MidiEventLog::add(std::string event) {
    std::lock_guard lock(m_mutex);
    m_events.push_back(std::move(event));
}

std::vector<std::string> MidiEventLog::events() const {
    std::lock_guard lock(m_mutex);
    return m_events;
}

void MidiEventLog::clear() {
    std::lock_guard lock(m_mutex);
    m_events.clear();
}

LoopbackMidiService::DestinationProc MidiPacketRecorder::proc() {
    return [this](MidiPacketList packets) { record(packets); };
}

void MidiPacketRecorder::record(MidiPacketList packets) {
    std::vector<std::string> list;
    std::string joined;
    for (const MidiPacket& packet : packets) {
        list.push_back(HexText(packet.bytes));
        // Two packets 90 3C 64 and 80 3C 00 become "90 3C 64|80 3C 00"; the separator is left out
        // before the first.
        joined += (joined.empty() ? "" : "|") + list.back();
    }
    // Logging comes before the list is stored, so a test woken by waitForLists already finds the
    // "send" event in the log. It also happens outside this recorder's lock, so the two mutexes
    // are not held together.
    if (m_log)
        m_log->add("send " + joined);
    std::lock_guard lock(m_mutex);
    m_lists.push_back(std::move(list));
    m_arrived.notify_all();
}

std::vector<std::vector<std::string>> MidiPacketRecorder::lists() const {
    std::lock_guard lock(m_mutex);
    return m_lists;
}

std::vector<std::string> MidiPacketRecorder::packets() const {
    std::vector<std::string> all;
    for (const auto& list : lists())
        all.insert(all.end(), list.begin(), list.end());
    return all;
}

bool MidiPacketRecorder::waitForLists(size_t count, std::chrono::milliseconds timeout) {
    std::unique_lock lock(m_mutex);
    return m_arrived.wait_for(lock, timeout, [&] { return m_lists.size() >= count; });
}

void MidiPacketRecorder::clear() {
    std::lock_guard lock(m_mutex);
    m_lists.clear();
}
