#include "midi/ports/MidiReadDispatch.h"

void MidiReadDispatch::add(MidiPortRef port, MidiReadProc read) {
    auto proc = std::make_shared<MidiReadProc>(std::move(read));
    std::lock_guard lock(m_mutex);
    m_procs[port] = std::move(proc);
}

void MidiReadDispatch::remove(MidiPortRef port) {
    {
        std::lock_guard lock(m_mutex);
        m_procs.erase(port);
    }
    // A delivery that found the procedure before the erase may still be running; the next one
    // will not find it. Waiting on the receive thread itself would never end.
    if (std::this_thread::get_id() != m_receiveThread.load()) {
        std::lock_guard wait(m_deliverMutex);
    }
}

bool MidiReadDispatch::contains(MidiPortRef port) const {
    std::lock_guard lock(m_mutex);
    return m_procs.count(port) != 0;
}

bool MidiReadDispatch::deliver(MidiPortRef port, MidiPacketList packets) {
    std::lock_guard running(m_deliverMutex);
    std::shared_ptr<MidiReadProc> proc;
    {
        std::lock_guard lock(m_mutex);
        auto it = m_procs.find(port);
        if (it == m_procs.end())
            return false;
        proc = it->second;
    }
    (*proc)(packets);
    return true;
}
