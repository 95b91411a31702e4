/*
 * Exercises dumps of system exclusive messages: splitting bytes into messages, files, text and
 * archive records, editing parameters, translating between models and sending to a synth. A small
 * test format and a device with a two-part patch stand in for a real instrument, so expected bytes
 * can be worked out by hand. The format is installed globally by the fixture and has to be in
 * place before a message is built or parsed. The transfer tests add a loopback output whose
 * recorded packets show what was really sent.
 */
#include "midi/dumps/BulkDump.h"

#include "core/text/Format.h"
#include "core/values/Archive.h"
#include "midi/device/MidiDevice.h"
#include "midi/dumps/PatchDump.h"
#include "support/FifoTrap.h"
#include "support/LogCapture.h"
#include "support/ScratchFolder.h"
#include "support/TestApp.h"
#include "support/midi/MidiPacketRecorder.h"
#include "support/midi/ScopedMidiService.h"
#include "support/midi/TestSysexFormat.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// The test format with a three-byte address: F0 7D a2 a1 a0 data... cs F7. A header has the
// address high byte 0x0E and no data, a footer 0x0F; every other message needs data to be a bulk
// message.
class DumpFormat : public TestSysexFormat {
public:
    DumpFormat() : TestSysexFormat(3) {}
    // The address 0xFFFFFFFF means that none could be read, and it is ruled out first so that such
    // a message cannot pass on its data alone.
    bool isValidBulk(const Sysex& m) const override {
        const uint32_t high = m.address() >> 16;
        return m.address() != 0xFFFFFFFF && (high == 0x0E || high == 0x0F || m.dataSize() > 0);
    }
    bool isLastOfBulk(const Sysex& m) const override {
        return m.address() != 0xFFFFFFFF && (m.address() >> 16) == 0x0F;
    }
    std::string model(const Sysex&) const override { return "Test"; }
};

// The message gets its frame and checksum from the installed format. The checksum brings address
// and data to a multiple of 0x80: 10 00 00 01 adds up to 0x11, so it is 0x6F.
Sysex Message(uint32_t address, Bytes data) {
    Sysex message;
    message.createBulkDump(address, data);
    return message;
}

// Includes frames, addresses and checksums, so two dumps that compare equal here match in more
// than their data.
Bytes BytesOf(const BulkDump& dump) {
    Buffer bytes;
    dump.toBuffer(bytes);
    return Bytes(bytes.begin(), bytes.end());
}

Bytes DataOf(const Sysex& message) {
    return Bytes(message.dataArea().begin(), message.dataArea().end());
}

// A patch of two parts: a name of 8 characters at 0x100000, a category at 0x100008 and the
// patches of the parts at 0x100010 and 0x100013.
class TwoPartDump : public PatchDump {
public:
    using PatchDump::PatchDump;
    int type() const override { return 7; }
    MidiParam paramName() const override { return MidiParam(0x100000, 8); }
    // Each patch takes three bytes, so part 1 starts at 0x100013 and ends at 0x100015. That makes
    // the data block 0x16 bytes long.
    MidiParam paramPatch(int part) const override {
        return MidiParam(0x100010 + 3 * uint32_t(part), 3);
    }
    int partCount() const override { return 2; }
    // Builds header, one block of spaces and footer, which gives a blank name. Each model asked
    // for is recorded, so a test can tell whether a dump was rebuilt.
    void initAs(const std::string& model) override {
        initModels.push_back(model);
        clear();
        push_back(Message(0x0E0000, {}));
        push_back(Message(0x100000, Bytes(0x16, 0x20)));
        push_back(Message(0x0F0000, {}));
    }
    std::vector<std::string> initModels;
};

// A device whose user bank is 0x7F7F, which makes two-part dumps and takes no dump to 0x66.
class DumpDevice : public MidiDevice {
public:
    DumpDevice() : MidiDevice("Maker", "Test", 0) {}
    // Closes the ports while the overrides of this class still exist; in the base destructor they
    // would be gone.
    ~DumpDevice() override { closePorts(); }
    bool isUserBank(uint16_t bank) const override { return bank == 0x7F7F; }
    // Kind 7 is what TwoPartDump::type() returns. For other kinds there is no dump, which makes a
    // translation fail.
    std::unique_ptr<PatchDump> createPatchDump(int kind) override {
        return kind == 7 ? std::make_unique<TwoPartDump>(this) : nullptr;
    }
    // Puts the address into the low 16 bits of header and footer and leaves the data blocks where
    // they are: 0x0E0000 with 0x0102 becomes 0x0E0102. The refusal comes before the loop, so a
    // refused dump is unchanged.
    bool setBulkAddress(BulkDump& dump, uint32_t address) override {
        if (address == 0x66)
            return false;
        for (Sysex& message : dump)
            if (message.address() >> 16 == 0x0E || message.address() >> 16 == 0x0F)
                message.setAddress((message.address() & 0xFF0000) | address);
        return true;
    }
};

class Dumps : public testing::Test {
protected:
    void SetUp() override { SetSysexFormat(&m_format); }
    // The global pointer must be cleared before m_format is destroyed with the fixture.
    void TearDown() override { SetSysexFormat(nullptr); }

    // A header, blocks of the given data at 0x100000, 0x100100 ..., a footer.
    BulkDump Sound(std::vector<Bytes> blocks) {
        // The header is message 0, so block i is message i + 1, and a sound of n blocks has n + 2
        // messages.
        BulkDump dump;
        dump.push_back(Message(0x0E0000, {}));
        for (size_t i = 0; i < blocks.size(); ++i)
            dump.push_back(Message(0x100000 + 0x100 * uint32_t(i), blocks[i]));
        dump.push_back(Message(0x0F0000, {}));
        return dump;
    }

    DumpFormat m_format;
};

TEST_F(Dumps, SplittingKeepsWholeBulkMessagesOnly) {
    const Bytes block = BytesOf(Sound({{1, 2}}));
    // The header without data takes 7 bytes: F0 7D, three address bytes, checksum and F7. The
    // block with two data bytes takes the next 9, which are bytes 7 to 15.
    const Bytes data(block.begin() + 7, block.begin() + 16);
    struct Case {
        const char* what;
        Bytes bytes;
        size_t messages;
    };
    const std::vector<Case> cases = {
        {"stray bytes, a stray F7 and an unterminated tail are skipped",
         [&] {
             Bytes b{0x01};
             b.insert(b.end(), data.begin(), data.end());
             b.push_back(0xF7);
             b.insert(b.end(), data.begin(), data.end() - 1);
             return b;
         }(),
         1},
        {"a second F0 restarts an unterminated message",
         [&] {
             Bytes b(data.begin(), data.begin() + 4);
             b.insert(b.end(), data.begin(), data.end());
             return b;
         }(),
         1},
        {"a message of another maker is dropped", {0xF0, 0x43, 0x10, 0x7F, 0x1C, 0x01, 0xF7}, 0},
        {"a block without data is dropped", {0xF0, 0x7D, 0x10, 0x00, 0x00, 0x70, 0xF7}, 0},
        {"header, block and footer", block, 3},
        {"nothing", {}, 0},
    };
    for (const Case& c : cases) {
        BulkDump dump;
        // A message is there beforehand, so the cases that expect 0 also prove that fromBuffer()
        // replaces the old contents.
        dump.push_back(Message(0x200000, {9}));
        const Buffer bytes(c.bytes);
        dump.fromBuffer(bytes);
        EXPECT_EQ(dump.size(), c.messages) << c.what;
        if (c.messages == 1)
            EXPECT_EQ(DataOf(dump[0]), (Bytes{1, 2})) << c.what;
    }
}

// The limit itself is still allowed; the file is made one byte larger. Both the empty dump and the
// logged reason are checked, since a file that merely held no messages would leave the dump empty
// too.
TEST_F(Dumps, ASysexFileLargerThanADumpMayBeIsRefusedUnread) {
    ScratchFolder folder;
    const std::string path = folder / "sound.syx";
    ASSERT_TRUE(Sound({{1, 2}}).toFile(path));
    // Zeros after a good dump would be skipped as stray bytes: only the size gives it away.
    std::filesystem::resize_file(path, FileLimit::Dump + 1);
    kvtest::LogCapture log;
    BulkDump dump;
    EXPECT_FALSE(dump.fromFile(path));
    EXPECT_TRUE(dump.empty());
    EXPECT_TRUE(
        log.has("Not read: " + path + ": The file is too large (16777217 bytes, at most 16777216)"))
        << testing::PrintToString(log.entries);
}

TEST_F(Dumps, ASoundFileThatIsANamedPipeIsRefusedWithoutWaitingForAWriter) {
    ScratchFolder folder;
    FifoTrap fifo(folder / "sound.syx");
    ASSERT_TRUE(fifo.made());
    kvtest::LogCapture log;
    BulkDump dump;
    // Starts as true so that only a finished call can produce the expected false. Opening a pipe
    // for reading normally blocks until someone opens it for writing.
    bool read = true;
    EXPECT_TRUE(fifo.returnsWithoutAWriter([&] { read = dump.fromFile(fifo.path()); }));
    EXPECT_FALSE(read);
    EXPECT_TRUE(dump.empty());
}

TEST_F(Dumps, SysexTextHasOneMessagePerLineAndIsCutAtTheLimit) {
    BulkDump dump;
    dump.push_back(Message(0x100000, {1}));
    dump.push_back(Message(0x100100, {2}));
    const std::string text = dump.toString(-1);
    EXPECT_EQ(text, "F0 7D 10 00 00 01 6F F7\nF0 7D 10 01 00 02 6D F7");
    // The limit counts bytes across messages: eight from the first and two from the second, then
    // dots. With -1 nothing is cut.
    EXPECT_EQ(dump.toString(10), "F0 7D 10 00 00 01 6F F7\nF0 7D...");
    BulkDump read;
    read.fromString(text);
    EXPECT_EQ(BytesOf(read), BytesOf(dump));
}

TEST_F(Dumps, BulkDumpRecordRoundTripsAndACountOfZeroReadsNothingMore) {
    const BulkDump sound = Sound({{1, 2, 3}, {4}});
    for (auto format : {Archive::Normal, Archive::MFC}) {
        Archive archive;
        archive.setFormat(format);
        sound.toArchive(archive);
        // A second record with a count of 0 follows the sound. Reading it succeeds and leaves the
        // four messages from the first read in place.
        archive << 0;
        archive.seek(0);
        BulkDump read;
        EXPECT_TRUE(read.fromArchive(archive));
        EXPECT_EQ(BytesOf(read), BytesOf(sound));
        EXPECT_TRUE(read.fromArchive(archive));
        EXPECT_EQ(read.size(), 4u) << "a count of 0 leaves the messages";
    }
}

TEST_F(Dumps, ANegativeRecordCountIsRefusedAsDamage) {
    Archive archive;
    archive.setMFC();
    archive << -4;
    archive.fill(0xF0, 8);
    archive.seek(0);
    // The dump starts with three messages, so finding it empty shows that a damaged count discards
    // them, unlike a count of 0. The eight filler bytes are skipped as well, which keeps a caller
    // from reading on in the middle of the record.
    BulkDump read = Sound({{1}});
    EXPECT_FALSE(read.fromArchive(archive));
    EXPECT_TRUE(read.empty());
    EXPECT_TRUE(archive.failed());
    EXPECT_EQ(archive.remaining(), 0) << "reading goes to the end, never backwards";
}

TEST_F(Dumps, LibraryRecordWithCountZeroKeepsTheMessagesAndSimplifiesTheComment) {
    Archive archive;
    archive.setMFC();
    archive << 0;
    // The comment is read even when no messages come before it. Outer blanks are trimmed and the
    // tab becomes a single space.
    archive.writeString("  A\tB  ");
    archive.seek(0);
    PatchDump dump;
    dump.push_back(Message(0x100000, {5}));
    EXPECT_TRUE(dump.fromArchive(archive, "MIDI Device"));
    EXPECT_EQ(dump.size(), 1u);
    EXPECT_EQ(dump.m_comment, "A B");
}

TEST_F(Dumps, LibraryRecordRoundTripsInBothLayouts) {
    TwoPartDump dump;
    // Assigning through the vector base replaces just the messages; a BulkDump cannot be assigned
    // to the derived type, and the comment and device stay as they are.
    static_cast<qv::vector<Sysex>&>(dump) = Sound({Bytes(0x16, 0x41)});
    dump.m_comment = "line one\nline\ttwo ";
    for (auto format : {Archive::Normal, Archive::MFC}) {
        Archive archive;
        archive.setFormat(format);
        dump.toArchive(archive);
        archive.seek(0);
        TwoPartDump read;
        EXPECT_TRUE(read.fromArchive(archive, "MIDI Device"));
        EXPECT_EQ(BytesOf(read), BytesOf(dump));
        EXPECT_EQ(read.m_comment, "line one line two");
        // No recorded model means that the messages were taken as stored and the dump was not
        // built anew.
        EXPECT_TRUE(read.initModels.empty());
    }
}

TEST_F(Dumps, NamesOfEmptyAndBlankDumps) {
    TwoPartDump dump;
    EXPECT_EQ(dump.name(), "(empty)");
    EXPECT_EQ(dump.fullName(), "(empty)");
    dump.initAs("Test");
    // "(empty)" is kept for a dump without messages. One whose name is all spaces has an empty
    // name instead.
    EXPECT_EQ(dump.fullName(), "");
    dump.setName("Piano");
    EXPECT_EQ(dump.name(), "Piano");
    EXPECT_EQ(dump.fullName(), "Piano");
    // This dump type defines no category parameter, so the number is -1 and there is no table
    // section to look in.
    EXPECT_EQ(dump.category(false), -1);
    EXPECT_EQ(dump.categorySection(true), "");

    PatchDump nameless;
    nameless.push_back(Message(0x100000, {0x41}));
    EXPECT_EQ(nameless.name(), "");
}

// A two-part dump with a category at 0x100008, named from the device's category tables.
class CategoryDump : public TwoPartDump {
public:
    using TwoPartDump::TwoPartDump;
    // Both kinds of category share this one byte, so setting either one changes what the other
    // prints.
    MidiParam paramCategory(bool) const override { return MidiParam(0x100008, 1); }
};

TEST_F(Dumps, CategoryTextsComeFromTheDevicesTables) {
    DumpDevice device;
    // Entries are numbered from 0, so "Organ" is 1. The full table has an entry for 0 only, and 1
    // falls back to the text of the short table.
    device.addIni("[CATEGORIES]\n=Piano\n=Organ\n[CATEGORIES_FULL]\n=Grand Piano\n");
    CategoryDump dump(&device);
    EXPECT_EQ(dump.printCategory(false), "");
    dump.initAs("Test");
    dump.setName("Soft");
    dump.setCategory(1, false);
    EXPECT_EQ(dump.category(false), 1);
    EXPECT_EQ(dump.fullName(), "Organ:Soft");
    EXPECT_EQ(dump.printCategory(true), "Organ") << "no alternative text for 1";
    dump.setCategoryText("Grand Piano", true);
    EXPECT_EQ(dump.printCategory(true), "Grand Piano");
    EXPECT_EQ(dump.categorySection(true), "CATEGORIES_FULL");
    // The byte is already 0 from "Grand Piano" and is still 0 after a text that the table does not
    // have.
    dump.setCategoryText("Unknown", false);
    EXPECT_EQ(dump.category(false), 0);
    dump.setCategoryText("Organ", false);
    EXPECT_EQ(dump.category(false), 1);
}

TEST_F(Dumps, DumpInfoCutsLongRunsOfConsecutiveBlocks) {
    for (int first : {0, 5}) {
        BulkDump dump;
        for (int i = 0; i < 25; ++i)
            dump.push_back(Message(0x100000 + uint32_t(first + i) * 0x100, {1}));
        const std::string info = dump.dumpInfo();
        // Three line breaks do not belong to listed blocks: those of the "..." line, the blank
        // line and the totals. Every message has 8 bytes, one of them data, so 25 of them make 200
        // and 25.
        const size_t listed = size_t(std::count(info.begin(), info.end(), '\n')) - 3;
        EXPECT_EQ(listed, first == 0 ? 9u : 10u) << info;
        EXPECT_NE(info.find("\n...\n\ntotal size: 200, data size: 25\n"), std::string::npos)
            << info;
    }
}

TEST_F(Dumps, ParametersAreReadFromTheFirstMessageThatHoldsThem) {
    BulkDump dump = Sound({{1, 2, 3}, {4, 5}});
    // 0x100101 is offset 1 in the block at 0x100100, whose data is 4, 5. Offset 2 is past its end
    // and gives -1.
    EXPECT_EQ(dump.getParameterData(MidiParam(0x100101, 1)), 5);
    EXPECT_EQ(dump.getParameterData(MidiParam(0x100102, 1)), -1) << "beyond the block";
    EXPECT_EQ(dump.getParameterData(MidiParam()), -1);
    // The value is split into 7-bit bytes: 0x81 is 1 * 128 + 1, so bytes 1 and 2 both become 1.
    // The first byte was 1 before and is not touched.
    dump.setParameterData(MidiParam(0x100001, 2), 0x81);
    EXPECT_EQ(DataOf(dump[1]), (Bytes{1, 1, 1}));
    EXPECT_TRUE(HasValidChecksum(dump[1]));
    dump.setParameterPatch(MidiParam(0x100000, 3), 0x7F7F05);
    EXPECT_EQ(static_cast<uint32_t>(dump.getParameterPatch(MidiParam(0x100000, 3))), 0x7F7F05u);
    // The block has two bytes and a patch needs three, so the result is the "no patch" value
    // rather than a partial one. The string of length 3 below comes back empty for the same
    // reason.
    EXPECT_EQ(static_cast<uint32_t>(dump.getParameterPatch(MidiParam(0x100100, 3))), 0xFFFFFFu);
    dump.setParameterString(MidiParam(0x100100, 2), "Hi");
    EXPECT_EQ(dump.getParameterString(MidiParam(0x100100, 2)), "Hi");
    EXPECT_EQ(dump.getParameterString(MidiParam(0x100100, 3)), "");
}

TEST_F(Dumps, DataBufferRoundTripsAndAShortOneLeavesTheRest) {
    BulkDump dump = Sound({{1, 2, 3}, {4, 5}});
    Buffer data;
    dump.toDataBuffer(data);
    EXPECT_EQ(Bytes(data.begin(), data.end()), (Bytes{1, 2, 3, 4, 5}));
    // The four bytes fill the blocks in order: three go to the first, one to the second, whose
    // last byte stays 5. The top bit of 0x88 is cleared, as data bytes have 7 bits, and the
    // checksums are renewed.
    dump.fromDataBuffer(Buffer{9, 0x88, 7, 6});
    EXPECT_EQ(DataOf(dump[1]), (Bytes{9, 8, 7}));
    EXPECT_EQ(DataOf(dump[2]), (Bytes{6, 5}));
    for (const Sysex& message : dump)
        EXPECT_TRUE(HasValidChecksum(message));
}

TEST_F(Dumps, HashCoversTheDataOnly) {
    TwoPartDump a, b, c;
    static_cast<qv::vector<Sysex>&>(a) = Sound({{1, 2}, {3}});
    static_cast<qv::vector<Sysex>&>(b) = Sound({{1, 2}, {3}});
    static_cast<qv::vector<Sysex>&>(c) = Sound({{1}, {2, 3}});
    // Moves the header to another address, as sending to another place does, to show that the hash
    // does not depend on it.
    b.front().setAddress(0x0E1234);
    EXPECT_EQ(a.hash1(), b.hash1());
    EXPECT_NE(a.hash1(), c.hash1()) << "the same bytes split otherwise";
    EXPECT_NE(a.hash1(), TwoPartDump().hash1());
    EXPECT_EQ(a.hash2(), 7u);
}

TEST_F(Dumps, CopyingPartsAndWholeDumps) {
    const BulkDump source = Sound({{1}, {2}, {3}});
    BulkDump part;
    // Both ends are included, so 1 to 2 copies two messages. A reversed range gives an empty dump,
    // and ends outside the source are clamped: -3 to 99 yields all five.
    part.copyDumpPart(source, 1, 2);
    EXPECT_EQ(part.size(), 2u);
    EXPECT_EQ(DataOf(part[1]), Bytes{2});
    part.copyDumpPart(source, 2, 1);
    EXPECT_TRUE(part.empty());
    part.copyDumpPart(source, -3, 99);
    EXPECT_EQ(part.size(), 5u);
    // If the target were cleared before copying, a dump copied onto itself would lose its
    // messages. Even a range of one message leaves all five here.
    part.copyDumpPart(part, 0, 0);
    EXPECT_EQ(part.size(), 5u) << "copying onto itself changes nothing";
    part.copyBulkDump(part);
    EXPECT_EQ(BytesOf(part), BytesOf(source));

    BulkDump mixed;
    mixed.push_back(Sysex(Bytes{0xF0, 0x43, 0x01, 0x02, 0xF7}));
    mixed.push_back(source[1]);
    part.copyBulkDump(mixed);
    EXPECT_EQ(part.size(), 1u) << "only valid bulk messages survive";

    PatchDump commented, copy;
    commented.m_comment = "note";
    copy.push_back(source[1]);
    // Copies messages and comment together, so an empty source also removes the message that the
    // target had.
    copy.copyPatchDump(commented);
    EXPECT_TRUE(copy.empty());
    EXPECT_EQ(copy.m_comment, "note");
    copy.reset();
    EXPECT_TRUE(copy.m_comment.empty());
}

TEST_F(Dumps, TranslationOnlyBetweenDifferentKnownModels) {
    DumpDevice device;
    TwoPartDump dump(&device);
    static_cast<qv::vector<Sysex>&>(dump) = Sound({Bytes(0x16, 0x41)});
    const Bytes before = BytesOf(dump);
    // Equal models, or one that is unknown, need no work: translateDump() reports success and
    // leaves the bytes alone. A dump without a device needs no translation either.
    for (auto [file, model] : std::vector<std::pair<std::string, std::string>>{
             {"Test", "Test"}, {"", "Test"}, {"Old", ""}}) {
        EXPECT_FALSE(dump.needsTranslation(file, model));
        EXPECT_TRUE(dump.translateDump(file, model));
        EXPECT_EQ(BytesOf(dump), before);
    }
    EXPECT_FALSE(TwoPartDump().needsTranslation("Old", "Test"));

    // Another model: the dump becomes a new patch and takes the loaded data of equal addresses.
    dump[1].setDataAt(0, 0x42);
    // The name lies in the block at 0x100000, which the new patch has too, so it must still be
    // there after the dump has been rebuilt.
    dump.setName("Old");
    EXPECT_TRUE(dump.translateDump("Old", "Test"));
    EXPECT_EQ(dump.initModels, std::vector<std::string>{"Test"});
    EXPECT_EQ(dump.size(), 3u);
    EXPECT_EQ(dump.name(), "Old");
    EXPECT_EQ(dump.front().address(), 0x0E0000u);

    PatchDump plain(&device);
    plain.push_back(Message(0x100000, {1}));
    EXPECT_FALSE(plain.translateDump("Old", "Test")) << "the device makes no dump of that kind";
}

TEST_F(Dumps, AutomaticTranslationNeedsAnAddressInCommon) {
    TwoPartDump target, source;
    target.initAs("Test");
    source.push_back(Message(0x200000, {1, 2}));
    EXPECT_FALSE(target.automaticTranslation(source, "Old", "Test"));
    // With no address in common the target has to keep its blank data, so a failed attempt does no
    // damage.
    EXPECT_EQ(DataOf(target[1]), Bytes(0x16, 0x20));

    source.push_back(Message(0x100000, {0x41, 0x42}));
    EXPECT_TRUE(target.automaticTranslation(source, "Old", "Test"));
    // The source block holds just two bytes. They replace the first two of the name, and the
    // remaining spaces are trimmed when it is read.
    EXPECT_EQ(target.name(), "AB");
    EXPECT_TRUE(HasValidChecksum(target[1]));
}

TEST_F(Dumps, UserPatchesOfThePartsAreFoundAndRenumbered) {
    DumpDevice device;
    TwoPartDump dump(&device);
    dump.initAs("Test");
    dump.setParameterPatch(dump.paramPatch(0), 0x7F7F03);
    dump.setParameterPatch(dump.paramPatch(1), 0x010203);
    // The bank is the upper 16 bits of a patch. 0x7F7F03 lies in the user bank 0x7F7F, while
    // 0x010203 lies in bank 0x0102 and is left out.
    EXPECT_EQ(dump.getUserPatches(), std::set<Patch>{Patch(0x7F7F03)});

    // Patches are looked up by their old number. The entry for 0x7F7F04 matches no part, and part
    // 1 has no entry, so it keeps its patch.
    dump.reindexPatches({{Patch(0x7F7F03), Patch(0x7F7F10)}, {Patch(0x7F7F04), Patch(0)}});
    EXPECT_EQ(static_cast<uint32_t>(dump.getParameterPatch(dump.paramPatch(0))), 0x7F7F10u);
    EXPECT_EQ(static_cast<uint32_t>(dump.getParameterPatch(dump.paramPatch(1))), 0x010203u);
}

// A device whose main output is a recorded loopback destination.
class DumpTransfers : public Dumps {
protected:
    // The base class installs the format first. The destination has to exist before openPorts(),
    // which looks it up by name.
    void SetUp() override {
        Dumps::SetUp();
        (*service).addDestination("Synth", {}, synth.proc());
        device.MidiOut.setName("Synth");
        device.openPorts();
    }
    void TearDown() override {
        device.closePorts();
        Dumps::TearDown();
    }
    // Waits until the service has delivered what was queued; otherwise the list could be read too
    // early. Packets add up over a test, as nothing clears them here.
    std::vector<std::string> sent() {
        (*service).waitIdle();
        return synth.packets();
    }

    kvtest::TestApp app;
    ScopedMidiService service;
    MidiPacketRecorder synth;
    DumpDevice device;
};

TEST_F(DumpTransfers, TransmitToReaddressesThroughTheDevice) {
    BulkDump dump(&device);
    static_cast<qv::vector<Sysex>&>(dump) = Sound({{1}});
    // Neither a missing address nor one that the device refuses may send a part of the dump, so
    // the recorder is checked before the good transfer.
    EXPECT_FALSE(dump.transmitTo(0xFFFFFFFF));
    EXPECT_FALSE(dump.transmitTo(0x66));
    EXPECT_TRUE(sent().empty());
    EXPECT_TRUE(dump.transmitTo(0x0102));
    EXPECT_EQ(sent(), (std::vector<std::string>{"F0 7D 0E 01 02 6F F7", "F0 7D 10 00 00 01 6F F7",
                                                "F0 7D 0F 01 02 6E F7"}));
}

TEST_F(DumpTransfers, TransmitSendsOnlyValidBulkMessagesAndStopsAtAFailedSend) {
    BulkDump dump(&device);
    // A message of another format is passed over without making the transfer fail, whereas the
    // closed port further down does.
    dump.push_back(Sysex(Bytes{0xF0, 0x43, 0x01, 0x02, 0xF7}));
    dump.push_back(Message(0x100000, {1}));
    EXPECT_TRUE(dump.transmit());
    EXPECT_EQ(sent(), std::vector<std::string>{"F0 7D 10 00 00 01 6F F7"});
    device.MidiOut.close();
    EXPECT_FALSE(dump.transmit());
    EXPECT_FALSE(BulkDump().transmit()) << "a dump without a device";
}

TEST_F(DumpTransfers, TransmitToAnUnpluggedSynthFails) {
    BulkDump dump(&device);
    static_cast<qv::vector<Sysex>&>(dump) = Sound({{1}, {2}});
    (*service).removeEndpoint((*service).destinations().at(0).ref);
    // The port was opened while the destination existed, so failure has to be noticed on sending
    // and reported by each of the four ways to transmit.
    EXPECT_FALSE(dump.transmitTo(0x0102));
    EXPECT_FALSE(dump.transmit());
    EXPECT_FALSE(device.bulkTransmit(dump, 0x0102));
    EXPECT_FALSE(device.bulkTransmitAltered(dump, {}, 0x0102));
    EXPECT_TRUE(sent().empty());
}

TEST_F(DumpTransfers, FilesAndTextAreSentOnlyToAnAddress) {
    kvtest::TempDir folder;
    const std::string path = folder.path() + "/sound.syx";
    BulkDump sound(&device);
    static_cast<qv::vector<Sysex>&>(sound) = Sound({{1}});
    ASSERT_TRUE(sound.toFile(path));
    device.transmitFile(path, 0xFFFFFFFF);
    device.transmitFile(folder.path() + "/missing.syx", 0x0102);
    EXPECT_TRUE(sent().empty());
    device.transmitFile(path, 0x0102);
    EXPECT_EQ(sent().size(), 3u);
    // The address would go into a header and a footer. This text has neither, so its single block
    // is sent unchanged.
    device.transmitString("F0 7D 10 00 00 01 6F F7", 0x0103);
    EXPECT_EQ(sent().back(), "F0 7D 10 00 00 01 6F F7");
    EXPECT_FALSE(sound.toFile(folder.path() + "/no/such/folder/sound.syx"));
}

TEST_F(DumpTransfers, ReceiveWithoutAnAddressOrADeviceFailsAndKeepsTheMessages) {
    BulkDump dump(&device);
    static_cast<qv::vector<Sysex>&>(dump) = Sound({{1}});
    EXPECT_FALSE(dump.receiveFrom(0xFFFFFFFF));
    EXPECT_EQ(dump.lastError(), "No address to receive from");
    EXPECT_EQ(dump.size(), 3u);
    // This dump has an address but no device, and it fails with the same error text.
    BulkDump orphan;
    EXPECT_FALSE(orphan.appendFrom(0x0102));
    EXPECT_EQ(orphan.lastError(), "No address to receive from");
    EXPECT_TRUE(sent().empty());
}

TEST_F(DumpTransfers, AlteredBlocksReplaceThoseOfTheSameAddress) {
    BulkDump dump(&device);
    static_cast<qv::vector<Sysex>&>(dump) = Sound({{1}, {2}});
    // The first message shares its address with the second block and is sent in its place. The
    // other one matches no block and is not sent, so the transfer still has four messages.
    const std::vector<Sysex> altered = {Message(0x100100, {5}), Message(0x300000, {6})};
    EXPECT_TRUE(device.bulkTransmitAltered(dump, altered, 0x0001));
    EXPECT_EQ(sent(),
              (std::vector<std::string>{"F0 7D 0E 00 01 71 F7", "F0 7D 10 00 00 01 6F F7",
                                        "F0 7D 10 01 00 05 6A F7", "F0 7D 0F 00 01 70 F7"}));
    EXPECT_FALSE(device.bulkTransmitAltered(dump, altered, 0x66));
    EXPECT_FALSE(device.bulkTransmitAltered(altered, 0xFFFFFFFF));
}

} // namespace
