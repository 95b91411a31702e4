/*
 * Checks how ParamInfo::updateDump() writes one parameter into the messages of a BulkDump. Each
 * test fills a dump from addresses and data, sets the parameter's fields, runs the update and
 * reads the data areas back. The fixture installs a sysex format for the length of each test.
 */
#include "editor/controls/params/ParamInfo.h"

#include "midi/dumps/BulkDump.h"
#include "support/midi/TestSysexFormat.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Messages of a sound's zone blocks: three-byte addresses, the parameter at offset 2 of the
// block 0x4A0000.
class ParamDump : public ::testing::Test {
protected:
    void SetUp() override { SetSysexFormat(&m_format); }
    // The installed pointer refers to m_format, so it has to be cleared before the fixture object
    // goes.
    void TearDown() override { SetSysexFormat(nullptr); }

    static Sysex Message(uint32_t address, const Bytes& data) {
        Sysex message;
        message.createBulkDump(address, data);
        return message;
    }
    static Bytes DataOf(const Sysex& message) {
        return Bytes(message.dataArea().begin(), message.dataArea().end());
    }

    TestSysexFormat m_format{3};
};

TEST_F(ParamDump, WritesTheValueIntoEveryMessageThatHoldsIt) {
    BulkDump dump;
    dump.push_back(Message(0x4A0000, {1, 2, 3, 4}));
    dump.push_back(Message(0x4A0100, {1, 2, 3, 4}));
    dump.push_back(Message(0x4A0000, {5, 6, 7, 8}));
    ParamInfo param;
    param.address = 0x4A0002;
    param.max = 127;
    param.inv = true;
    // Inverted, 27 is stored as 127 - 27 = 100, at data offset 0x4A0002 - 0x4A0000 = 2.
    param.updateDump(dump, 27);
    EXPECT_EQ(DataOf(dump[0]), (Bytes{1, 2, 100, 4}));
    EXPECT_EQ(DataOf(dump[1]), (Bytes{1, 2, 3, 4})) << "another block";
    EXPECT_EQ(DataOf(dump[2]), (Bytes{5, 6, 100, 8}));
    EXPECT_EQ(dump[0].getParameterData(param), 100) << "the checksum follows";
}

TEST_F(ParamDump, ABitFieldKeepsEachMessagesOwnOtherBits) {
    BulkDump dump;
    dump.push_back(Message(0x4A0000, {0, 0, 0x0F}));
    dump.push_back(Message(0x4A0000, {0, 0, 0x00}));
    dump.push_back(Message(0x4A0000, {0, 0}));
    ParamInfo param;
    param.address = 0x4A0002;
    param.bit = 4;
    param.bits = 3;
    param.max = 7;
    // This word must not serve as the base: 5 << 4 is 0x50, joined with 0x0F from the first
    // message and 0x00 from the second.
    param.rawData = 0x7F;
    param.updateDump(dump, 5);
    EXPECT_EQ(DataOf(dump[0]), (Bytes{0, 0, 0x5F}));
    EXPECT_EQ(DataOf(dump[1]), (Bytes{0, 0, 0x50}));
    EXPECT_EQ(DataOf(dump[2]), (Bytes{0, 0})) << "too short to hold the parameter";
}

TEST_F(ParamDump, NoValueOrAnEmptyDumpChangesNothing) {
    BulkDump dump;
    dump.push_back(Message(0x4A0000, {1, 2, 3}));
    ParamInfo param;
    param.address = 0x4A0002;
    param.max = 127;
    // -1 stands for no value, so the byte 3 at offset 2 has to survive.
    param.updateDump(dump, -1);
    EXPECT_EQ(DataOf(dump[0]), (Bytes{1, 2, 3}));
    BulkDump empty;
    param.updateDump(empty, 5);
    EXPECT_TRUE(empty.empty());
}

} // namespace
