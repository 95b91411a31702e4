/*
 * Each packet the service hands to the read callback goes through a parser, which calls the impl
 * back as its sink, and the impl passes finished messages to the device's `drvReceive`. `open`
 * fills in the service, port and source, and `close` drops them. A nonzero `m_port` marks the port
 * as open.
 */
#include "midi/ports/MidiInPort.h"
#include "midi/ports/IMidiPortDevice.h"
#include "midi/ports/MidiInputParser.h"

struct MidiInPort::impl : MidiInputSink {
    explicit impl(MidiInPort* owner) : m_owner(owner) {}

    // On the service's receive thread.
    void read(MidiPacketList packets) {
        // The sink methods below use the device without checking it, so they rely on this null
        // sink when there is none.
        MidiInputSink* sink = m_owner->device() ? this : nullptr;
        for (const MidiPacket& packet : packets)
            m_parser.parse(packet.bytes, sink);
    }
    void onShortMessage(uint32_t message) override {
        m_owner->device()->drvReceive(*m_owner, MidiMessage(message));
    }
    void onSysex(std::span<const uint8_t> message) override {
        m_owner->device()->drvReceive(*m_owner, message);
    }

    MidiInPort* m_owner;
    MidiInputParser m_parser; // touched only on the receive thread
    std::shared_ptr<MidiService> m_service;
    MidiPortRef m_port = 0;
    MidiEndpointRef m_source = 0;
};

MidiInPort::MidiInPort(IMidiPortDevice* device)
    : MidiPort(device), m_impl(std::make_unique<impl>(this)) {}

MidiInPort::~MidiInPort() {
    close();
}

bool MidiInPort::open() {
    int index = 0;
    auto service = beginOpen(index);
    if (!service)
        return false;
    // The callback holds a bare pointer to the impl, so the port has to be disposed before the
    // impl goes; the destructor's `close` does that.
    impl* self = m_impl.get();
    MidiPortRef port =
        service->createInputPort(m_name, [self](MidiPacketList packets) { self->read(packets); });
    if (!port)
        return false;
    MidiEndpointRef source = endpointAt(*service, index);
    // Stored before connecting, because `close` does nothing while `m_port` is 0 and a refused
    // connection would otherwise leave the new port undisposed.
    m_impl->m_service = service;
    m_impl->m_port = port;
    if (!service->connectSource(port, source)) {
        close();
        return false;
    }
    m_impl->m_source = source;
    return true;
}

void MidiInPort::close() {
    if (!m_impl->m_port)
        return;
    m_impl->m_service->disconnectSource(m_impl->m_port, m_impl->m_source);
    m_impl->m_service->disposePort(m_impl->m_port);
    m_impl->m_port = 0;
    m_impl->m_source = 0;
    m_impl->m_service.reset();
}

bool MidiInPort::isOpen() const {
    return m_impl->m_port != 0;
}

bool MidiInPort::operator==(const MidiInPort& other) const {
    return m_impl->m_port == other.m_impl->m_port;
}
