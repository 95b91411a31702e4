/*
 * Tests the Vorel device on top of the message format: how patches map to addresses and printed
 * names, how dumps get a new address, and how the device reacts to identity replies and incoming
 * messages. Messages are written as hex and parsed through Buffer. Each test gets its own
 * application and device from the fixture, so device state such as the delay or the receive
 * channel lasts only within one test.
 */
#include "device_kv/Vorel.h"
#include "core/app/CoreApp.h"
#include "core/values/Buffer.h"
#include "midi/dumps/BulkDump.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

namespace {

Sysex FromHex(const std::string& hex) {
    Buffer bytes;
    bytes.fromString(hex);
    return Sysex(bytes.subspan(0));
}

class VorelDevice : public testing::Test {
protected:
    // Declared before the device, so the application is constructed first and destroyed last.
    kvtest::TestApp app{"KV Test"};
    Vorel device;
};

TEST_F(VorelDevice, UserBankPatchesMapOntoPagesAndSlots) {
    // User sounds sit eight to a page: 0x9F is 159, which is 19 * 8 + 7, hence page 0x13 and slot
    // 7. Page 0x14 would start at 160, beyond the last sound, so encodePatch returns such a patch
    // unchanged. Patches outside the user bank pass through decodePatch unchanged as well.
    EXPECT_EQ(static_cast<uint32_t>(Vorel::decodePatch(Patch(0x7F7F9F))), 0x3F1307u);
    EXPECT_EQ(static_cast<uint32_t>(Vorel::encodePatch(Patch(0x3F1307))), 0x7F7F9Fu);
    EXPECT_EQ(static_cast<uint32_t>(Vorel::encodePatch(Patch(0x3F1400))), 0x3F1400u);
    EXPECT_EQ(static_cast<uint32_t>(Vorel::decodePatch(Patch(0x000005))), 0x000005u);
    EXPECT_EQ(device.getPatchAddress(Patch(0x7F7F9F)), 0x1307u);
    EXPECT_EQ(device.getPatchAddress(Patch(0x3F0205)), 0x0205u);
    // 0xFFFFFFFF stands for no address.
    EXPECT_EQ(device.getPatchAddress(Patch(0x400000)), 0xFFFFFFFFu);
    EXPECT_EQ(device.getIndexedAddress(0x100, 2), 0x105u);
}

TEST_F(VorelDevice, PrintsUserSoundsAsPageAndSlot) {
    // Number 13 is 1 * 8 + 5, which prints as 2-6 because page and slot count from one. The plain
    // program number also counts from one and is padded to three digits, giving 014.
    const Patch sound13(0x7F7F00 | 13);
    EXPECT_EQ(device.printPatch(sound13), "2-6.");
    EXPECT_EQ(device.printProgram(sound13), "2-6");
    EXPECT_EQ(device.printPatchNumber(sound13), "2-6");
    EXPECT_EQ(device.printProgramNumber(sound13), "014");
    EXPECT_EQ(device.printProgram(Patch(0x00007F)), "128");
}

TEST_F(VorelDevice, RecognisesItsIdentityReplies) {
    struct Case {
        const char* reply;
        const char* model;
        const char* version;
    };
    // An unknown model byte such as 5B still yields a version, but 41 in place of 43 yields
    // neither.
    const Case cases[] = {
        {"F0 7E 7F 06 02 43 00 44 5A 06 05 00 00 00 F7", "DA88", "1.5"},
        {"F0 7E 7F 06 02 43 00 44 59 06 04 00 00 00 F7", "VU73", "1.4"},
        {"F0 7E 7F 06 02 43 00 44 5B 06 05 00 00 00 F7", "", "1.5"},
        {"F0 7E 7F 06 02 41 00 44 5A 06 05 00 00 00 F7", "", ""},
        {"F0 7E 7F 06 02 43 00 44 5A F7", "", ""},
    };
    for (const Case& c : cases) {
        Buffer bytes;
        bytes.fromString(c.reply);
        EXPECT_EQ(device.checkId(bytes.subspan(0)), c.model) << c.reply;
        EXPECT_EQ(device.checkVersion(bytes.subspan(0)), c.version) << c.reply;
    }
}

TEST_F(VorelDevice, ReaddressesDumpsWithHeaderAndFooter) {
    BulkDump received(&device);
    received.push_back(FromHex("F0 43 00 7F 1C 00 04 08 0E 7F 00 6B F7"));
    received.push_back(FromHex("F0 43 00 7F 1C 00 05 08 10 00 00 05 63 F7"));
    received.push_back(FromHex("F0 43 00 7F 1C 00 04 08 0F 7F 00 6A F7"));
    // Only the header and footer take the new address, and their checksums follow: 08+0E+13+07 is
    // 0x30, so the header ends in 50. The message count stays at three.
    ASSERT_TRUE(device.setBulkAddress(received, 0x1307));
    ASSERT_EQ(received.size(), 3u);
    EXPECT_EQ(received.front().toString(), "F0 43 00 7F 1C 00 04 08 0E 13 07 50 F7");
    EXPECT_EQ(received.back().toString(), "F0 43 00 7F 1C 00 04 08 0F 13 07 4F F7");

    // Blocks whose high address byte shares the header's or footer's bits stay data.
    BulkDump blocks(&device);
    blocks.push_back(FromHex("F0 43 00 7F 1C 00 05 08 1E 00 00 05 55 F7"));
    blocks.push_back(FromHex("F0 43 00 7F 1C 00 05 08 4F 00 00 05 24 F7"));
    ASSERT_TRUE(device.setBulkAddress(blocks, Vorel::EDIT_BUFFER));
    // Neither message is a header or footer, so one of each is added around them, and the blocks
    // keep their own addresses. The size is asserted first because the lines below index up to 3.
    ASSERT_EQ(blocks.size(), 4u);
    EXPECT_EQ(blocks[0].address(), 0x0E7F00u);
    EXPECT_EQ(blocks[1].address(), 0x1E0000u);
    EXPECT_EQ(blocks[2].address(), 0x4F0000u);
    EXPECT_EQ(blocks[3].address(), 0x0F7F00u);

    BulkDump empty(&device);
    EXPECT_FALSE(device.setBulkAddress(empty, 0x7F00));
    EXPECT_FALSE(device.setBulkAddress(blocks, 0xFFFFFFFF));
}

TEST_F(VorelDevice, WaitsTheSysexDelayOnlyAfterBulkDumpMessages) {
    using namespace std::chrono_literals;
    // Sets the delay, then measures one call with the steady clock, which adjustments of the
    // system time cannot disturb.
    auto timed = [this](int delayMs, const std::string& hex) {
        device.m_sysexDelay = delayMs;
        Buffer bytes;
        bytes.fromString(hex);
        const auto start = std::chrono::steady_clock::now();
        device.waitSysex(bytes);
        return std::chrono::steady_clock::now() - start;
    };
    // A delay of a minute that a parameter change must not wait: a wait would be plain even
    // on a loaded machine.
    EXPECT_LT(timed(60'000, "F0 43 10 7F 1C 08 46 00 25 10 F7"), 30s);
    // Only a lower bound is checked, since a sleep may last longer than asked.
    EXPECT_GE(timed(100, "F0 43 00 7F 1C 00 04 08 0E 7F 00 6B F7"), 100ms);
}

TEST_F(VorelDevice, TracksTheReceiveChannelOnlyFromChangesOfItsParameter) {
    struct Case {
        const char* message;
        int channel;
    };
    // The order matters, because all cases run on the same device: the first sets channel 5, the
    // next three must leave it there, and the last shows that 0 is accepted as a channel. Valid
    // channels are 0 to 15, so 0x10 is ignored.
    const Case cases[] = {
        {"F0 43 10 7F 1C 08 20 00 0B 05 F7", 5}, // the channel parameter
        {"F0 43 30 7F 1C 08 20 00 0B F7", 5},    // a request carries no data
        {"F0 43 10 7F 1C 08 20 00 0C 09 F7", 5}, // another parameter
        {"F0 43 10 7F 1C 08 20 00 0B 10 F7", 5}, // no MIDI channel
        {"F0 43 10 7F 1C 08 20 00 0B 00 F7", 0},
    };
    for (const Case& c : cases) {
        device.onReceive(device.MidiIn, FromHex(c.message));
        EXPECT_EQ(device.m_rcvChannel, c.channel) << c.message;
    }
}

} // namespace
