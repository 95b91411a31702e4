#include "device_kv/KvSoundMap.h"
#include "device_kv/Vorel.h"
#include "device_kv/VorelSysex.h"
#include "midi/dumps/BulkDump.h"
#include "support/piano/PianoRig.h"

#include <gtest/gtest.h>

#include <future>

namespace {

using namespace std::chrono_literals;
using kvtest::kAnswerMs;
using kvtest::PumpFor;
using kvtest::PumpUntil;
using Kind = kvtest::SimulatedPiano::Kind;

// A time-out that only has to pass: the piano is silent, so nothing can come in time.
constexpr int kNoAnswerMs = 50;

MidiParam Param(uint32_t address) {
    return MidiParam(address, 1, false);
}

// The device and the simulated piano over the loopback service, as the programs connect them.
// The piano's own time-outs (50 ms) are too short for a loaded machine: a reply the test
// expects gets seconds.
class VorelPiano : public testing::Test {
protected:
    VorelPiano() {
        device.m_settleTime = 5;
        device.m_replyTimeout = kAnswerMs;
        device.m_bulkTimeout = kAnswerMs;
        connection = device.connectionChanged.connect([this](bool connected, bool first) {
            signals.push_back({connected, first});
            warningsAtSignal.push_back(rig.warnings().size());
        });
    }

    void startConnect() {
        device.setPorts(rig.piano.name(), rig.piano.name());
        device.deviceConnect();
    }
    // Up to two identity requests, the version and the channel request.
    bool connect() {
        startConnect();
        return PumpUntil([this] { return !device.m_connectedModel.empty(); }, 4 * kAnswerMs);
    }
    // A parameter request on a worker thread, so that the test can act while it waits.
    std::future<int> requestOnWorker(uint32_t address) {
        return std::async(std::launch::async,
                          [this, address] { return device.syncParamRequest(Param(address)); });
    }
    // Skips a test that needs the first connection of its process when another came before.
    bool firstOfProcess() const { return !signals.empty() && signals.front().second; }

    kvtest::PianoRig rig;
    Vorel device;
    qv::scoped_connection connection;
    std::vector<std::pair<bool, bool>> signals;
    std::vector<size_t> warningsAtSignal; // warnings shown when each signal came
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
    device.m_replyTimeout = kNoAnswerMs;
    rig.piano.silence(Kind::Identity, 2);
    startConnect();
    // The probe runs inside one pump: once the second request is seen, it has ended.
    ASSERT_TRUE(PumpUntil([this] { return rig.piano.count(Kind::Identity) == 2; }))
        << "the second identity request never came";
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
    EXPECT_EQ(warningsAtSignal, std::vector<size_t>{0}); // shown later, from the queue
    ASSERT_TRUE(PumpUntil([this] { return !rig.warnings().empty(); })) << "no warning shown";
    ASSERT_EQ(rig.warnings().size(), 1u);
    EXPECT_EQ(rig.warnings()[0], "Incompatible KV version\r\nThis program requires KV v1.5 and "
                                 "above.\r\nPlease, update KV firmware.");
    device.deviceDisconnect();
    ASSERT_TRUE(connect());
    PumpFor(150); // a second warning would be due by now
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
    device.m_replyTimeout = kNoAnswerMs;
    device.m_bulkTimeout = kNoAnswerMs;
    rig.piano.silence(Kind::Parameter, 1);
    EXPECT_EQ(device.syncParamRequest(Param(0x460025)), -1);
    EXPECT_EQ(device.syncParamRequest(Param(0x46000F)), -1); // reserved: the piano never answers
    BulkDump dump(&device);
    rig.piano.silence(Kind::Bulk, 1);
    EXPECT_FALSE(device.syncBulkRequest(dump, Vorel::EDIT_BUFFER, false));
    EXPECT_TRUE(dump.empty());
    device.m_bulkTimeout = kAnswerMs; // the blocks before the cut must arrive in time
    rig.piano.truncate(3);
    EXPECT_FALSE(device.syncBulkRequest(dump, Vorel::EDIT_BUFFER, false));
    EXPECT_EQ(dump.size(), 4u); // the header and three blocks came before the time-out
}

TEST_F(VorelPiano, ReplyAfterItsTimeOutAnswersNoLaterRequest) {
    ASSERT_TRUE(connect());
    const int asked = rig.piano.count(Kind::Parameter);
    rig.piano.holdReplies();
    device.m_replyTimeout = kNoAnswerMs;
    EXPECT_EQ(device.syncParamRequest(Param(0x460025)), -1); // its reply is held
    device.m_replyTimeout = kAnswerMs;
    auto second = requestOnWorker(0x460026);
    ASSERT_TRUE(rig.piano.waitForRequests(Kind::Parameter, asked + 2))
        << "the second request never came";
    // The late reply of the first request arrives while the second waits, then its own.
    rig.piano.releaseReplies();
    EXPECT_EQ(second.get(), 30);
    EXPECT_EQ(device.syncParamRequest(Param(0x460025)), 40);
}

TEST_F(VorelPiano, DumpAfterItsTimeOutIsNoPartOfTheNextSound) {
    ASSERT_TRUE(connect());
    const int asked = rig.piano.count(Kind::Bulk);
    rig.piano.holdReplies();
    device.m_bulkTimeout = kNoAnswerMs;
    BulkDump late(&device);
    EXPECT_FALSE(device.syncBulkRequest(late, Vorel::EDIT_BUFFER, false)); // its reply is held
    device.m_bulkTimeout = kAnswerMs;
    const uint32_t address = device.getPatchAddress(Patch(0x7F7F00 | 11));
    BulkDump dump(&device);
    auto second = std::async(std::launch::async,
                             [&] { return device.syncBulkRequest(dump, address, false); });
    ASSERT_TRUE(rig.piano.waitForRequests(Kind::Bulk, asked + 2))
        << "the second request never came";
    // The edit buffer's late dump arrives while the second request waits, then its own.
    rig.piano.releaseReplies();
    ASSERT_TRUE(second.get());
    ASSERT_EQ(dump.size(), 14u);
    EXPECT_EQ(dump.front().address(), kVorelDumpHeader | address);
    EXPECT_EQ(dump.back().address(), kVorelDumpFooter | address);
    EXPECT_EQ(dump.getParameterString(MidiParam(KV_NAME_ADDRESS, KV_NAME_LENGTH, false)),
              rig.piano.sound(11).name());
}

TEST_F(VorelPiano, DumpAfterItsTimeOutLeavesTheDumpThatAskedForIt) {
    ASSERT_TRUE(connect());
    rig.piano.holdReplies();
    device.m_bulkTimeout = kNoAnswerMs;
    BulkDump dump(&device);
    EXPECT_FALSE(device.syncBulkRequest(dump, Vorel::EDIT_BUFFER, false));
    rig.piano.releaseReplies();
    ASSERT_TRUE(rig.piano.waitIdle());
    EXPECT_TRUE(dump.empty()) << "its caller has moved on from it, or freed it";
}

TEST_F(VorelPiano, DumpAfterItsTimeOutAnswersNoParameterRequest) {
    ASSERT_TRUE(connect());
    const uint32_t address = device.getPatchAddress(Patch(0x7F7F00 | 11));
    kvtest::KvPianoSound stored = rig.piano.sound(11);
    ASSERT_TRUE(stored.setValue(0x460025, 60));
    rig.piano.setSound(11, stored);
    const int asked = rig.piano.count(Kind::Parameter);
    rig.piano.holdReplies();
    device.m_bulkTimeout = kNoAnswerMs;
    BulkDump late(&device);
    EXPECT_FALSE(device.syncBulkRequest(late, address, false));
    auto value = requestOnWorker(0x460025);
    ASSERT_TRUE(rig.piano.waitForRequests(Kind::Parameter, asked + 1))
        << "the parameter request never came";
    // A block of the late dump holds the parameter too, with the stored sound's value.
    rig.piano.releaseReplies();
    EXPECT_EQ(value.get(), 40);
}

TEST_F(VorelPiano, ReplacedRequestFailsInsteadOfTakingTheOtherOnesReply) {
    ASSERT_TRUE(connect());
    const int asked = rig.piano.count(Kind::Parameter);
    rig.piano.holdReplies();
    auto first = requestOnWorker(0x460025);
    ASSERT_TRUE(rig.piano.waitForRequests(Kind::Parameter, asked + 1))
        << "the first request never came";
    auto second = requestOnWorker(0x460026);
    ASSERT_TRUE(rig.piano.waitForRequests(Kind::Parameter, asked + 2))
        << "the second request never came";
    // The first request's reply comes while the second one is pending: neither takes it.
    rig.piano.releaseReplies();
    EXPECT_EQ(second.get(), 30);
    EXPECT_EQ(first.get(), -1);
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
    EXPECT_TRUE(PumpUntil([this] { return device.m_rcvChannel == 7; }));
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
    ASSERT_TRUE(PumpUntil([this] { return rig.piano.systemValue(kTouchCurve) == 0; }));
    EXPECT_EQ(rig.piano.systemValue(kAutoPowerOff), 3);
    rig.piano.powerCycle();
    EXPECT_EQ(rig.piano.systemValue(kAutoPowerOff), 3);
    EXPECT_EQ(rig.piano.systemValue(kTouchCurve), 1);
}

TEST_F(VorelPiano, InitialSoundReplacesTheEditedSound) {
    ASSERT_TRUE(connect());
    rig.piano.edit(0x460025, 99);
    ASSERT_TRUE(device.initSound());
    EXPECT_TRUE(PumpUntil([this] { return rig.piano.editBuffer() == kvtest::KvPianoSound(); }));
}

// The connection's probe lets the piano settle while the loop runs; an owner that deletes the
// device meanwhile (its window closed) ends the probe there: it asks the piano nothing and
// touches nothing of the device after.
TEST(VorelPianoProbe, ADeviceDeletedWhileItsProbeWaitsIsLeftAlone) {
    kvtest::PianoRig rig;
    auto device = std::make_unique<Vorel>();
    device->m_settleTime = 40;
    device->setPorts(rig.piano.name(), rig.piano.name());
    device->deviceConnect();
    // Runs inside the probe's wait, posted behind it.
    rig.app.app().post([&device] { device.reset(); });
    ASSERT_TRUE(PumpUntil([&device] { return device == nullptr; }));
    ASSERT_TRUE(rig.piano.waitIdle());
    EXPECT_EQ(rig.piano.count(Kind::Identity), 0);
}

} // namespace
