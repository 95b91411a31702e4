/*
 * Checks how a sound's messages travel between a Sound_Dump, the piano, files and library records.
 * One fixture connects a Vorel to a simulated piano: the dump asks or sends through the device,
 * and the test compares the result with the sound the piano holds or with its log. The other
 * fixture opens no port and covers what the dump does by itself, and how it fails when it cannot
 * reach a piano. A fault or delay is set on the piano before the request it is to hit, and tests
 * of sending pump until the sound has arrived.
 */
#include "device_kv/SoundDump.h"

#include "core/files/ResourceFiles.h"
#include "core/values/Archive.h"
#include "core/values/Buffer.h"
#include "device_kv/KvSoundMap.h"
#include "device_kv/Vorel.h"
#include "support/TestApp.h"
#include "support/piano/KvPianoSound.h"
#include "support/piano/PianoRig.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using kvtest::kAnswerMs;
using kvtest::KvPianoSound;
using kvtest::PumpUntil;
using Kind = kvtest::SimulatedPiano::Kind;

// The low byte is the sound's number: 0x0D is 13, 0x9F is 159. The piano is addressed by bank and
// program of eight sounds each, so 13 goes out as bank 1, program 5 (1 * 8 + 5).
constexpr Patch kUserSound13 = 0x7F7F0D;
constexpr Patch kUserSound159 = 0x7F7F9F;

// The sound a dump holds: header and footer at the destination, the 12 blocks in between.
::testing::AssertionResult HoldsSound(const BulkDump& dump, uint32_t destination,
                                      const KvPianoSound& sound) {
    const auto& blocks = KvSoundBlocks();
    // Checked first, as front(), back() and dump[i + 1] below rely on 14 messages being there.
    if (dump.size() != blocks.size() + 2)
        return ::testing::AssertionFailure() << dump.size() << " messages";
    // The destination stands in the header and footer alone: for 0x1307 they are 0x0E1307 and
    // 0x0F1307, while the blocks between keep their own addresses wherever the sound goes.
    if (dump.front().address() != (0x0E0000 | destination) ||
        dump.back().address() != (0x0F0000 | destination))
        return ::testing::AssertionFailure() << "header or footer at another address";
    // The header comes first, so block i is message i + 1.
    for (size_t i = 0; i < blocks.size(); ++i) {
        const Sysex& message = dump[i + 1];
        const auto data = message.dataArea();
        if (message.address() != blocks[i].address ||
            !std::equal(data.begin(), data.end(), sound.block(i).begin(), sound.block(i).end()))
            return ::testing::AssertionFailure() << "block " << i << " differs";
    }
    // The data comparison above would pass a block whose checksum was not renewed after an edit
    // such as setName().
    for (const Sysex& message : dump)
        if (!HasValidChecksum(message))
            return ::testing::AssertionFailure() << "wrong checksum in " << message.toString();
    return ::testing::AssertionSuccess();
}

// Gives the messages the piano took in, in order and without the "in " mark. Other log lines, such
// as those starting with "reject", are left out.
std::vector<std::string> Received(const kvtest::SimulatedPiano& piano) {
    std::vector<std::string> lines;
    for (const std::string& line : piano.log())
        if (line.rfind("in ", 0) == 0)
            lines.push_back(line.substr(3));
    return lines;
}

// A time-out that only has to pass: the piano is silent, so nothing can come in time.
constexpr int kNoAnswerMs = 50;

// A Vorel device connected to the simulated piano. Replies the tests expect get seconds; the
// wait after a selection is short, as the piano loads at once unless told otherwise.
class SoundDumpPiano : public testing::Test {
protected:
    SoundDumpPiano() {
        device.m_settleTime = 5;
        device.m_replyTimeout = kAnswerMs;
        device.m_bulkTimeout = kAnswerMs;
        device.m_selectWait = 5;
    }
    void SetUp() override {
        // Set before connecting, because the device asks for the channel while it connects. The
        // value counts from zero, so selections go out as B3 and C3.
        rig.piano.edit(KV_RCV_CHANNEL, 3);
        device.setPorts(rig.piano.name(), rig.piano.name());
        device.deviceConnect();
        // The connection may take four replies in turn: two identity requests, the version and the
        // channel.
        ASSERT_TRUE(PumpUntil([this] { return !device.m_connectedModel.empty(); }, 4 * kAnswerMs));
        // Messages of the connection still under way would otherwise land in the log after it is
        // cleared and spoil the exact comparisons in the tests.
        ASSERT_TRUE(rig.piano.waitIdle());
        rig.piano.clearLog();
    }

    // The order matters: members are destroyed from the last to the first, so the dump goes before
    // the device it points to, and the device before the piano it is connected to.
    kvtest::PianoRig rig;
    Vorel device;
    Sound_Dump dump{&device};
};

// The piano takes 500 ms to load the sound; the program's wait of 660 ms covers it. The
// piano measures between the arrivals of the program change and of the request, both on the
// sending thread, so the wait decides, whatever the load of the machine.
TEST_F(SoundDumpPiano, ReceivesAUserSoundBySelectingItWaitingAndAskingForTheEditBuffer) {
    rig.piano.loadDelay(500ms);
    EXPECT_EQ(Vorel().m_selectWait, 660);
    device.m_selectWait = Vorel::BulkDelay; // the program's wait
    Sound_Dump program{&device};
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(program.fromPatch(kUserSound13, false)) << program.lastError();
    EXPECT_GE(std::chrono::steady_clock::now() - start, 660ms);

    // Bank select 0x3F and 1, then program 5, select sound 13. The request that follows names the
    // edit buffer, 0E 7F 00, and not the sound's own address, so the answer is whatever the piano
    // has loaded by then.
    EXPECT_EQ(Received(rig.piano), (std::vector<std::string>{"B3 00 3F", "B3 20 01", "C3 05",
                                                             "F0 43 20 7F 1C 08 0E 7F 00 F7"}));
    EXPECT_TRUE(HoldsSound(program, Vorel::EDIT_BUFFER, rig.piano.sound(13)));
    EXPECT_EQ(program.name(), KvPianoSound::Factory(13).name());
    EXPECT_TRUE(program.lastError().empty());
}

// Shows why the wait is needed: without it the receive still succeeds, but with the wrong sound.
// The reply carries the edit buffer's address in either case, so the dump cannot tell that the
// load had not ended.
TEST_F(SoundDumpPiano, RequestRightAfterTheSelectionReceivesThePreviousSound) {
    rig.piano.loadDelay(1h); // still loading whenever the request comes
    // Copied before the selection, as the piano's edit buffer changes once the load ends.
    const KvPianoSound previous = rig.piano.editBuffer();
    device.m_selectWait = 0;
    ASSERT_TRUE(dump.fromPatch(kUserSound13, false)) << dump.lastError();
    EXPECT_EQ(rig.piano.currentSound(), 13);
    EXPECT_TRUE(HoldsSound(dump, Vorel::EDIT_BUFFER, previous));
    EXPECT_EQ(dump.name(), previous.name());

    rig.piano.loadDelay(0ms); // the load ends with the next message
    ASSERT_TRUE(dump.fromEditBuffer(false)) << dump.lastError();
    EXPECT_TRUE(HoldsSound(dump, Vorel::EDIT_BUFFER, rig.piano.sound(13)));
}

TEST_F(SoundDumpPiano, StoresAnEditBufferDumpIntoProgram159WithItsOwnHeaderAndFooter) {
    ASSERT_TRUE(dump.fromEditBuffer(false));
    dump.setName("Stored");
    // Drops the request for the edit buffer, so that the log holds what toPatch() sends and
    // nothing before it.
    rig.piano.clearLog();
    ASSERT_TRUE(dump.toPatch(kUserSound159));

    KvPianoSound expected = rig.piano.editBuffer();
    expected.setName("Stored");
    // 159 is 19 * 8 + 7, and 19 is 0x13, hence 0x1307. toPatch() re-addresses the dump itself, so
    // the dump no longer names the edit buffer afterwards.
    EXPECT_TRUE(HoldsSound(dump, 0x1307, expected));
    const auto sent = Received(rig.piano);
    ASSERT_EQ(sent.size(), 14u);
    // The checksum follows the address: 08 + 0E + 13 + 07 is 0x30, and 0x80 - 0x30 gives 50. The
    // footer's sum is one higher, so its checksum is 4F.
    EXPECT_EQ(sent.front(), "F0 43 00 7F 1C 00 04 08 0E 13 07 50 F7");
    EXPECT_EQ(sent.back(), "F0 43 00 7F 1C 00 04 08 0F 13 07 4F F7");
    ASSERT_TRUE(PumpUntil([&] { return rig.piano.sound(159) == expected; }));
    for (const std::string& line : rig.piano.log())
        EXPECT_EQ(line.rfind("reject", 0), std::string::npos) << line;
}

TEST_F(SoundDumpPiano, SendsASoundToTheEditBuffer) {
    dump.init();
    dump.setName("Edited");
    ASSERT_TRUE(dump.toEditBuffer());
    // A KvPianoSound made without arguments equals the initial sound that init() loads.
    KvPianoSound expected;
    expected.setName("Edited");
    EXPECT_TRUE(PumpUntil([&] { return rig.piano.editBuffer() == expected; }));
}

TEST_F(SoundDumpPiano, DumpCutShortFailsAndLeavesNoPartialSound) {
    // Filled first, so that an empty dump afterwards proves the failed receive cleared it.
    dump.init();
    // Cuts the reply after the header and five blocks.
    rig.piano.truncate(5);
    EXPECT_FALSE(dump.fromEditBuffer(false));
    EXPECT_TRUE(dump.empty());
    EXPECT_EQ(dump.name(), "(empty)");
    EXPECT_EQ(dump.lastError(), "Incomplete dump received");

    // Eleven of the twelve blocks arrive, so even a sound lacking just its last block and the
    // footer is refused.
    rig.piano.truncate(11);
    EXPECT_FALSE(dump.fromPatch(kUserSound13, false));
    EXPECT_TRUE(dump.empty());
}

TEST_F(SoundDumpPiano, WrongChecksumFailsNamingTheBlock) {
    dump.init();
    // Blocks count from zero, without the header: block 1 is the one at 460000 that the error
    // names.
    rig.piano.corrupt(1);
    EXPECT_FALSE(dump.fromEditBuffer(false));
    EXPECT_EQ(dump.lastError(), "Checksum error in block 460000");
    EXPECT_TRUE(dump.empty());

    // The next reply is whole again.
    EXPECT_TRUE(dump.fromEditBuffer(false));
    EXPECT_TRUE(dump.lastError().empty());
    EXPECT_TRUE(HoldsSound(dump, Vorel::EDIT_BUFFER, rig.piano.editBuffer()));
}

// A reply framed right from header to footer, every checksum right, whose blocks are not the
// whole sound fails as a damaged one does and names why; on the stored sound's road too. The
// next whole reply is taken.
TEST_F(SoundDumpPiano, AReplyThatIsNotTheWholeSoundFailsAndLeavesNoPartialSound) {
    // A way to spoil the piano's next reply, with the words that name it in a failure message.
    struct Case {
        const char* what;
        std::function<void(kvtest::SimulatedPiano&)> fault;
    };
    // Block numbers run from 0 to 11, and the second argument of resizeBlock() is the new size in
    // bytes. Block 9 is whole with 8 bytes and block 11 with 26, so 7 and 27 miss by one.
    const Case cases[] = {
        {"first block left out", [](auto& p) { p.dropBlock(0); }},
        {"last block left out", [](auto& p) { p.dropBlock(11); }},
        {"block cut short", [](auto& p) { p.resizeBlock(1, 8); }},
        {"block one byte short", [](auto& p) { p.resizeBlock(9, 7); }},
        {"block one byte too long", [](auto& p) { p.resizeBlock(11, 27); }},
        {"first block repeated", [](auto& p) { p.repeatBlock(0); }},
        {"last block repeated", [](auto& p) { p.repeatBlock(11); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dump.init();
        c.fault(rig.piano);
        EXPECT_FALSE(dump.fromEditBuffer(false));
        EXPECT_EQ(dump.lastError(),
                  "Damaged dump received: a block missing, repeated or of the wrong size");
        EXPECT_TRUE(dump.empty());

        Sound_Dump stored{&device};
        // Set again, since a fault spoils one reply and the receive above has used it up. None is
        // set before the last receive of the loop, which must succeed.
        c.fault(rig.piano);
        EXPECT_FALSE(stored.fromPatch(kUserSound13, false));
        EXPECT_TRUE(stored.empty());

        EXPECT_TRUE(dump.fromEditBuffer(false));
        EXPECT_TRUE(dump.lastError().empty());
        EXPECT_TRUE(HoldsSound(dump, Vorel::EDIT_BUFFER, rig.piano.editBuffer()));
    }
}

// Unlike a damaged or cut reply, which empties the dump, no reply at all leaves the earlier sound
// in place.
TEST_F(SoundDumpPiano, SilentPianoFailsAndKeepsTheOldSound) {
    device.m_bulkTimeout = kNoAnswerMs;
    dump.init();
    // Two replies are held back: one for the edit buffer here, one for the stored sound below.
    rig.piano.silence(Kind::Bulk, 2);
    EXPECT_FALSE(dump.fromEditBuffer(false));
    EXPECT_EQ(dump.lastError(), "Receive timeout!");
    EXPECT_TRUE(HoldsSound(dump, Vorel::EDIT_BUFFER, KvPianoSound()));

    Sound_Dump fresh{&device};
    EXPECT_FALSE(fresh.fromPatch(kUserSound13, false));
    EXPECT_TRUE(fresh.empty());
}

// A failed append takes back just its own messages: the two sounds of 14 messages stay through a
// cut reply, a repeated block, silence and an unusable address. A replacing receive would empty
// the dump on the first two.
TEST_F(SoundDumpPiano, AppendingKeepsWhatCameBeforeEvenWhenItFails) {
    ASSERT_TRUE(dump.fromEditBuffer(false));
    ASSERT_TRUE(dump.appendFrom(Vorel::EDIT_BUFFER));
    EXPECT_EQ(dump.size(), 28u);
    rig.piano.truncate(3);
    EXPECT_FALSE(dump.appendFrom(Vorel::EDIT_BUFFER));
    rig.piano.repeatBlock(2);
    EXPECT_FALSE(dump.appendFrom(Vorel::EDIT_BUFFER));
    EXPECT_EQ(dump.size(), 28u);
    device.m_bulkTimeout = kNoAnswerMs;
    rig.piano.silence(Kind::Bulk, 1);
    EXPECT_FALSE(dump.appendFrom(Vorel::EDIT_BUFFER));
    EXPECT_EQ(dump.size(), 28u);
    // 0xFFFFFFFF means no address, as in the device's getEditBuffer().
    EXPECT_FALSE(dump.appendFrom(0xFFFFFFFF));
    EXPECT_EQ(dump.size(), 28u);
}

// Real-time bytes may come anywhere, also inside a system-exclusive message: a clock byte
// inside each message of the dump is taken out, and the sound is whole.
TEST_F(SoundDumpPiano, ReceivesThroughJunkClockBytesAndSmallPackets) {
    rig.piano.junkBetweenMessages(true);
    // Even the shortest message, 13 bytes, is split over packets of 7, so messages have to be put
    // together from several arrivals.
    rig.piano.packetSize(7);
    ASSERT_TRUE(dump.fromPatch(kUserSound13, false)) << dump.lastError();
    EXPECT_TRUE(HoldsSound(dump, Vorel::EDIT_BUFFER, rig.piano.sound(13)));
}

TEST_F(SoundDumpPiano, ReceivesAndStoresOnAWorkerThread) {
    // The worker writes these two and the test reads them after the join, which makes plain bools
    // enough. The flag below is polled while the worker still runs and so is atomic.
    bool received = false, stored = false;
    std::atomic<bool> ended{false};
    std::thread worker([&] {
        received = dump.fromPatch(kUserSound13, false);
        dump.setName("Worker");
        stored = received && dump.toPatch(kUserSound159);
        ended = true;
    });
    // The main thread goes on pumping meanwhile; the worker's own time-outs bound the join.
    const bool endedInTime = PumpUntil([&] { return ended.load(); }, 4 * kAnswerMs);
    // Joined before the assertion: a failing ASSERT leaves the function, and destroying a thread
    // that is still joinable ends the program.
    worker.join();
    ASSERT_TRUE(endedInTime) << "the worker did not finish";
    EXPECT_TRUE(received);
    EXPECT_TRUE(stored);
    EXPECT_TRUE(PumpUntil([&] { return rig.piano.sound(159).name() == "Worker"; }));
}

TEST_F(SoundDumpPiano, ChangesOnlyTheAlteredBlocksOfAStoredSound) {
    ASSERT_TRUE(dump.fromEditBuffer(false));
    // Message 2 is block 1, at 0x460000, so offset 0x2B in it is the parameter 0x46002B set below.
    // It is a copy: the dump keeps the old volume.
    Sysex common = dump[2];
    common.setDataAt(0x2B, 50); // sound volume
    ASSERT_TRUE(device.bulkTransmitAltered(std::span(&common, 1), 0x7F00));
    KvPianoSound expected = rig.piano.editBuffer();
    expected.setValue(0x46002B, 50);
    EXPECT_TRUE(PumpUntil([&] { return rig.piano.editBuffer() == expected; }));
}

TEST_F(SoundDumpPiano, TransmitsASoundFileToTheAddressGiven) {
    kvtest::TempDir folder;
    const std::string path = folder.path() + "/edited.kvsound";
    dump.init();
    dump.setName("From File");
    ASSERT_TRUE(dump.toFile(path));
    // Without an address nothing may be sent. The file's own header names the edit buffer, so
    // sending it as it stands would overwrite the sound being edited.
    device.transmitFile(path, 0xFFFFFFFF);
    // 0x0102 is bank 1, program 2: sound 1 * 8 + 2 = 10.
    device.transmitFile(path, 0x0102);
    KvPianoSound expected;
    expected.setName("From File");
    EXPECT_TRUE(PumpUntil([&] { return rig.piano.sound(10) == expected; }));
    // Looked at after sound 10 has arrived, when anything the first call had sent would be in the
    // log too. The 35 characters are the header's first twelve bytes in hex with eleven spaces
    // between.
    for (const std::string& line : Received(rig.piano))
        EXPECT_NE(line.substr(0, 35), "F0 43 00 7F 1C 00 04 08 0E 7F 00 6B") << "sent unaddressed";
}

// Without a piano.
class SoundDumpAlone : public testing::Test {
protected:
    SoundDumpAlone() { device.m_selectWait = 0; }
    Vorel device;
    Sound_Dump dump{&device};
};

TEST_F(SoundDumpAlone, InitialSoundLoadsIntoFourteenMessagesEqualToThePianosInitialSound) {
    EXPECT_EQ(LoadResourceBuffer("init_KV.kvsound").size(), 433);
    dump.init();
    EXPECT_TRUE(HoldsSound(dump, Vorel::EDIT_BUFFER, KvPianoSound()));
    EXPECT_EQ(dump.name(), "Init Sound");
    EXPECT_EQ(dump.fullName(), "Init Sound");
    // Written back as a sound file it is the shipped file, byte for byte.
    kvtest::TempDir folder;
    ASSERT_TRUE(dump.toFile(folder.path() + "/init.kvsound"));
    Buffer written;
    ASSERT_TRUE(written.fromFile(folder.path() + "/init.kvsound"));
    EXPECT_EQ(written, LoadResourceBuffer("init_KV.kvsound"));
}

// A receive keeps a reply by the import's rule: the messages of one whole sound only. A header
// and footer with every block lost between them, or two whole sounds, are not one.
TEST_F(SoundDumpAlone, MessagesAreWholeOnlyAsOneWholeSound) {
    dump.init();
    const std::vector<Sysex> sound(dump.begin(), dump.end());
    std::vector<Sysex> twice = sound;
    twice.insert(twice.end(), sound.begin(), sound.end());
    EXPECT_TRUE(dump.isWholeDump(sound));
    // The messages handed in are judged, not the dump's own, which are a whole sound throughout.
    EXPECT_FALSE(dump.isWholeDump(std::vector<Sysex>{sound.front(), sound.back()}));
    EXPECT_FALSE(dump.isWholeDump(twice));
    EXPECT_FALSE(dump.isWholeDump({}));
}

TEST_F(SoundDumpAlone, DeviceMakesSoundDumpsOnlyOfKindZero) {
    auto made = device.createPatchDump(0);
    // Stops the test on a null or foreign dump, as the lines below dereference it.
    ASSERT_NE(dynamic_cast<Sound_Dump*>(made.get()), nullptr);
    EXPECT_EQ(made->device(), &device);
    EXPECT_TRUE(made->empty());
    EXPECT_EQ(device.createPatchDump(1), nullptr);
    // The sound dump sends to and reads from the edit buffer itself; the device keeps no
    // edit-buffer address of its own.
    EXPECT_EQ(device.getEditBuffer(0), 0xFFFFFFFFu);
    EXPECT_EQ(made->type(), 0);
    EXPECT_EQ(made->iconIndex(), 3);
    EXPECT_EQ(made->hash2(), 0u);
}

TEST_F(SoundDumpAlone, StoreFailsWithoutAMemorySlotOrASound) {
    EXPECT_FALSE(dump.toEditBuffer()) << "an empty dump";
    dump.init();
    EXPECT_FALSE(dump.toPatch(Patch(0x010203))) << "no memory slot";
    EXPECT_FALSE(dump.toEditBuffer()) << "the port is closed";
}

TEST_F(SoundDumpAlone, SelectingASoundFailsWithoutADeviceOrAnOpenPort) {
    Sound_Dump lone;
    EXPECT_FALSE(lone.fromPatch(kUserSound13, false)) << "no device";
    EXPECT_TRUE(lone.empty());
    // Gives the dump a sound to lose, so that the name below shows the failed selection cleared
    // nothing.
    dump.init();
    EXPECT_FALSE(dump.fromPatch(kUserSound13, false)) << "the port is closed";
    EXPECT_EQ(dump.name(), "Init Sound") << "a failed selection keeps the sound";
    EXPECT_FALSE(dump.fromEditBuffer(false)) << "the port is closed";
}

TEST_F(SoundDumpAlone, DumpInfoStartsWithItsKind) {
    dump.init();
    const std::string info = dump.dumpInfo();
    EXPECT_EQ(info.rfind("Voice_Dump\nF0 43 00 7F 1C 00 04 08 0E 7F 00 6B F7\n", 0), 0u);
    // Each of the 14 messages has 13 bytes around its data: 14 * 13 = 182, and 182 + 251 = 433.
    // Header and footer carry no data.
    EXPECT_NE(info.find("\ntotal size: 433, data size: 251\n\n"), std::string::npos);
    EXPECT_EQ(Vorel_Dump::printAddress(0x4A0100), "4A0100");
    // Shorter addresses are padded with blanks to six characters, which keeps them in line.
    EXPECT_EQ(Vorel_Dump::printAddress(0x7F00), "  7F00");
}

TEST_F(SoundDumpAlone, NameIsTheFifteenCharactersAt460000) {
    dump.init();
    dump.setName("A rather long sound name");
    EXPECT_EQ(dump.name(), "A rather long s");
    dump.setName("   ");
    // A name of blanks reads as empty, though the block itself still holds the spaces.
    EXPECT_EQ(dump.fullName(), "");
    EXPECT_EQ(dump.getParameterData(MidiParam(0x460000, 1)), ' ');
}

TEST_F(SoundDumpAlone, AParameterReachingPastItsBlockIsNotRead) {
    dump.init();
    EXPECT_EQ(dump.getParameterData(MidiParam(0x46002B, 1)), 100); // the sound volume
    // The block at 0x460000 ends with offset 0x2B, so a second byte from there would be the
    // checksum. The text below fails likewise: 15 characters from 0x20 reach to 0x2E.
    EXPECT_EQ(dump.getParameterData(MidiParam(0x46002B, 2)), -1) << "read from the checksum";
    EXPECT_EQ(dump.getParameterString(MidiParam(0x460020, 15)), "");
    Buffer before;
    dump.toBuffer(before);
    // Three bytes from the last data byte would overwrite the checksum and the closing F7. The
    // call changes nothing, not even the one byte that lies inside the block.
    dump.setParameterData(MidiParam(0x46002B, 3), 5);
    Buffer after;
    dump.toBuffer(after);
    EXPECT_EQ(after, before);
}

TEST_F(SoundDumpAlone, SoundFileRoundTripsAndACutOffFileGivesNoMessages) {
    kvtest::TempDir folder;
    const std::string path = folder.path() + "/a.kvsound";
    dump.init();
    dump.setName("Round Trip");
    ASSERT_TRUE(dump.toFile(path));
    Sound_Dump read{&device};
    ASSERT_TRUE(read.fromFile(path));
    // Compared as plain message lists, which leaves the dumps' other members out.
    EXPECT_EQ(static_cast<const qv::vector<Sysex>&>(read),
              static_cast<const qv::vector<Sysex>&>(dump));

    Buffer bytes;
    ASSERT_TRUE(bytes.fromFile(path));
    // Cuts the 433 bytes in the middle. The messages before the cut are not kept, and neither is
    // the sound read earlier.
    bytes.resize(200);
    ASSERT_TRUE(bytes.toFile(path));
    EXPECT_FALSE(read.fromFile(path));
    EXPECT_TRUE(read.empty());

    const Buffer garbage{0x01, 0xF7, 0x43, 0x00, 0xF7};
    ASSERT_TRUE(garbage.toFile(path));
    read.init();
    // The bytes contain no F0, so no message begins. A file that can be read but holds no message
    // counts as success, so a caller has to look at empty() as well.
    EXPECT_TRUE(read.fromFile(path));
    EXPECT_TRUE(read.empty());
    EXPECT_FALSE(read.fromFile(folder.path() + "/missing.kvsound"));
}

TEST_F(SoundDumpAlone, LibraryRecordOfAnotherModelIsTranslatedOntoTheInitialSound) {
    // An old sound of three blocks, one of them changed.
    Sound_Dump old{&device};
    old.init();
    // Keeps messages 1 to 3, which are blocks 0 to 2, without header and footer. The source is a
    // temporary copy, as the dump cannot be read from while it is being replaced.
    old.copyDumpPart(Sound_Dump(old), 1, 3);
    old.setName("Old Sound");
    old.m_comment = "  from\tthe  old\npiano ";
    Archive archive;
    archive.setMFC();
    old.toArchive(archive);
    // Writing left the position at the end; the record is read from its start. The second read
    // below needs the same.
    archive.seek(0);

    ASSERT_TRUE(dump.fromArchive(archive, "VU73/88"));
    // Tabs, line breaks and runs of blanks become one blank, and those at the ends are dropped.
    EXPECT_EQ(dump.m_comment, "from the old piano");
    KvPianoSound expected;
    expected.setName("Old Sound");
    // The nine blocks the record lacks come from the initial sound, along with a header and footer
    // for the edit buffer.
    EXPECT_TRUE(HoldsSound(dump, Vorel::EDIT_BUFFER, expected));

    archive.seek(0);
    Sound_Dump same{&device};
    ASSERT_TRUE(same.fromArchive(archive, "KV"));
    EXPECT_EQ(same.size(), 3u); // the same model: as stored
}

TEST_F(SoundDumpAlone, CutOffLibraryRecordGivesNoMessages) {
    dump.init();
    Archive archive;
    archive.setMFC();
    dump.toArchive(archive);
    Buffer bytes;
    archive.toBuffer(bytes);
    bytes.resize(300);
    Archive cut;
    // Set as for the archive that was written, so that the record is read in the same form.
    cut.setMFC();
    cut.fromBuffer(bytes);
    Sound_Dump read{&device};
    EXPECT_FALSE(read.fromArchive(cut, "KV"));
    EXPECT_TRUE(read.empty());
}

} // namespace
