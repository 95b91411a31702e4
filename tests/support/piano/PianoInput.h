#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace kvtest {

// The piano's MIDI input: one stream of bytes, whatever packets they came in, cut into the
// messages the piano acts on. It is the piano's own, so that a fault of the programs' input
// parser is not mirrored here.
//
// A system-exclusive message runs from F0 to F7; a status byte 80 to EF starts a channel
// message of two bytes (C0, D0) or three; real-time bytes (F8 to FF) are skipped wherever they
// are. Everything else is dropped: data bytes outside a message, the other system messages, and
// a system-exclusive message cut by a status byte. Running status is not taken: the programs
// always send the status byte.
class PianoInput {
public:
    using Handler = std::function<void(std::span<const uint8_t> message)>;

    void feed(std::span<const uint8_t> bytes, const Handler& handler);

private:
    std::vector<uint8_t> m_message; // the message being read, empty between messages
    size_t m_length = 0;            // a channel message's length; 0 in a system-exclusive one
};

} // namespace kvtest
