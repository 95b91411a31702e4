#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

// Receives what an input parser finds.
class MidiInputSink {
public:
    virtual ~MidiInputSink() = default;
    // A short message, status in bits 0 to 7, data 1 in bits 8 to 15, data 2 in bits 16 to 23;
    // data bytes the status does not take are 0.
    virtual void onShortMessage(uint32_t message) = 0;
    // A whole system-exclusive message, 0xF0 first and 0xF7 last; valid during the call only.
    virtual void onSysex(std::span<const uint8_t> message) = 0;
};

// Splits the packets of one input into short messages and reassembles system-exclusive
// messages that arrive over several packets. Short messages never span packets (running status
// does not carry over either); a system-exclusive message does until its 0xF7.
//
// Junk is dropped without harm to the next good message: data bytes with no status, a
// message still open at the end of its packet, a system-exclusive message cut by a status byte
// or by a new 0xF0, a stray 0xF7, and a system-exclusive message longer than the buffer.
// A real-time byte (0xF8 to 0xFF) inside a packet is handed on at once and the message around
// it goes on without it; a real-time byte alone in a packet is skipped.
//
// Allocates nothing: the reassembly buffer is fixed. Not thread-safe; one receive thread.
class MidiInputParser {
public:
    static constexpr size_t kBufferSize = 4096;

    // Parses one packet; with a null sink nothing is handed on, but a system-exclusive
    // message still advances.
    void parse(std::span<const uint8_t> packet, MidiInputSink* sink);
    // Whether a system-exclusive message is being assembled.
    bool inSysex() const { return m_inSysex; }

private:
    void startSysex();
    void appendSysex(uint8_t byte);
    void finishSysex(MidiInputSink* sink);

    std::array<uint8_t, kBufferSize> m_buffer{};
    size_t m_length = 0;
    bool m_inSysex = false;
    bool m_overflow = false;
};
