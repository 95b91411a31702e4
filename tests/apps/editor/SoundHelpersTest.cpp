/*
 * Checks the editor's pure helpers without a window or a running piano: the mapping between
 * selector values and section parameters in both directions, the addresses a controller change
 * asks for, and copying and pasting parts of a sound. The encoding, controller and command-number
 * tests compare fixed tables. The others share a fixture whose dump is parsed from a simulated
 * sound's edit-buffer bytes, so they look up messages by address as in a received dump.
 */
#include "apps/editor/ControllerRequests.h"
#include "apps/editor/SectionVoices.h"
#include "apps/editor/SoundParts.h"
#include "device_kv/Vorel.h"
#include "midi/dumps/BulkDump.h"
#include "support/piano/KvPianoSound.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

using Change = SectionVoices::Change;

// Each entry is the first voice index of a category and the last one is the end of the table: in
// kSubTable the last category runs from 52 to 91, and 92 is already outside.
const std::vector<int> kPianoTable{0, 9, 12, 14, 16};
const std::vector<int> kEPianoTable{0, 7, 10, 13, 19};
const std::vector<int> kSubTable{0, 29, 41, 52, 92};

struct EncodingCase {
    int section;
    const std::vector<int>* table;
    int value;
    // Compared as a sequence, so the flag has to come first, then the category, then the voice.
    std::vector<Change> sent;
};

// Values below 256 set the flag to 1 and go unchanged to offset 5. From 256 on the flag is 0 and w
// is the value minus 256. For the Sub section 347 gives w = 91, local category 3 and voice 91 - 52
// = 39; its categories are numbered from 8, so 11 is sent, and the voice goes to 0x500201 + 3.
TEST(SectionVoices, SelectorValuesBecomeTheParameterChangesInOrder) {
    const EncodingCase cases[] = {
        // w = 10 lies in category 1, which starts at 9.
        {0, &kPianoTable, 266, {{0x500006, 0}, {0x500000, 1}, {0x500002, 1}}},
        {1, &kEPianoTable, 5, {{0x500106, 1}, {0x500105, 5}}},
        // w = 92 is past the last category: only the flag.
        {2, &kSubTable, 348, {{0x500206, 0}}},
        // The first voice of the first category and the last of the last.
        {2, &kSubTable, 256, {{0x500206, 0}, {0x500200, 8}, {0x500201, 0}}},
        {2, &kSubTable, 347, {{0x500206, 0}, {0x500200, 11}, {0x500204, 39}}},
        {0, &kPianoTable, 255, {{0x500006, 1}, {0x500005, 255}}},
    };
    for (const EncodingCase& c : cases)
        EXPECT_EQ(SectionVoices(c.section, *c.table).changesFor(c.value), c.sent)
            << "section " << c.section << " value " << c.value;
}

class SectionMessages : public testing::Test {
protected:
    SectionMessages() { dump.fromBuffer(ToBuffer(sound.dump(Vorel::EDIT_BUFFER))); }
    static Buffer ToBuffer(const std::vector<uint8_t>& bytes) {
        return Buffer(bytes.begin(), bytes.end());
    }
    const Sysex& message(uint32_t address) {
        const Sysex* found = FindPartMessage(dump, address);
        EXPECT_NE(found, nullptr);
        return *found;
    }

    Vorel device;
    kvtest::KvPianoSound sound;
    // Declared after device, whose address it takes, and filled in the constructor body once sound
    // exists too.
    BulkDump dump{&device};
};

TEST_F(SectionMessages, CategoryVoicesShowWithTheirTableOffset) {
    // A copy, so the edits below leave the fixture's dump alone.
    Sysex sub = message(0x500200);
    sub.setParameterData(MidiParam(0x500206, 1), 0);
    sub.setParameterData(MidiParam(0x500200, 1), 9);
    sub.setParameterData(MidiParam(0x500202, 1), 3);
    const SectionVoices voices(2, kSubTable);
    // Category 9 is the Sub section's second, which starts at 29; the 256 marks a category voice.
    EXPECT_EQ(voices.shownFor(sub), 3 + 29 + 256);

    // Category 2 belongs to the Piano section: the Sub selector keeps its value.
    sub.setParameterData(MidiParam(0x500200, 1), 2);
    EXPECT_EQ(voices.shownFor(sub), std::nullopt);

    // With the flag at 1 the category is ignored, so the foreign category 2 left from above no
    // longer matters.
    sub.setParameterData(MidiParam(0x500206, 1), 1);
    sub.setParameterData(MidiParam(0x500205, 1), 17);
    EXPECT_EQ(voices.shownFor(sub), 17);
}

// The first message belongs to another section; the second is the Piano section's other message,
// which holds no voice selection.
TEST_F(SectionMessages, OtherMessagesShowNothing) {
    EXPECT_EQ(SectionVoices(2, kSubTable).shownFor(message(0x500100)), std::nullopt);
    EXPECT_EQ(SectionVoices(0, kPianoTable).shownFor(message(0x501000)), std::nullopt);
}

TEST(ControllerRequests, SectionWideControllersAskForEachSectionInOrder) {
    EXPECT_EQ(ControllerRequests(91), (std::vector<uint32_t>{0x500017, 0x500117, 0x500217}));
    EXPECT_EQ(ControllerRequests(93), (std::vector<uint32_t>{0x500016, 0x500116, 0x500216}));
    EXPECT_EQ(ControllerRequests(21), (std::vector<uint32_t>{0x501110}));
    // An empty list does not mean the controller is ignored: 12 asks for no single parameter but
    // has the sound read again.
    EXPECT_TRUE(ControllerRequests(12).empty());
    EXPECT_TRUE(ControllerRequests(64).empty());
    EXPECT_TRUE(ControllerRereadsSound(12) && ControllerRereadsSound(18) &&
                ControllerRereadsSound(29));
    EXPECT_FALSE(ControllerRereadsSound(21));
}

TEST_F(SectionMessages, PastedSectionChangesOnlyItsTwoMessages) {
    std::array<Buffer, 2> buffers;
    ASSERT_TRUE(CopyPart(dump, SectionPart(0), buffers));
    EXPECT_FALSE(buffers[0].empty());

    kvtest::KvPianoSound other = kvtest::KvPianoSound::Factory(3);
    BulkDump target(&device);
    target.fromBuffer(ToBuffer(other.dump(Vorel::EDIT_BUFFER)));
    const BulkDump before = target;
    ASSERT_TRUE(PastePart(target, SectionPart(0), buffers));
    ASSERT_EQ(target.size(), before.size());
    for (size_t i = 0; i < target.size(); ++i) {
        const uint32_t address = target[i].address();
        if (address == 0x500000 || address == 0x501000) {
            Buffer data;
            target[i].toDataBuffer(data);
            // The buffers follow the order of the part's addresses, 0x500000 first and 0x501000
            // second.
            EXPECT_EQ(data, buffers[address == 0x500000 ? 0 : 1]);
            EXPECT_TRUE(target[i].isValidBulk()) << "checksum of " << std::hex << address;
        } else {
            EXPECT_EQ(Buffer(target[i]), Buffer(before[i])) << std::hex << address;
        }
    }
}

TEST_F(SectionMessages, PartsMissingAMessageAreNeitherCopiedNorPasted) {
    std::array<Buffer, 4> zones;
    // A marker that shows whether a refused copy has touched the caller's buffers.
    zones[0] = Buffer{1, 2, 3};
    BulkDump cut(&device);
    cut.copyDumpPart(dump, 0, int(dump.size()) - 1);
    ASSERT_NE(FindPartMessage(cut, 0x4A0300), nullptr);
    cut.erase(cut.begin() + (FindPartMessage(cut, 0x4A0300) - cut.data()));
    EXPECT_FALSE(CopyPart(cut, ZonesPart(), zones));
    EXPECT_EQ(zones[0], (Buffer{1, 2, 3}));

    const BulkDump before = cut;
    EXPECT_FALSE(PastePart(cut, ZonesPart(), zones));
    // The zone messages still present must also be unchanged, so a refused paste may not stop
    // halfway.
    for (size_t i = 0; i < cut.size(); ++i)
        EXPECT_EQ(Buffer(cut[i]), Buffer(before[i]));
}

TEST(SoundParts, PasteCommandsAreTheCopyCommandsPlus2000) {
    for (const SoundPart& part : {CommonPart(), ZonesPart(), SectionPart(0), SectionPart(2)})
        EXPECT_EQ(part.pasteCommand, part.copyCommand + 2000);
    EXPECT_EQ(SectionPart(2).addresses, (std::vector<uint32_t>{0x500200, 0x501200}));
}

} // namespace
