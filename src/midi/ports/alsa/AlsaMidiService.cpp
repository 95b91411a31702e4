/*
 * Implements the MIDI service over one ALSA sequencer client and a receive thread. Opening the
 * client starts the thread, which polls the sequencer and a stop descriptor, decodes each event
 * and hands the bytes to the dispatch under the event's destination port. Sending stays on the
 * caller's thread: the output port's encoder turns bytes into events, which are addressed,
 * buffered and drained under the mutex. Read procedures run without that mutex held by the receive
 * thread. Ports can be made only after createClient has succeeded.
 */
#include "midi/ports/alsa/AlsaMidiService.h"

#include "core/app/VDebug.h"
#include "midi/ports/MidiReadDispatch.h"
#include "midi/ports/MidiWire.h"
#include "midi/ports/alsa/AlsaEventCodec.h"

#include <alsa/asoundlib.h>
#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>
#include <poll.h>
#include <sys/eventfd.h>
#include <thread>
#include <unistd.h>

namespace {

extern "C" void QuietAlsaError(const char*, int, const char*, int, const char*, ...) {}

// ALSA writes its errors to stderr unless told otherwise; ours are reported by results.
void SilenceAlsa() {
    static std::once_flag once;
    // The handler is set for the whole ALSA library in this process, so once is enough.
    std::call_once(once, [] { snd_lib_error_set_handler(&QuietAlsaError); });
}

snd_seq_t* OpenSequencer() {
    SilenceAlsa();
    snd_seq_t* seq = nullptr;
    if (snd_seq_open(&seq, "default", SND_SEQ_OPEN_DUPLEX, 0) < 0)
        return nullptr;
    return seq;
}

// Packs client and port into one number, plus 1 so that 0 stays free for "none": client 128, port
// 0 gives 32768 + 1 = 32769.
MidiEndpointRef EndpointRef(int client, int port) {
    return static_cast<MidiEndpointRef>(((client & 0xFF) << 8 | (port & 0xFF)) + 1);
}

// Undoes EndpointRef: 32769 - 1 = 32768 is client 128, port 0. The reference must not be 0, which
// would wrap round to client 255, port 255; the callers check that first.
snd_seq_addr_t EndpointAddr(MidiEndpointRef ref) {
    snd_seq_addr_t addr;
    addr.client = static_cast<unsigned char>(((ref - 1) >> 8) & 0xFF);
    addr.port = static_cast<unsigned char>((ref - 1) & 0xFF);
    return addr;
}

// The ports of the other clients with all of the wanted capabilities.
std::vector<MidiEndpoint> ListEndpoints(snd_seq_t* seq, unsigned int wanted) {
    std::vector<MidiEndpoint> list;
    snd_seq_client_info_t* client = nullptr;
    snd_seq_port_info_t* port = nullptr;
    // When only the second allocation fails, the client record already exists and has to be freed.
    if (snd_seq_client_info_malloc(&client) < 0 || snd_seq_port_info_malloc(&port) < 0) {
        snd_seq_client_info_free(client);
        return list;
    }
    int self = snd_seq_client_id(seq);
    // Each query moves on to the next id above the one in the record, so -1 makes it start with
    // the lowest; the port query below works the same way.
    snd_seq_client_info_set_client(client, -1);
    while (snd_seq_query_next_client(seq, client) >= 0) {
        int id = snd_seq_client_info_get_client(client);
        if (id == SND_SEQ_CLIENT_SYSTEM || id == self)
            continue;
        snd_seq_port_info_set_client(port, id);
        snd_seq_port_info_set_port(port, -1);
        while (snd_seq_query_next_port(seq, port) >= 0) {
            unsigned int caps = snd_seq_port_info_get_capability(port);
            // Every wanted bit must be set: a port that can be read but not subscribed to is no
            // source for us.
            if ((caps & wanted) != wanted || (caps & SND_SEQ_PORT_CAP_NO_EXPORT))
                continue;
            list.push_back({EndpointRef(id, snd_seq_port_info_get_port(port)),
                            snd_seq_port_info_get_name(port),
                            snd_seq_client_info_get_name(client)});
        }
    }
    snd_seq_port_info_free(port);
    snd_seq_client_info_free(client);
    return list;
}

} // namespace

// createPort expects its caller to hold m_mutex, while list and open lock it themselves; the mutex
// is not recursive, so they must not be called with it held.
struct AlsaMidiService::impl {
    std::mutex m_mutex; // guards m_seq's output side, the port calls and m_encoders
    // Set before the receive thread starts and unchanged until that thread is joined, which is why
    // the thread can read it without the lock.
    snd_seq_t* m_seq = nullptr;
    // Holds output ports only, so a missing entry also tells send that the reference is not an
    // output port.
    std::map<MidiPortRef, std::unique_ptr<AlsaEventEncoder>> m_encoders;
    MidiReadDispatch m_dispatch;
    // Stays open when the sequencer could not be opened, for the next attempt to use.
    int m_stopFd = -1;
    std::thread m_thread;

    ~impl();
    std::vector<MidiEndpoint> list(unsigned int wanted);
    bool open(const std::string& name);
    MidiPortRef createPort(const std::string& name, unsigned int caps);
    void receiveLoop();
    void receive(AlsaEventDecoder& decoder, const snd_seq_event_t& event);
};

// The thread must be joined before the descriptor and the sequencer are closed, since it polls and
// reads both.
AlsaMidiService::impl::~impl() {
    if (m_thread.joinable()) {
        // An eventfd takes an 8-byte integer; a nonzero value makes it readable, which wakes the
        // poll that has no timeout.
        uint64_t one = 1;
        [[maybe_unused]] ssize_t n = write(m_stopFd, &one, sizeof one);
        m_thread.join();
    }
    if (m_stopFd >= 0)
        close(m_stopFd);
    if (m_seq)
        snd_seq_close(m_seq);
}

std::vector<MidiEndpoint> AlsaMidiService::impl::list(unsigned int wanted) {
    std::lock_guard lock(m_mutex);
    if (m_seq)
        return ListEndpoints(m_seq, wanted);
    // Before the client exists the lists come from a short-lived one.
    snd_seq_t* seq = OpenSequencer();
    if (!seq)
        return {};
    auto endpoints = ListEndpoints(seq, wanted);
    snd_seq_close(seq);
    return endpoints;
}

bool AlsaMidiService::impl::open(const std::string& name) {
    std::lock_guard lock(m_mutex);
    // A further call keeps the running client under its first name; the new name is not applied.
    if (m_seq)
        return true;
    if (m_stopFd < 0)
        m_stopFd = eventfd(0, EFD_CLOEXEC);
    if (m_stopFd < 0)
        return false;
    m_seq = OpenSequencer();
    if (!m_seq)
        return false;
    snd_seq_set_client_name(m_seq, name.c_str());
    // Started last, because the loop uses m_seq and m_stopFd from its first lines on.
    m_thread = std::thread([this] { receiveLoop(); });
    return true;
}

MidiPortRef AlsaMidiService::impl::createPort(const std::string& name, unsigned int caps) {
    if (!m_seq)
        return 0;
    int port = snd_seq_create_simple_port(
        m_seq, name.c_str(), caps, SND_SEQ_PORT_TYPE_MIDI_GENERIC | SND_SEQ_PORT_TYPE_APPLICATION);
    // ALSA counts ports from 0, so port 0 becomes reference 1 and 0 can mean failure; calls into
    // ALSA subtract the 1 again.
    return port < 0 ? 0 : static_cast<MidiPortRef>(port + 1);
}

void AlsaMidiService::impl::receiveLoop() {
    AlsaEventDecoder decoder;
    int count = snd_seq_poll_descriptors_count(m_seq, POLLIN);
    std::vector<pollfd> fds(static_cast<size_t>(count) + 1);
    snd_seq_poll_descriptors(m_seq, fds.data(), static_cast<unsigned int>(count), POLLIN);
    // The stop descriptor takes the extra last slot, after those of the sequencer.
    fds[static_cast<size_t>(count)] = {m_stopFd, POLLIN, 0};
    for (;;) {
        if (poll(fds.data(), fds.size(), -1) < 0 && errno != EINTR) {
            VDebug() << "MIDI input stopped: " << std::strerror(errno);
            return;
        }
        // Checked before reading, so a stop leaves waiting input undelivered.
        if (fds[static_cast<size_t>(count)].revents)
            return;
        // Only this thread reads events; the first read does not block after poll, and the
        // rest come from what that read buffered.
        do {
            snd_seq_event_t* event = nullptr;
            // A failed read, for instance after the input queue overran, ends this batch and goes
            // back to polling; it does not end the thread.
            if (snd_seq_event_input(m_seq, &event) < 0 || !event)
                break;
            // The event lies in the sequencer's input buffer, so it is dealt with before the next
            // read.
            receive(decoder, *event);
        } while (snd_seq_event_input_pending(m_seq, 0) > 0);
    }
}

void AlsaMidiService::impl::receive(AlsaEventDecoder& decoder, const snd_seq_event_t& event) {
    // One event is one packet: a long system-exclusive message arrives in pieces, which the
    // input port joins.
    auto bytes = decoder.decode(event);
    // Events without MIDI bytes, such as notices about subscriptions, end here.
    if (bytes.empty())
        return;
    // The packet views the decoder's buffer, which the next event overwrites: a read procedure
    // must copy what it wants to keep.
    MidiPacket packet{bytes};
    m_dispatch.deliver(static_cast<MidiPortRef>(event.dest.port) + 1, {&packet, 1});
}

AlsaMidiService::AlsaMidiService() : m_impl(std::make_unique<impl>()) {}

AlsaMidiService::~AlsaMidiService() = default;

bool AlsaMidiService::SequencerAvailable() {
    snd_seq_t* seq = OpenSequencer();
    if (!seq)
        return false;
    snd_seq_close(seq);
    return true;
}

std::vector<MidiEndpoint> AlsaMidiService::sources() {
    return m_impl->list(SND_SEQ_PORT_CAP_READ | SND_SEQ_PORT_CAP_SUBS_READ);
}

std::vector<MidiEndpoint> AlsaMidiService::destinations() {
    return m_impl->list(SND_SEQ_PORT_CAP_WRITE | SND_SEQ_PORT_CAP_SUBS_WRITE);
}

bool AlsaMidiService::createClient(const std::string& name) {
    return m_impl->open(name);
}

// Capabilities are seen from the other clients, which write to our input port; hence WRITE here
// and READ for an output port.
MidiPortRef AlsaMidiService::createInputPort(const std::string& name, MidiReadProc read) {
    std::lock_guard lock(m_impl->m_mutex);
    MidiPortRef port =
        m_impl->createPort(name, SND_SEQ_PORT_CAP_WRITE | SND_SEQ_PORT_CAP_SUBS_WRITE);
    if (port)
        m_impl->m_dispatch.add(port, std::move(read));
    return port;
}

MidiPortRef AlsaMidiService::createOutputPort(const std::string& name) {
    std::lock_guard lock(m_impl->m_mutex);
    MidiPortRef port = m_impl->createPort(name, SND_SEQ_PORT_CAP_READ | SND_SEQ_PORT_CAP_SUBS_READ);
    // One encoder per port keeps an unfinished message of one port from running into the bytes of
    // another.
    if (port)
        m_impl->m_encoders[port] = std::make_unique<AlsaEventEncoder>(kMaxPacketBytes);
    return port;
}

bool AlsaMidiService::connectSource(MidiPortRef port, MidiEndpointRef source) {
    std::lock_guard lock(m_impl->m_mutex);
    // The dispatch knows input ports only, so an output port is refused here too.
    if (!m_impl->m_seq || !port || !source || !m_impl->m_dispatch.contains(port))
        return false;
    snd_seq_addr_t from = EndpointAddr(source);
    return snd_seq_connect_from(m_impl->m_seq, static_cast<int>(port - 1), from.client,
                                from.port) >= 0;
}

void AlsaMidiService::disconnectSource(MidiPortRef port, MidiEndpointRef source) {
    std::lock_guard lock(m_impl->m_mutex);
    if (!m_impl->m_seq || !port || !source)
        return;
    snd_seq_addr_t from = EndpointAddr(source);
    snd_seq_disconnect_from(m_impl->m_seq, static_cast<int>(port - 1), from.client, from.port);
}

void AlsaMidiService::disposePort(MidiPortRef port) {
    {
        // This lock must be released before the dispatch's remove, which waits for running read
        // procedures: one that calls into the service would need the mutex and neither would get
        // on.
        std::lock_guard lock(m_impl->m_mutex);
        if (!m_impl->m_seq || !port)
            return;
        snd_seq_delete_simple_port(m_impl->m_seq, static_cast<int>(port - 1));
        m_impl->m_encoders.erase(port);
    }
    m_impl->m_dispatch.remove(port);
}

bool AlsaMidiService::send(MidiPortRef port, MidiEndpointRef destination, MidiPacketList packets) {
    // Held for the whole list, so packets of two senders cannot mix; other port calls wait
    // meanwhile.
    std::lock_guard lock(m_impl->m_mutex);
    auto it = m_impl->m_encoders.find(port);
    if (!m_impl->m_seq || it == m_impl->m_encoders.end() || !destination)
        return false;
    snd_seq_addr_t to = EndpointAddr(destination);
    snd_seq_t* seq = m_impl->m_seq;
    bool taken = true;
    for (size_t i = 0; taken && i < packets.size(); ++i) {
        taken = it->second->encode(packets[i].bytes, [&](snd_seq_event_t& event) {
            snd_seq_ev_set_source(&event, static_cast<unsigned char>(port - 1));
            snd_seq_ev_set_dest(&event, to.client, to.port);
            // Direct events bypass the sequencer's queues and carry no schedule.
            snd_seq_ev_set_direct(&event);
            // Blocking: waits while the sequencer's pool is full instead of dropping events.
            return snd_seq_event_output(seq, &event) >= 0;
        });
    }
    // The kernel refuses a direct event to a client that is gone when the buffer is written,
    // so a failure shows in the output (when the buffer fills) or in the drain.
    if (taken && snd_seq_drain_output(seq) >= 0)
        return true;
    // Left in the buffer, the rest would go out with the next send, perhaps elsewhere.
    snd_seq_drop_output(seq);
    return false;
}
