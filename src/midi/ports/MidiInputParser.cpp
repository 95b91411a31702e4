#include "midi/ports/MidiInputParser.h"

#include "midi/ports/MidiWire.h"

namespace {

// The short message being assembled from one packet.
class ShortMessageParser {
public:
    explicit ShortMessageParser(MidiInputSink* sink) : m_sink(sink) {}

    void status(uint8_t byte) {
        if (byte == 0xF7) {
            // An end of exclusive with no message open ends nothing.
            m_status = 0;
            m_open = false;
            return;
        }
        m_status = byte;
        m_count = 0;
        m_open = true;
        completeWhenFull();
    }

    void data(uint8_t byte) {
        if (!m_open) {
            // Running status; without a status the byte belongs to nothing.
            if (m_status == 0 || ShortMessageLength(m_status) == 1)
                return;
            m_count = 0;
            m_open = true;
        }
        m_data[m_count++] = byte;
        completeWhenFull();
    }

    // A system-exclusive message begins: it cancels the running status.
    void reset() {
        m_status = 0;
        m_open = false;
    }

private:
    void completeWhenFull() {
        if (m_count < ShortMessageLength(m_status) - 1)
            return;
        uint32_t message = m_status;
        if (m_count > 0)
            message |= uint32_t{m_data[0]} << 8;
        if (m_count > 1)
            message |= uint32_t{m_data[1]} << 16;
        m_open = false;
        // System common messages do not set a running status.
        if (m_status >= 0xF0)
            m_status = 0;
        if (m_sink)
            m_sink->onShortMessage(message);
    }

    MidiInputSink* m_sink;
    uint8_t m_status = 0;
    uint8_t m_data[2] = {0, 0};
    int m_count = 0;
    bool m_open = false;
};

} // namespace

void MidiInputParser::parse(std::span<const uint8_t> packet, MidiInputSink* sink) {
    if (packet.empty() || (packet.size() == 1 && IsRealTimeByte(packet[0])))
        return;
    ShortMessageParser shortMessage(sink);
    for (uint8_t byte : packet) {
        if (IsRealTimeByte(byte)) {
            if (sink)
                sink->onShortMessage(byte);
            continue;
        }
        if (m_inSysex) {
            if (!IsStatusByte(byte) || byte == 0xF7) {
                appendSysex(byte);
                if (byte == 0xF7)
                    finishSysex(sink);
                continue;
            }
            // Any other status byte cuts the message short; what came so far is dropped.
            m_inSysex = false;
        }
        if (byte == 0xF0) {
            shortMessage.reset();
            startSysex();
        } else if (IsStatusByte(byte)) {
            shortMessage.status(byte);
        } else {
            shortMessage.data(byte);
        }
    }
}

void MidiInputParser::startSysex() {
    m_inSysex = true;
    m_overflow = false;
    m_length = 0;
    appendSysex(0xF0);
}

void MidiInputParser::appendSysex(uint8_t byte) {
    if (m_length < m_buffer.size())
        m_buffer[m_length++] = byte;
    else
        m_overflow = true;
}

void MidiInputParser::finishSysex(MidiInputSink* sink) {
    m_inSysex = false;
    // A message longer than the buffer is dropped whole rather than handed on cut.
    if (sink && !m_overflow)
        sink->onSysex(std::span<const uint8_t>(m_buffer.data(), m_length));
}
