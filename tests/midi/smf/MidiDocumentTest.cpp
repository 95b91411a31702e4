/*
 * Loads, builds and stores MIDI documents and compares the results byte by byte with spelled-out
 * files and golden files. Most tests go through the Load helper, which clears the document before
 * reading, and the Stored helper, which turns the document back into bytes. The damaged files go
 * through a real file on disk instead and must leave an error text and no tracks. The later tests
 * turn to the track operations, the tempo limits and the texts for musical time.
 */
#include "midi/smf/MidiDocument.h"
#include "MidiFileBytes.h"
#include "core/files/Files.h"
#include "midi/smf/MidiTrack.h"
#include "support/ScratchFolder.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <string>

using kvtest::Bytes;
using kvtest::Golden;
using kvtest::Load;
using kvtest::Meta;
using kvtest::OneTrackFile;
using kvtest::SameBytes;
using kvtest::Short;
using kvtest::Stored;

namespace {

TEST(MidiDocument, NewDocumentWithNamedTrackStoresHeaderAndTrack) {
    MIDI_Document doc;
    doc.addTrack("Hi").addEOT();
    // The division 0x01E0 is 480. The track length is 10: four bytes of delta, status, type and
    // length for the name, two for "Hi" and four for the end of track.
    const Buffer expected = Bytes({0x4D, 0x54, 0x68, 0x64, 0,   0,   0,   6,    0,    0, 0,
                                   1,    0x01, 0xE0, 'M',  'T', 'r', 'k', 0,    0,    0, 4 + 2 + 4,
                                   0,    0xFF, 0x03, 2,    'H', 'i', 0,   0xFF, 0x2F, 0});
    EXPECT_TRUE(SameBytes(expected, Stored(doc)));
}

TEST(MidiDocument, WithoutRunningStatusEveryStatusIsWritten) {
    MIDI_Document doc;
    doc.m_runningStatus = false;
    doc.addTrack("").events = {Short(0, 0x90, 0x3C, 0x64), Short(480, 0x90, 0x3E, 0x64)};
    const Buffer bytes = Stored(doc);
    // 480 ticks are written as 0x83 0x60, since 3 * 128 + 96 = 480. The comparison starts at
    // offset 22, past the 14-byte header and the 8 bytes of track id and length.
    EXPECT_TRUE(
        SameBytes(Bytes({0, 0x90, 0x3C, 0x64, 0x83, 0x60, 0x90, 0x3E, 0x64, 0, 0xFF, 0x2F, 0}),
                  Buffer(ByteSpan(bytes).subspan(22))));
}

TEST(MidiDocument, ProgramChangeUnderRunningStatusReadsOneDataByte) {
    MIDI_Document doc;
    // The second event is only a delta of 0 and the data byte 6. A reader that wanted two data
    // bytes would run off the end of the track.
    ASSERT_TRUE(Load(doc, OneTrackFile(Bytes({0, 0xC0, 5, 0, 6}))));
    ASSERT_EQ(doc.m_tracks[0].events.size(), 2u);
    EXPECT_EQ(doc.m_tracks[0].events[1].message.status(), 0xC0);
    EXPECT_EQ(doc.m_tracks[0].events[1].message.data1(), 6);
}

TEST(MidiDocument, TempoAndSignatureAtTickZeroApplyOnLoadOnly) {
    MIDI_Document doc;
    ASSERT_TRUE(Load(doc, OneTrackFile(Bytes({0, 0xFF, 0x51, 3, 0x0F, 0x42, 0x40, 0, 0xFF, 0x58, 4,
                                              3, 3, 24, 8}))));
    // 0x0F4240 is 1000000 microseconds per quarter note, so 60 beats a minute. The signature's
    // second byte is a power of two, 2^3 = 8, and an eighth at division 480 lasts 480 * 4 / 8 =
    // 240 ticks.
    EXPECT_EQ(doc.m_mpqn, 1000000);
    EXPECT_DOUBLE_EQ(doc.m_tempo, 60.0);
    EXPECT_EQ(doc.m_ticksPerBeat, 240);

    ASSERT_TRUE(Load(doc, OneTrackFile(Bytes({10, 0xFF, 0x51, 3, 0x0F, 0x42, 0x40}))));
    // The same tempo event at tick 10 does not set the starting tempo, which is back at its
    // default of 500000, or 120 beats a minute.
    EXPECT_EQ(doc.m_mpqn, 500000);
    EXPECT_DOUBLE_EQ(doc.m_tempo, 120.0);
    EXPECT_EQ(doc.m_ticksPerBeat, 120 * 4);
}

TEST(MidiDocument, UnknownChunksAreSkipped) {
    Buffer file = Golden("two_tracks.mid");
    const Buffer extra = Bytes({'X', 'T', 'r', 'a', 0, 0, 0, 2, 0xAA, 0xBB});
    // Offset 14 is right behind the six-byte header chunk, so the unknown chunk stands before both
    // tracks. It is not kept for storing.
    file.insert(file.begin() + 14, extra.begin(), extra.end());
    MIDI_Document doc;
    ASSERT_TRUE(Load(doc, file));
    EXPECT_EQ(doc.m_tracks.size(), 2u);
    EXPECT_TRUE(SameBytes(Golden("two_tracks.mid"), Stored(doc)));
}

// Bytes after the last chunk too few for a chunk's id and length, as padding or a chunk cut
// before its data leaves them: the file loads as it is without them.
TEST(MidiDocument, AFragmentAfterTheLastChunkIsPassedOver) {
    // A chunk's id and length take eight bytes, so these pieces of one to seven bytes cannot start
    // a chunk, even where they begin like a track.
    const Buffer fragments[] = {Bytes({0}), Bytes({0, 0, 0}), Bytes({0, 0, 0, 0}),
                                Bytes({'M', 'T', 'r', 'k', 0}),
                                Bytes({'M', 'T', 'r', 'k', 0, 0, 0})};
    for (const Buffer& fragment : fragments) {
        Buffer file = Golden("two_tracks.mid");
        file.insert(file.end(), fragment.begin(), fragment.end());
        MIDI_Document doc;
        EXPECT_TRUE(Load(doc, file)) << fragment.size() << " bytes: " << doc.m_error;
        EXPECT_TRUE(SameBytes(Golden("two_tracks.mid"), Stored(doc))) << fragment.size();
    }
}

TEST(MidiDocument, GoldenFilesSurviveARoundTrip) {
    for (const char* name : {"phrase.mid", "two_tracks.mid"}) {
        MIDI_Document doc;
        ASSERT_TRUE(Load(doc, Golden(name))) << name << ": " << doc.m_error;
        EXPECT_TRUE(SameBytes(Golden(name), Stored(doc))) << name;
    }
}

TEST(MidiDocument, GoldenComparisonCatchesOneChangedByte) {
    MIDI_Document doc;
    ASSERT_TRUE(Load(doc, Golden("phrase.mid")));
    Buffer changed = Golden("phrase.mid");
    // Flips a single bit, to show that the comparison used by the round-trip tests is able to
    // fail.
    changed[0x3A] ^= 0x01;
    EXPECT_FALSE(SameBytes(changed, Stored(doc)));
}

TEST(MidiDocument, BuiltPhraseMatchesGoldenFile) {
    MIDI_Document doc;
    MidiTrack& track = doc.addTrack("My Phrase");
    track.events.push_back(Meta(0, 0x51, Bytes({0x07, 0xA1, 0x20})));
    track.events.push_back(Meta(0, 0x58, Bytes({3, 3, 0x18, 8})));
    track.events.push_back(Short(0, 0x90, 0x3C, 0x64));
    track.events.push_back(Meta(480, 0x06, Bytes({'H', 'e', 'y'})));
    track.events.push_back(Short(480, 0x90, 0x3E, 0x64));
    track.events.push_back(Short(960, 0x80, 0x3C, 0x40));
    track.events.push_back(Short(960, 0x80, 0x3E, 0x40));
    // The data leaves out the leading 0xF0, which is the event's status, but includes the closing
    // 0xF7. makeSysex puts the two together again.
    MidiEvent sysex = Short(960, 0xF0, 0);
    sysex.data = Bytes({0x7E, 0x7F, 0x09, 0x01, 0xF7});
    track.events.push_back(sysex);
    track.events.push_back(Short(960, 0xC0, 5));
    track.addEOT();
    EXPECT_TRUE(SameBytes(Golden("phrase.mid"), Stored(doc)));
    EXPECT_EQ(track.getMarkers().size(), 1u);
    // Index 8 counts the name event that addTrack put at the front, before the eight events up to
    // and including the exclusive message.
    EXPECT_EQ(track.events[8].makeSysex(), Bytes({0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7}));
}

TEST(MidiDocument, LoadReadsTitleTempoAndSignature) {
    MIDI_Document doc;
    ASSERT_TRUE(Load(doc, Golden("phrase.mid")));
    EXPECT_EQ(doc.m_title, "My Phrase");
    EXPECT_EQ(doc.m_numerator, 3);
    EXPECT_EQ(doc.m_denominator, 8);
    // q is the beat length in ticks: an eighth at 480 ticks per quarter note gives 240.
    EXPECT_EQ(doc.printStatus(), "'My Phrase' 120.00 3/8 tpqn=480 q=240");
    EXPECT_EQ(doc.m_tracks[0].getMarkers()[0].text, "Hey");
}

// One damaged file with the exact error text that loading it must leave.
struct BadFile {
    const char* what;
    Buffer bytes;
    const char* error;
};

TEST(MidiDocument, DamagedFilesFailClearlyAndLeaveTheDocumentCleared) {
    // The two overlong numbers differ on purpose: the first never ends, while the second ends at
    // its fifth byte with a whole note-on behind it, so only the limit of four bytes stops it.
    const BadFile cases[] = {
        {"track length past the end",
         Bytes({'M',  'T', 'h', 'd', 0,   0,    0,    6,    0,    0, 0,    1,    1,
                0xE0, 'M', 'T', 'r', 'k', 0x7F, 0xFF, 0xFF, 0xFF, 0, 0x90, 0x3C, 0x64}),
         "A track runs past the end of the file"},
        {"running status with no status", OneTrackFile(Bytes({0, 0x3C, 0x64})),
         "A data byte comes without a running status"},
        {"variable-length number that never ends",
         OneTrackFile(Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x90, 0x3C, 0x64})),
         "A variable-length number runs over four bytes"},
        {"variable-length number of five bytes before a whole event",
         OneTrackFile(Bytes({0x81, 0x80, 0x80, 0x80, 0x00, 0x90, 0x3C, 0x64})),
         "A variable-length number runs over four bytes"},
        {"huge meta length", OneTrackFile(Bytes({0, 0xFF, 0x01, 0xFF, 0xFF, 0xFF, 0x7F, 'a'})),
         "An event is longer than the data that remain"},
        {"event past the end of its track", OneTrackFile(Bytes({0, 0x90})),
         "The file ends inside an event"},
        {"unknown chunk past the end",
         Bytes({'M', 'T',  'h', 'd', 0,   0,   0,    6,    0,    0,    0, 0,
                1,   0xE0, 'J', 'U', 'N', 'K', 0xFF, 0xFF, 0xFF, 0xFF, 1}),
         "A chunk runs past the end of the file"},
        {"header shorter than its six bytes", Bytes({'M', 'T', 'h', 'd', 0, 0, 0, 0}),
         "The header chunk is shorter than six bytes"},
        {"header longer than the file",
         Bytes({'M', 'T', 'h', 'd', 0, 0, 0, 9, 0, 0, 0, 1, 1, 0xE0}),
         "The file ends inside its header"},
    };
    // The cases share one path, each overwriting the file of the one before.
    kvtest::TempDir dir;
    for (const BadFile& c : cases) {
        MIDI_Document doc;
        const std::string path = dir.path() + "/bad.mid";
        ASSERT_TRUE(c.bytes.toFile(path));
        EXPECT_FALSE(doc.fromFile(path)) << c.what;
        EXPECT_EQ(doc.m_error, c.error) << c.what;
        EXPECT_TRUE(doc.m_tracks.empty()) << c.what;
    }
}

TEST(MidiDocument, ALongerHeaderChunkIsReadAndItsExtraBytesSkipped) {
    // The file format lets a header chunk grow: readers take the six bytes they know.
    Buffer file = Golden("two_tracks.mid");
    // Byte 7 is the low byte of the header length, raised from 6 to 9 for the three bytes inserted
    // below. They look like the start of a track id, so a reader that did not skip them would lose
    // its place.
    file[7] = 9;
    const Buffer extra = Bytes({'M', 'T', 'r'});
    file.insert(file.begin() + 14, extra.begin(), extra.end());
    MIDI_Document doc;
    ASSERT_TRUE(Load(doc, file)) << doc.m_error;
    EXPECT_EQ(doc.m_tracks.size(), 2u);
    EXPECT_TRUE(SameBytes(Golden("two_tracks.mid"), Stored(doc)));
}

TEST(MidiDocument, HugeTrackCountInHeaderAllocatesOnlyWhatIsThere) {
    Buffer file = Golden("two_tracks.mid");
    // Bytes 10 and 11 hold the track count, now 65535. The loaded tracks follow the chunks found,
    // not this number.
    file[10] = 0xFF;
    file[11] = 0xFF;
    MIDI_Document doc;
    ASSERT_TRUE(Load(doc, file));
    EXPECT_EQ(doc.m_tracks.size(), 2u);
}

TEST(MidiDocument, LoadingOverASignatureWithoutBeatsKeepsNoBeatLength) {
    MIDI_Document doc;
    doc.setSignature(4, 0);
    // Calls fromBuffer directly, because Load would clear the document and with it the signature
    // under test.
    ASSERT_TRUE(doc.fromBuffer(Golden("two_tracks.mid")));
    EXPECT_EQ(doc.m_ticksPerBeat, 0);
}

TEST(MidiDocument, AFileLargerThanAMidiFileMayBeIsRefusedUnreadWithItsSize) {
    ScratchFolder folder;
    // One byte over the limit, the smallest size that must be refused.
    const std::string big = folder.sparseFile("big.mid", FileLimit::MidiFile + 1);
    ASSERT_FALSE(big.empty());
    MIDI_Document doc;
    EXPECT_FALSE(doc.fromFile(big));
    EXPECT_EQ(doc.m_error, "The file is too large (16777217 bytes, at most 16777216)");
    EXPECT_TRUE(doc.m_tracks.empty());
}

TEST(MidiDocument, StoreGoesToFileAndLoadsBack) {
    kvtest::TempDir dir;
    const std::string path = dir.path() + "/phrase.mid";
    MIDI_Document doc;
    ASSERT_TRUE(Load(doc, Golden("phrase.mid")));
    ASSERT_TRUE(doc.toFile(path));
    MIDI_Document back;
    ASSERT_TRUE(back.fromFile(path)) << back.m_error;
    EXPECT_TRUE(SameBytes(Golden("phrase.mid"), Stored(back)));
}

TEST(MidiDocument, TrackOperations) {
    MIDI_Document doc;
    MidiTrack& track = doc.addTrack("");
    // Out of order on purpose, with the end of track in the middle and a recorded event still
    // waiting to be merged.
    track.events = {Short(5, 0x90, 1, 1), Meta(0, 0x2F, {}), Short(2, 0x90, 2, 1)};
    track.recorded = {Short(9, 0x90, 3, 1)};
    track.validateTrack();
    EXPECT_EQ(track.trackName(), "New Track");
    ASSERT_EQ(track.events.size(), 5u);
    EXPECT_EQ(track.events.back().meta, 0x2F);
    // The end of track moves from tick 0 to 9, the tick of the recorded note, which is now the
    // latest.
    EXPECT_EQ(track.events.back().tick, 9);
    EXPECT_TRUE(track.recorded.empty());
    // The track reference is not used from here on, as adding a track may move the others.
    doc.addTrack("Two");
    EXPECT_EQ(doc.m_header.format, 1);
    EXPECT_EQ(doc.m_header.tracks, 2);
    doc.clearTracks();
    EXPECT_EQ(doc.m_header.tracks, 0);
}

TEST(MidiDocument, TempoIsClampedAndSignalled) {
    MIDI_Document doc;
    double seen = 0;
    kvtest::TestApp app;
    auto c = doc.m_tempoChanged.connect([&seen](double bpm) { seen = bpm; });
    doc.setTempo(400);
    // 400 is held to 300 beats a minute, and 60000000 / 300 = 200000 microseconds per quarter
    // note. Below, 2 is raised to 5, which gives 12000000.
    EXPECT_EQ(doc.m_mpqn, 200000);
    EXPECT_DOUBLE_EQ(seen, 300);
    doc.setTempo(2);
    EXPECT_EQ(doc.m_mpqn, 12000000);
    EXPECT_DOUBLE_EQ(seen, 5);
    // The two calls show in m_mpqn and in the signal, while m_tempo still holds its starting
    // value.
    EXPECT_DOUBLE_EQ(doc.m_tempo, 120);
}

TEST(MidiDocument, TimeTexts) {
    MIDI_Document doc;
    EXPECT_EQ(doc.printMidiTime(1925.0), "");
    doc.setSignature(4, 4);
    // A 4/4 bar has 4 * 480 = 1920 ticks, which leaves 5. Bars and beats are printed counting from
    // one, ticks from zero.
    EXPECT_EQ(doc.printMidiTime(1925.0), "2:1:005");
    EXPECT_EQ(doc.parseMidiTime("2:1:005"), 1925);
    EXPECT_EQ(doc.parseMidiTime("x:1:0"), 0);
    EXPECT_EQ(doc.printMidiDuration(MidiTime{0, 0, 120}), "120");
    // A duration has no bars: one bar of four beats and two more make 6 beats. MidiTime itself
    // counts from zero, so bar 1 below adds a full 1920 ticks.
    EXPECT_EQ(doc.printMidiDuration(MidiTime{1, 2, 0}), "6:000");
    EXPECT_EQ(doc.parseMidiDuration("6:000"), 6 * 480);
    EXPECT_EQ(doc.getTicks(MidiTime{1, 0, 5}), 1925);
    doc.setSignature(4, 0);
    // A signature without a beat length has no bars to count, so the position stays at the first
    // one, and parsing huge numbers gives 0.
    EXPECT_EQ(doc.printMidiTime(1925.0), "1:1:000");
    EXPECT_EQ(doc.parseMidiTime("99999999:99999999:0"), 0);
}

TEST(MidiDocument, DebugTexts) {
    MIDI_Document doc;
    doc.setSignature(4, 4);
    EXPECT_EQ(Meta(0, 0x51, Bytes({0x07, 0xA1, 0x20})).toString(nullptr), "Tempo 120.00");
    EXPECT_EQ(Meta(1925, 0x03, Bytes({'A'})).toString(&doc), "Track name 'A' (t=001925 (2:1:005))");
    // A type without a text of its own is shown as its number and its data bytes in hex.
    EXPECT_EQ(Meta(0, 0x42, Bytes({1})).toString(nullptr), "### meta 0x42 01");
}

} // namespace
