#include "midi/ports/MidiReadDispatch.h"

namespace {

// The calls running on this thread, innermost first; each lives on the stack of `deliver`.
struct RunningCall {
    const void* entry;
    const RunningCall* outer;
};
thread_local const RunningCall* t_innermost = nullptr;

// How many of the calls running on this thread are of the entry.
int CallsOnThisThread(const void* entry) {
    int count = 0;
    for (const RunningCall* call = t_innermost; call; call = call->outer)
        count += call->entry == entry;
    return count;
}

} // namespace

void MidiReadDispatch::add(MidiPortRef port, MidiReadProc read) {
    auto proc = std::make_shared<MidiReadProc>(std::move(read));
    std::lock_guard lock(m_mutex);
    auto& entry = m_entries[port];
    if (!entry)
        entry = std::make_shared<Entry>();
    entry->proc = std::move(proc);
}

void MidiReadDispatch::remove(MidiPortRef port) {
    std::unique_lock lock(m_mutex);
    auto it = m_entries.find(port);
    if (it == m_entries.end())
        return;
    std::shared_ptr<Entry> entry = std::move(it->second);
    m_entries.erase(it);
    // A call that found the procedure before the erase may still be running; the next one will
    // not find it. The calls this thread is inside of end only after this returns.
    const int own = CallsOnThisThread(entry.get());
    ++m_waiting;
    m_finished.wait(lock, [&] { return entry->running <= own; });
    --m_waiting;
}

bool MidiReadDispatch::contains(MidiPortRef port) const {
    std::lock_guard lock(m_mutex);
    return m_entries.count(port) != 0;
}

bool MidiReadDispatch::deliver(MidiPortRef port, MidiPacketList packets) {
    std::shared_ptr<Entry> entry;
    std::shared_ptr<MidiReadProc> proc;
    {
        std::lock_guard lock(m_mutex);
        auto it = m_entries.find(port);
        if (it == m_entries.end())
            return false;
        entry = it->second;
        proc = entry->proc;
        ++entry->running;
    }
    const RunningCall call{entry.get(), t_innermost};
    t_innermost = &call;
    // Ends the call also when the procedure throws.
    struct Finish {
        MidiReadDispatch* self;
        Entry& entry;
        const RunningCall& call;
        ~Finish() {
            t_innermost = call.outer;
            self->finish(entry);
        }
    } finish{this, *entry, call};
    if (*proc)
        (*proc)(packets);
    return true;
}

void MidiReadDispatch::finish(Entry& entry) {
    std::lock_guard lock(m_mutex);
    --entry.running;
    if (m_waiting > 0)
        m_finished.notify_all();
}
