/*
 * Sends bytes through the ALSA event encoder and straight back through the decoder and the input
 * parser, without a sequencer. The helper class cuts the bytes into packets, turns each event back
 * into bytes and keeps two records: what each event carried, and the whole messages the parser
 * made of it. Encoder, decoder and parser live as long as the helper, so a message may be spread
 * over several packets. The last tests use encoder and decoder directly for refused, oversized and
 * non-MIDI events.
 */
#include "midi/ports/alsa/AlsaEventCodec.h"

#include "midi/ports/MidiInputParser.h"
#include "midi/ports/MidiWire.h"
#include "support/midi/MidiBytes.h"

#include <gtest/gtest.h>

namespace {

// What the ALSA backend does with our packets on the way out and the sequencer's events on the
// way in, minus the sequencer: every packet is encoded, every event decoded into one packet.
class AlsaRoundTrip : public MidiInputSink {
public:
    AlsaRoundTrip() : encoder(kMaxPacketBytes) {}

    // Encodes the bytes in packets of the given size; returns the number of events.
    int send(const std::vector<uint8_t>& bytes, size_t packetSize = kMaxPacketBytes) {
        int events = 0;
        for (const MidiPacket& packet : CutIntoPackets(bytes, packetSize)) {
            // The callback's result tells the encoder whether to go on; false would end the
            // encoding at this event.
            encoder.encode(packet.bytes, [&](snd_seq_event_t& event) {
                ++events;
                receive(event);
                return true;
            });
        }
        return events;
    }

    void receive(const snd_seq_event_t& event) {
        auto bytes = decoder.decode(event);
        packets.push_back(HexText(bytes));
        parser.parse(bytes, this);
    }

    void onShortMessage(uint32_t message) override {
        // The message is packed with its status lowest, so 0x643C90 unpacks to 90 3C 64. The
        // status then decides how many of the three bytes are shown.
        uint8_t bytes[3] = {uint8_t(message), uint8_t(message >> 8), uint8_t(message >> 16)};
        messages.push_back(
            HexText(std::span<const uint8_t>(bytes, size_t(ShortMessageLength(bytes[0])))));
    }
    void onSysex(std::span<const uint8_t> message) override {
        messages.push_back(HexText(message));
    }

    AlsaEventEncoder encoder;
    AlsaEventDecoder decoder;
    MidiInputParser parser;
    std::vector<std::string> packets;  // one per event, as decoded
    std::vector<std::string> messages; // what the input port hands on
};

using Texts = std::vector<std::string>;

// The filler rises by 7 and wraps at 80 hex, so it holds data bytes only, and neighbouring bytes
// differ, which makes a misplaced byte visible. The size must be at least 2 to hold both F0 and
// F7.
std::vector<uint8_t> Dump(size_t size) {
    std::vector<uint8_t> dump(size);
    for (size_t i = 0; i < dump.size(); ++i)
        dump[i] = uint8_t(i * 7 % 0x80);
    dump.front() = 0xF0;
    dump.back() = 0xF7;
    return dump;
}

TEST(AlsaEventCodec, CarriesALongDumpInOneEventPerPacket) {
    const auto dump = Dump(10000);
    AlsaRoundTrip trip;
    // 10000 / 256 is a little over 39, so 40 packets and as many events.
    EXPECT_EQ(trip.send(dump), 40);
    std::string joined;
    for (const auto& packet : trip.packets)
        joined += (joined.empty() ? "" : " ") + packet;
    EXPECT_EQ(joined, HexText(dump));
}

TEST(AlsaEventCodec, CarriesADumpInPiecesThatTheInputJoins) {
    const auto dump = Dump(4000);
    AlsaRoundTrip trip;
    EXPECT_EQ(trip.send(dump), 16);
    // The 16 pieces must come out of the parser as one message, not sixteen.
    ASSERT_EQ(trip.messages.size(), 1u);
    EXPECT_EQ(trip.messages[0], HexText(dump));
}

TEST(AlsaEventCodec, GivesEveryShortMessageItsStatusByte) {
    AlsaRoundTrip trip;
    // The third note, 3F 64, relies on running status; the event gives it back its own 90.
    EXPECT_EQ(trip.send(HexBytes("90 3C 64 90 3E 64 3F 64")), 3);
    EXPECT_EQ(trip.packets, (Texts{"90 3C 64", "90 3E 64", "90 3F 64"}));
    EXPECT_EQ(trip.messages, trip.packets);
}

TEST(AlsaEventCodec, CarriesTimeCodeAndSystemCommonMessages) {
    AlsaRoundTrip trip;
    trip.send(HexBytes("F1 20 F3 05 F2 10 20 F6"));
    EXPECT_EQ(trip.messages, (Texts{"F1 20", "F3 05", "F2 10 20", "F6"}));
}

TEST(AlsaEventCodec, SendsARealTimeByteAheadOfTheMessageAroundIt) {
    AlsaRoundTrip trip;
    // The clock byte F8 may stand inside a sysex. It leaves first as its own event, and the dump
    // around it is closed up again.
    trip.send(HexBytes("F0 43 F8 10 F7"));
    EXPECT_EQ(trip.packets, (Texts{"F8", "F0 43 10 F7"}));
    // Alone in its packet the clock byte is skipped by the input.
    EXPECT_EQ(trip.messages, (Texts{"F0 43 10 F7"}));
}

TEST(AlsaEventCodec, KeepsAMessageSplitOverPacketsWhole) {
    AlsaRoundTrip trip;
    // Cut by threes this is F0 43 10, 7F 1C 00 and F7 C0 05, so the last packet both ends the dump
    // and holds a whole program change.
    trip.send(HexBytes("F0 43 10 7F 1C 00 F7 C0 05"), 3);
    EXPECT_EQ(trip.messages, (Texts{"F0 43 10 7F 1C 00 F7", "C0 05"}));
}

TEST(AlsaEventCodec, EncodingStopsAtTheFirstEventNotSentAndForgetsItsMessage) {
    AlsaEventEncoder encoder(kMaxPacketBytes);
    AlsaEventDecoder decoder;
    int offered = 0;
    // Accepts the first event (1 < 2) and refuses the second (2 < 2 is false).
    auto refuseSecond = [&](snd_seq_event_t&) { return ++offered < 2; };
    EXPECT_FALSE(encoder.encode(Dump(1000), refuseSecond));
    EXPECT_EQ(offered, 2);
    // The next message starts clean: nothing of the dump comes with it.
    Texts events;
    // 7F 7F F7 looks like the tail of the broken dump. An encoder that still had the dump open
    // would send it on; after a refusal these bytes belong to nothing and are dropped.
    EXPECT_TRUE(encoder.encode(HexBytes("7F 7F F7 90 3C 64"), [&](snd_seq_event_t& event) {
        events.push_back(HexText(decoder.decode(event)));
        return true;
    }));
    EXPECT_EQ(events, Texts{"90 3C 64"});
}

TEST(AlsaEventCodec, DecodesASysexEventLargerThanItsBuffer) {
    std::vector<uint8_t> dump(5000, 0x11);
    dump.front() = 0xF0;
    dump.back() = 0xF7;
    snd_seq_event_t event;
    snd_seq_ev_clear(&event);
    // The event only points at the dump's bytes, so the vector has to live until decoding is done.
    snd_seq_ev_set_sysex(&event, static_cast<unsigned int>(dump.size()), dump.data());
    AlsaEventDecoder decoder;
    EXPECT_EQ(HexText(decoder.decode(event)), HexText(dump));
}

TEST(AlsaEventCodec, DecodesEventsWithoutMidiBytesToNothing) {
    snd_seq_event_t event;
    snd_seq_ev_clear(&event);
    // A subscription notice is a sequencer event with no MIDI form, so decoding yields an empty
    // result and not an error.
    event.type = SND_SEQ_EVENT_PORT_SUBSCRIBED;
    AlsaEventDecoder decoder;
    EXPECT_TRUE(decoder.decode(event).empty());
}

} // namespace
