#include "device_kv/KvSoundMap.h"
#include "device_kv/Vorel.h"
#include "midi/dumps/BulkDump.h"
#include "support/piano/PianoRig.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

using namespace std::chrono_literals;
using kvtest::PumpFor;
using kvtest::PumpUntil;
using Kind = kvtest::SimulatedPiano::Kind;

MidiParam Param(uint32_t address) {
    return MidiParam(address, 1, false);
}

// The device and the simulated piano over the loopback service, as the programs connect them.
class VorelPiano : public testing::Test {
protected:
    VorelPiano() {
        device.m_settleTime = 5;
        device.m_bulkTimeout = 500;
        connection = device.connectionChanged.connect([this](bool connected, bool first) {
            signals.push_back({connected, first});
        });
    }

    void startConnect() {
        device.setPorts(rig.piano.name(), rig.piano.name());
        device.deviceConnect();
    }
    bool connect() {
        startConnect();
        return PumpUntil([this] { return !device.m_connectedModel.empty(); }, 2000);
    }
    // Skips a test that needs the first connection of its process when another came before.
    bool firstOfProcess() const { return !signals.empty() && signals.front().second; }

    kvtest::PianoRig rig;
    Vorel device;
    qv::scoped_connection connection;
    std::vector<std::pair<bool, bool>> signals;
};

TEST_F(VorelPiano, ConnectsWithTheRetryAfterAnUnansweredIdentityRequest) {
    rig.piano.silence(Kind::Identity, 1);
    ASSERT_TRUE(connect());
    EXPECT_EQ(device.m_connectedModel, "DA88");
    EXPECT_EQ(rig.piano.count(Kind::Identity), 2);
    EXPECT_EQ(device.connectionStatus(), "DA88 v1.5 connected");
    ASSERT_EQ(signals.size(), 1u);
    EXPECT_TRUE(signals[0].first);
}

TEST_F(VorelPiano, StaysDisconnectedWhenBothIdentityRequestsGoUnanswered) {
    rig.piano.silence(Kind::Identity, 2);
    startConnect();
    PumpFor(300);
    EXPECT_EQ(rig.piano.count(Kind::Identity), 2);
    EXPECT_EQ(device.connectionStatus(), "Not connected");
    EXPECT_TRUE(signals.empty());
}

TEST_F(VorelPiano, NamesTheVu73Model) {
    rig.piano.setModel(kvtest::SimulatedPiano::Model::VU73);
    ASSERT_TRUE(connect());
    EXPECT_EQ(device.m_connectedModel, "VU73");
}

TEST_F(VorelPiano, VerifiedConnectionFailsWhenAnotherModelAnswers) {
    ASSERT_TRUE(connect());
    EXPECT_TRUE(device.verifyConnection());
    EXPECT_TRUE(rig.warnings().empty());
    rig.piano.setModel(kvtest::SimulatedPiano::Model::VU73); // the instrument was exchanged
    EXPECT_FALSE(device.verifyConnection());
    EXPECT_EQ(device.connectionStatus(), "Not connected");
    EXPECT_FALSE(device.MidiOut.isOpen());
    EXPECT_EQ(rig.warnings(), std::vector<std::string>{"KV is not connected!"});
}

TEST_F(VorelPiano, SendsTheConnectTimeSettingsAfterAskingForTheChannel) {
    rig.piano.edit(KV_RCV_CHANNEL, 5);
    ASSERT_TRUE(connect());
    ASSERT_TRUE(rig.piano.waitIdle());
    PumpFor(20);
    std::vector<std::string> sysex;
    for (const std::string& line : rig.piano.log())
        if (line.rfind("in F0 43", 0) == 0)
            sysex.push_back(line.substr(3));
    EXPECT_EQ(sysex, (std::vector<std::string>{
                         "F0 43 30 7F 1C 08 20 00 0B F7", "F0 43 10 7F 1C 08 20 00 12 01 F7",
                         "F0 43 10 7F 1C 08 20 00 13 01 F7", "F0 43 10 7F 1C 08 20 00 0C 01 F7"}));
    EXPECT_EQ(device.m_rcvChannel, 5);
    EXPECT_EQ(rig.piano.systemValue(KV_TX_PARAMS), 1);
    EXPECT_EQ(rig.piano.systemValue(KV_TX_PROGRAMS), 1);
    EXPECT_EQ(rig.piano.systemValue(KV_TX_CONTROLLERS), 1);
}

TEST_F(VorelPiano, UnansweredChannelRequestKeepsThePreviousChannel) {
    device.setRcvChannel(3);
    rig.piano.edit(KV_RCV_CHANNEL, 9);
    rig.piano.silence(Kind::Parameter, 1);
    ASSERT_TRUE(connect());
    EXPECT_EQ(device.m_rcvChannel, 3);
}

TEST_F(VorelPiano, WarnsOnceAboutFirmwareBelowOnePointFive) {
    rig.piano.setFirmwareByte(4);
    ASSERT_TRUE(connect());
    if (!firstOfProcess())
        GTEST_SKIP() << "needs the first connection of the process";
    EXPECT_TRUE(rig.warnings().empty()); // shown 100 ms later
    PumpFor(150);
    ASSERT_EQ(rig.warnings().size(), 1u);
    EXPECT_EQ(rig.warnings()[0], "Incompatible KV version\r\nThis program requires KV v1.5 and "
                                 "above.\r\nPlease, update KV firmware.");
    device.deviceDisconnect();
    ASSERT_TRUE(connect());
    PumpFor(150);
    EXPECT_EQ(rig.warnings().size(), 1u);
    EXPECT_EQ(signals,
              (std::vector<std::pair<bool, bool>>{{true, true}, {false, false}, {true, false}}));
}

TEST_F(VorelPiano, ParameterChangeIsStoredAndReadBack) {
    ASSERT_TRUE(connect());
    ASSERT_TRUE(device.paramChange(Param(0x460025), 99));
    EXPECT_EQ(device.syncParamRequest(Param(0x460025)), 99);
    EXPECT_EQ(rig.piano.editBuffer().value(0x460025), 99);
    const MidiParam tempo(0x46001E, 3, true);
    ASSERT_TRUE(device.paramChange(tempo, 160));
    EXPECT_EQ(device.syncParamRequest(tempo), 160);
}

TEST_F(VorelPiano, TextParametersGoOneCharacterAtATime) {
    ASSERT_TRUE(connect());
    device.setStringParam(KV_NAME_ADDRESS, KV_NAME_LENGTH, "Hello");
    EXPECT_EQ(device.getStringParam(KV_NAME_ADDRESS, KV_NAME_LENGTH), "Hello");
    EXPECT_EQ(rig.piano.editBuffer().name(), "Hello");
}

TEST_F(VorelPiano, TimeOutsAreReportedAsFailures) {
    ASSERT_TRUE(connect());
    rig.piano.silence(Kind::Parameter, 1);
    EXPECT_EQ(device.syncParamRequest(Param(0x460025)), -1);
    EXPECT_EQ(device.syncParamRequest(Param(0x46000F)), -1); // reserved: the piano never answers
    BulkDump dump(&device);
    rig.piano.silence(Kind::Bulk, 1);
    EXPECT_FALSE(device.syncBulkRequest(dump, Vorel::EDIT_BUFFER, false));
    EXPECT_TRUE(dump.empty());
    rig.piano.truncate(3);
    EXPECT_FALSE(device.syncBulkRequest(dump, Vorel::EDIT_BUFFER, false));
    EXPECT_EQ(dump.size(), 4u); // the header and three blocks came before the time-out
}

TEST_F(VorelPiano, ReplyAfterItsTimeOutAnswersNoLaterRequest) {
    device.m_replyTimeout = 200;
    ASSERT_TRUE(connect());
    rig.piano.replyDelay(300ms);
    EXPECT_EQ(device.syncParamRequest(Param(0x460025)), -1); // its reply comes at 300 ms
    rig.piano.replyDelay(150ms);
    // Pending from 200 to 350 ms: the late reply of the first request arrives meanwhile.
    EXPECT_EQ(device.syncParamRequest(Param(0x460026)), 30);
    rig.piano.replyDelay(0ms);
    EXPECT_EQ(device.syncParamRequest(Param(0x460025)), 40);
}

TEST_F(VorelPiano, ReplacedRequestFailsInsteadOfTakingTheOtherOnesReply) {
    device.m_replyTimeout = 300;
    ASSERT_TRUE(connect());
    rig.piano.replyDelay(100ms);
    int first = 0;
    std::thread worker([&] { first = device.syncParamRequest(Param(0x460025)); });
    std::this_thread::sleep_for(30ms);
    const int second = device.syncParamRequest(Param(0x460026));
    worker.join();
    EXPECT_EQ(second, 30);
    EXPECT_EQ(first, -1);
}

TEST_F(VorelPiano, ParamsRequestReportsWhicheverParameterIsAnswered) {
    ASSERT_TRUE(connect());
    const MidiParam params[] = {Param(0x46000F), Param(0x460026), Param(0x46000E)};
    EXPECT_EQ(device.syncParamsRequest(params), 1); // the reserved byte is never answered
    const MidiParam none[] = {Param(0x460025), MidiParam(0xFFFFFFFF, 1, false)};
    EXPECT_EQ(device.syncParamsRequest(none), -1);
}

TEST_F(VorelPiano, ReceivesTheEditBufferThroughJunkAndSmallPackets) {
    ASSERT_TRUE(connect());
    rig.piano.junkBetweenMessages(true);
    rig.piano.packetSize(5);
    BulkDump dump(&device);
    dump.push_back(Sysex());
    ASSERT_TRUE(device.syncBulkRequest(dump, Vorel::EDIT_BUFFER, false));
    ASSERT_EQ(dump.size(), 14u);
    EXPECT_EQ(dump.front().address(), 0x0E7F00u);
    EXPECT_EQ(dump[2].address(), 0x460000u);
    EXPECT_EQ(dump.back().address(), 0x0F7F00u);
    EXPECT_EQ(device.syncParamRequest(Param(0x460025)), 40);
    ASSERT_TRUE(device.syncBulkRequest(dump, Vorel::EDIT_BUFFER, true));
    EXPECT_EQ(dump.size(), 28u);
}

TEST_F(VorelPiano, ReceiveChannelFollowsSentAndReceivedChanges) {
    ASSERT_TRUE(connect());
    ASSERT_TRUE(device.paramChange(Param(KV_RCV_CHANNEL), 5));
    EXPECT_EQ(device.m_rcvChannel, 5);
    ASSERT_TRUE(device.paramChange(Param(KV_RCV_CHANNEL), 16)); // no MIDI channel
    EXPECT_EQ(device.m_rcvChannel, 5);
    rig.piano.edit(KV_RCV_CHANNEL, 7); // the piano reports it: transmit parameters is on
    EXPECT_TRUE(PumpUntil([this] { return device.m_rcvChannel == 7; }, 1000));
}

TEST_F(VorelPiano, UserSoundIsSelectedWithBankSelectAndProgramChange) {
    ASSERT_TRUE(connect());
    Patch patch(0x7F7F00 | 11);
    int channel = -1;
    ASSERT_TRUE(device.MidiOut.sendPatch(patch, channel, SendMethod::Normal));
    ASSERT_TRUE(rig.piano.waitIdle());
    EXPECT_EQ(rig.piano.currentSound(), 11);
    EXPECT_EQ(rig.piano.editBuffer().name(), "Grand & Strings");
    // Folded from its parts: only the program change sends the whole patch.
    MidiMessage msb(0xB0, 0, 0x3F), lsb(0xB0, 32, 1), program(0xC0, 5, 0);
    device.MidiOut.sendMidiMessage(msb, SendMethod::Normal);
    device.MidiOut.sendMidiMessage(lsb, SendMethod::Normal);
    ASSERT_TRUE(rig.piano.waitIdle());
    EXPECT_EQ(rig.piano.currentSound(), 11);
    device.MidiOut.sendMidiMessage(program, SendMethod::Normal);
    ASSERT_TRUE(rig.piano.waitIdle());
    EXPECT_EQ(rig.piano.currentSound(), 13);
}

TEST_F(VorelPiano, SoundSentToAMemorySlotIsKeptByTheStoreCommand) {
    ASSERT_TRUE(connect());
    BulkDump dump(&device);
    ASSERT_TRUE(device.syncBulkRequest(dump, Vorel::EDIT_BUFFER, false));
    // Keep only the data blocks: re-addressing adds the header and footer of the slot.
    dump.erase(dump.begin());
    dump.pop_back();
    ASSERT_TRUE(device.setBulkAddress(dump, device.getPatchAddress(Patch(0x7F7F00 | 159))));
    EXPECT_EQ(dump.front().address(), 0x0E1307u);
    EXPECT_EQ(dump.back().address(), 0x0F1307u);
    for (Sysex& message : dump)
        ASSERT_TRUE(device.MidiOut.sendSysex(message, SendMethod::Normal));
    device.storeAllPatches();
    ASSERT_TRUE(rig.piano.waitIdle());
    EXPECT_EQ(rig.piano.sound(159).name(), "Concert Grand");
    rig.piano.powerCycle();
    EXPECT_EQ(rig.piano.sound(159).name(), "Concert Grand");
}

TEST_F(VorelPiano, SystemSettingsAreKeptByTheGlobalStoreAndOnlyThen) {
    ASSERT_TRUE(connect());
    constexpr uint32_t kAutoPowerOff = 0x200014, kTouchCurve = 0x200003;
    ASSERT_TRUE(device.paramChange(Param(kAutoPowerOff), 3));
    device.storeGlobal();
    ASSERT_TRUE(device.paramChange(Param(kTouchCurve), 0)); // after the store
    ASSERT_TRUE(PumpUntil([this] { return rig.piano.systemValue(kTouchCurve) == 0; }, 1000));
    EXPECT_EQ(rig.piano.systemValue(kAutoPowerOff), 3);
    rig.piano.powerCycle();
    EXPECT_EQ(rig.piano.systemValue(kAutoPowerOff), 3);
    EXPECT_EQ(rig.piano.systemValue(kTouchCurve), 1);
}

} // namespace
