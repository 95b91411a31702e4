/*
 * Plays both the system's MIDI service and the endpoints behind it inside one process. Bytes
 * emitted from a source are queued, and a single receive thread carries them in order to the input
 * ports connected to that source, while send hands its packets to the destination's procedure
 * directly. One mutex guards the endpoints, ports, connections and queue, and it is released
 * before packets are delivered so that the procedures can call back in. A client must be created
 * before ports, and a source must exist before it can be connected or emit.
 */
#include "midi/ports/LoopbackMidiService.h"

#include "midi/ports/MidiWire.h"

#include <algorithm>

LoopbackMidiService::LoopbackMidiService() {
    // Started in the constructor's body, when the members that the loop uses have been
    // constructed.
    m_thread = std::thread([this] { receiveLoop(); });
}

LoopbackMidiService::~LoopbackMidiService() {
    {
        std::lock_guard lock(m_mutex);
        // Set under the mutex, so the loop cannot miss the wake-up between testing its condition
        // and going to sleep. A delivery under way is finished, but jobs still queued are dropped.
        // The join means the service must not be destroyed from its own receive thread.
        m_stop = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

MidiEndpointRef LoopbackMidiService::addSource(const std::string& name, const std::string& model) {
    std::lock_guard lock(m_mutex);
    // Sources, destinations and ports draw from one counter, so a reference never names two of
    // them.
    m_sources.push_back({m_nextRef++, name, model});
    return m_sources.back().ref;
}

MidiEndpointRef LoopbackMidiService::addDestination(const std::string& name,
                                                    const std::string& model,
                                                    DestinationProc proc) {
    std::lock_guard lock(m_mutex);
    m_destinations.push_back({m_nextRef++, name, model});
    m_destinationProcs.add(m_destinations.back().ref, std::move(proc));
    return m_destinations.back().ref;
}

void LoopbackMidiService::setDestinationProc(MidiEndpointRef destination, DestinationProc proc) {
    std::lock_guard lock(m_mutex);
    // Only replaces an existing procedure, so a late call for a removed destination does not bring
    // it back.
    if (m_destinationProcs.contains(destination))
        m_destinationProcs.add(destination, std::move(proc));
}

void LoopbackMidiService::removeEndpoint(MidiEndpointRef endpoint) {
    {
        std::lock_guard lock(m_mutex);
        std::erase_if(m_sources, [&](const MidiEndpoint& s) { return s.ref == endpoint; });
        std::erase_if(m_destinations, [&](const MidiEndpoint& d) { return d.ref == endpoint; });
        std::erase_if(m_connections, [&](const auto& c) { return c.second == endpoint; });
    }
    // Without our lock: the destination's procedure may call us while it finishes.
    m_destinationProcs.remove(endpoint);
}

void LoopbackMidiService::emit(MidiEndpointRef source, std::span<const uint8_t> bytes,
                               size_t packetSize) {
    Packets packets;
    // The bytes are copied because delivery happens later on the receive thread, when the caller's
    // span may be gone.
    for (const MidiPacket& p : CutIntoPackets(bytes, packetSize))
        packets.emplace_back(p.bytes.begin(), p.bytes.end());
    emitPackets(source, std::move(packets));
}

void LoopbackMidiService::emitPackets(MidiEndpointRef source, Packets packets) {
    if (packets.empty())
        return;
    {
        std::lock_guard lock(m_mutex);
        if (!hasSource(source))
            return;
        m_queue.push_back({source, std::move(packets)});
    }
    m_wake.notify_all();
}

bool LoopbackMidiService::waitIdle(std::chrono::milliseconds timeout) {
    std::unique_lock lock(m_mutex);
    // An empty queue is not enough, since a job leaves it before being delivered; m_delivering
    // covers that time. Called from a read procedure, this waits out its timeout, because that
    // very delivery is still running.
    return m_idle.wait_for(lock, timeout, [this] { return m_queue.empty() && !m_delivering; });
}

std::string LoopbackMidiService::clientName() const {
    std::lock_guard lock(m_mutex);
    return m_clientName;
}

int LoopbackMidiService::connectionCount(MidiEndpointRef source) const {
    std::lock_guard lock(m_mutex);
    return static_cast<int>(std::count_if(m_connections.begin(), m_connections.end(),
                                          [&](const auto& c) { return c.second == source; }));
}

int LoopbackMidiService::portCount() const {
    std::lock_guard lock(m_mutex);
    return static_cast<int>(m_ports.size());
}

std::vector<MidiEndpoint> LoopbackMidiService::sources() {
    std::lock_guard lock(m_mutex);
    return m_sources;
}

std::vector<MidiEndpoint> LoopbackMidiService::destinations() {
    std::lock_guard lock(m_mutex);
    return m_destinations;
}

bool LoopbackMidiService::createClient(const std::string& name) {
    std::lock_guard lock(m_mutex);
    // The first name stays; later calls succeed without changing it.
    if (m_clientName.empty())
        m_clientName = name;
    return true;
}

MidiPortRef LoopbackMidiService::createInputPort(const std::string&, MidiReadProc read) {
    MidiPortRef port = 0;
    {
        std::lock_guard lock(m_mutex);
        if (m_clientName.empty())
            return 0;
        port = m_nextRef++;
        // The flag holds the direction: true for an input port, false for an output port.
        // connectSource and send test it.
        m_ports[port] = true;
    }
    // Added after the lock is released; the caller cannot connect a source before it has the
    // returned reference.
    m_dispatch.add(port, std::move(read));
    return port;
}

MidiPortRef LoopbackMidiService::createOutputPort(const std::string&) {
    std::lock_guard lock(m_mutex);
    if (m_clientName.empty())
        return 0;
    MidiPortRef port = m_nextRef++;
    m_ports[port] = false;
    return port;
}

bool LoopbackMidiService::connectSource(MidiPortRef port, MidiEndpointRef source) {
    std::lock_guard lock(m_mutex);
    auto it = m_ports.find(port);
    if (it == m_ports.end() || !it->second || !hasSource(source))
        return false;
    m_connections.insert({port, source});
    return true;
}

void LoopbackMidiService::disconnectSource(MidiPortRef port, MidiEndpointRef source) {
    std::lock_guard lock(m_mutex);
    m_connections.erase({port, source});
}

void LoopbackMidiService::disposePort(MidiPortRef port) {
    {
        std::lock_guard lock(m_mutex);
        m_ports.erase(port);
        // Dropped before the read procedure, so jobs taken up from now on no longer pick this
        // port.
        std::erase_if(m_connections, [&](const auto& c) { return c.first == port; });
    }
    m_dispatch.remove(port);
}

bool LoopbackMidiService::send(MidiPortRef port, MidiEndpointRef destination,
                               MidiPacketList packets) {
    {
        std::lock_guard lock(m_mutex);
        auto it = m_ports.find(port);
        if (it == m_ports.end() || it->second)
            return false;
    }
    // The destination's procedure runs without our lock, so it may send from a source.
    return m_destinationProcs.deliver(destination, packets);
}

// Takes no lock itself; both callers already hold m_mutex.
bool LoopbackMidiService::hasSource(MidiEndpointRef source) const {
    return std::any_of(m_sources.begin(), m_sources.end(),
                       [&](const MidiEndpoint& s) { return s.ref == source; });
}

void LoopbackMidiService::receiveLoop() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stop || !m_queue.empty(); });
        if (m_stop)
            return;
        Job job = std::move(m_queue.front());
        m_queue.pop_front();
        // Set before the lock is released, so waitIdle cannot see an empty queue while this job is
        // still on its way.
        m_delivering = true;
        // deliver locks the mutex itself, and the read procedures may call the service.
        lock.unlock();
        deliver(job);
        lock.lock();
        m_delivering = false;
        if (m_queue.empty())
            m_idle.notify_all();
    }
}

void LoopbackMidiService::deliver(const Job& job) {
    std::vector<MidiPortRef> ports;
    {
        std::lock_guard lock(m_mutex);
        // Connections are looked up at delivery, not when the bytes were emitted, so a port
        // connected in between still receives them. Collecting the ports first lets a procedure
        // connect or disconnect without disturbing this loop.
        for (const auto& [port, source] : m_connections)
            if (source == job.source)
                ports.push_back(port);
    }
    std::vector<MidiPacket> packets;
    packets.reserve(job.packets.size());
    for (const auto& p : job.packets)
        packets.push_back({p});
    for (MidiPortRef port : ports)
        m_dispatch.deliver(port, packets);
}
