#include "midi/ports/MidiInputParser.h"
#include "midi/ports/MidiWire.h"

#include <cstdlib>

namespace {

// Checks that whatever the wire carries, only well-formed messages come out.
class CheckingSink : public MidiInputSink {
public:
    void onShortMessage(uint32_t message) override {
        uint8_t status = message & 0xFF;
        if (status < 0x80 || status == 0xF0 || status == 0xF7 || (message >> 24) != 0)
            std::abort();
        if (((message >> 8) & 0x80) || ((message >> 16) & 0x80))
            std::abort();
    }
    void onSysex(std::span<const uint8_t> message) override {
        if (message.size() < 2 || message.size() > MidiInputParser::kBufferSize)
            std::abort();
        if (message.front() != 0xF0 || message.back() != 0xF7)
            std::abort();
        for (size_t i = 1; i + 1 < message.size(); ++i)
            if (IsStatusByte(message[i]))
                std::abort();
    }
};

} // namespace

// The first byte chooses the packet size (0: one packet), the rest is the wire.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    std::span<const uint8_t> wire(data + 1, size - 1);
    MidiInputParser parser;
    CheckingSink sink;
    for (const MidiPacket& packet : CutIntoPackets(wire, data[0] % 32))
        parser.parse(packet.bytes, &sink);
    return 0;
}
