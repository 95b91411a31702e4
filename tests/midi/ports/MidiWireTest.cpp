/*
 * Checks the two helpers that shape outgoing bytes: the length of a short message by its status,
 * and the cutting of long data into packets.
 */
#include "midi/ports/MidiWire.h"

#include <gtest/gtest.h>

namespace {

TEST(ShortMessageLength, FollowsMidi10) {
    struct Case {
        uint8_t status;
        int length;
    };
    // The ranges are tested at their edges, such as DF and E0. F0 and F7 give 3 although they
    // frame a sysex.
    const Case cases[] = {{0x80, 3}, {0x9F, 3}, {0xB0, 3}, {0xC0, 2}, {0xDF, 2},
                          {0xE0, 3}, {0xF0, 3}, {0xF1, 2}, {0xF2, 3}, {0xF3, 2},
                          {0xF6, 1}, {0xF7, 3}, {0xF8, 1}, {0xFE, 1}, {0xFF, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(ShortMessageLength(c.status), c.length) << std::hex << int(c.status);
}

TEST(CutIntoPackets, CutsIntoFullPacketsAndTheRest) {
    std::vector<uint8_t> bytes(257, 0x11);
    auto packets = CutIntoPackets(bytes, kMaxPacketBytes);
    ASSERT_EQ(packets.size(), 2u);
    EXPECT_EQ(packets[0].bytes.size(), 256u);
    EXPECT_EQ(packets[1].bytes.size(), 1u);
    // A packet points into the caller's bytes and holds no copy, so those bytes must outlive it.
    EXPECT_EQ(packets[1].bytes.data(), bytes.data() + 256);

    EXPECT_EQ(CutIntoPackets(std::span(bytes).first(256), kMaxPacketBytes).size(), 1u);
    // A packet size of 0 means no cutting.
    EXPECT_EQ(CutIntoPackets(bytes, 0).size(), 1u);
    EXPECT_TRUE(CutIntoPackets({}, kMaxPacketBytes).empty());
}

} // namespace
