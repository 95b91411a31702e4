#include "MidiFileBytes.h"
#include "StrictMidiReader.h"
#include "midi/smf/MidiDocument.h"
#include "midi/smf/MidiTrack.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using kvtest::Bytes;
using kvtest::FirstTrackEvents;
using kvtest::Golden;
using kvtest::Load;
using kvtest::Meta;
using kvtest::OneTrackFile;
using kvtest::ReadStrictMidi;
using kvtest::SameBytes;
using kvtest::Short;
using kvtest::Stored;
using kvtest::StrictMidiFile;

namespace {

// A system-exclusive event: status 0xF0 (a message) or 0xF7 (a continuation or escape).
// The bytes a strict reader gives for an event: its status always, then what follows it.
struct EscapeCase {
    const char* what;
    Buffer events;
    Buffer escape;
    int noteTick;
};

TEST(MidiFile, EscapeEventsAreReadByTheirCountAndWrittenBackExactly) {
    const EscapeCase cases[] = {
        {"a continuation before a note",
         Bytes({0, 0xF7, 2, 1, 0xF7, 0, 0x90, 0x3C, 0x64, 0, 0xFF, 0x2F, 0}), Bytes({1, 0xF7}), 0},
        {"escaped real-time bytes",
         Bytes({0, 0xF7, 3, 0xF8, 0xFA, 0xFC, 0x10, 0x90, 0x3C, 0x64, 0, 0xFF, 0x2F, 0}),
         Bytes({0xF8, 0xFA, 0xFC}), 16},
        {"a message sent in two packets",
         Bytes({0, 0xF0, 3,    0x43, 0x12, 0,    0x81, 0x48, 0xF7, 6,    0x43, 0x12,
                0, 0x43, 0x12, 0xF7, 0,    0x90, 0x3C, 0x64, 0,    0xFF, 0x2F, 0}),
         Bytes({0x43, 0x12, 0, 0x43, 0x12, 0xF7}), 200},
    };
    for (const EscapeCase& c : cases) {
        MIDI_Document doc;
        const Buffer file = OneTrackFile(c.events);
        ASSERT_TRUE(Load(doc, file)) << c.what << ": " << doc.m_error;
        const auto& events = doc.m_tracks[0].events;
        ASSERT_GE(events.size(), 3u) << c.what;
        const MidiEvent& escape = events[events.size() - 3];
        EXPECT_EQ(escape.status(), 0xF7) << c.what;
        EXPECT_EQ(escape.data, c.escape) << c.what;
        EXPECT_EQ(events[events.size() - 2].message, MidiMessage(0x90, 0x3C, 0x64)) << c.what;
        EXPECT_EQ(events[events.size() - 2].tick, c.noteTick) << c.what;
        EXPECT_TRUE(SameBytes(file, Stored(doc))) << c.what;
    }
}

TEST(MidiFile, AFormatTwoFileKeepsItsFormat) {
    const Buffer file = Bytes({'M', 'T', 'h', 'd', 0, 0, 0, 6,    0,    2,    0,    2,    0,    96,
                               'M', 'T', 'r', 'k', 0, 0, 0, 4,    0,    0xFF, 0x2F, 0,    'M',  'T',
                               'r', 'k', 0,   0,   0, 8, 0, 0x90, 0x3C, 0x64, 0,    0xFF, 0x2F, 0});
    MIDI_Document doc;
    ASSERT_TRUE(Load(doc, file)) << doc.m_error;
    EXPECT_EQ(doc.m_header.format, 2);
    EXPECT_TRUE(SameBytes(file, Stored(doc)));
    doc.addTrack("Three");
    EXPECT_EQ(doc.m_header.format, 2);
}

struct NotMidiCase {
    const char* what;
    Buffer bytes;
    const char* error;
};

TEST(MidiFile, AFileThatIsNotAStandardMidiFileFailsWithAClearError) {
    const char* notMidi = "The file is not a Standard MIDI file";
    const NotMidiCase cases[] = {
        {"zero bytes", Buffer(), "The file is empty"},
        {"an empty line", Bytes({'\n'}), notMidi},
        {"a text", Bytes({'n', 'o', 't', 'e', 's', ':', ' ', 'C', ' ', 'D', ' ', 'E', '\n'}),
         notMidi},
        {"another chunk first", Bytes({'R', 'I', 'F', 'F', 0, 0, 0, 4, 'R', 'M', 'I', 'D'}),
         notMidi},
        {"a cut chunk id", Bytes({'M', 'T', 'h'}), notMidi},
        {"a cut header length", Bytes({'M', 'T', 'h', 'd', 0, 0}),
         "The file ends inside its header"},
        {"a cut header", Bytes({'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0}),
         "The file ends inside its header"},
    };
    ScratchFolder folder;
    for (const NotMidiCase& c : cases) {
        const std::string path = folder / "not.mid";
        ASSERT_TRUE(c.bytes.toFile(path)) << c.what;
        MIDI_Document fromFile;
        EXPECT_FALSE(fromFile.fromFile(path)) << c.what;
        EXPECT_EQ(fromFile.m_error, c.error) << c.what;
        MIDI_Document fromBuffer;
        EXPECT_FALSE(Load(fromBuffer, c.bytes)) << c.what;
        EXPECT_EQ(fromBuffer.m_error, c.error) << c.what;
        for (const MIDI_Document* doc : {&fromFile, &fromBuffer}) {
            EXPECT_TRUE(doc->m_tracks.empty()) << c.what;
            EXPECT_EQ(doc->m_header.division, 480) << c.what;
        }
    }
}

struct EndCase {
    const char* what;
    qv::vector<MidiEvent> events;
    Buffer written;
};

TEST(MidiFile, EveryStoredTrackEndsWithExactlyOneEndOfTrack) {
    const EndCase cases[] = {
        {"an empty track", {}, Bytes({0, 0xFF, 0x2F, 0})},
        {"no end of track",
         {Short(0, 0x90, 0x3C, 0x64), Short(10, 0x80, 0x3C, 0x40)},
         Bytes({0, 0x90, 0x3C, 0x64, 10, 0x80, 0x3C, 0x40, 0, 0xFF, 0x2F, 0})},
        {"an end of track after the last event",
         {Short(0, 0x90, 0x3C, 0x64), Meta(480, 0x2F, {})},
         Bytes({0, 0x90, 0x3C, 0x64, 0x83, 0x60, 0xFF, 0x2F, 0})},
        {"events after the end of track",
         {Short(0, 0x90, 0x3C, 0x64), Meta(0, 0x2F, {}), Short(10, 0x80, 0x3C, 0x40)},
         Bytes({0, 0x90, 0x3C, 0x64, 0, 0xFF, 0x2F, 0})},
        {"an end of track with data",
         {Short(0, 0x90, 0x3C, 0x64), Meta(5, 0x2F, Bytes({1}))},
         Bytes({0, 0x90, 0x3C, 0x64, 5, 0xFF, 0x2F, 0})},
        {"two ends of track",
         {Short(0, 0x90, 0x3C, 0x64), Meta(5, 0x2F, {}), Meta(5, 0x2F, {})},
         Bytes({0, 0x90, 0x3C, 0x64, 5, 0xFF, 0x2F, 0})},
    };
    for (const EndCase& c : cases) {
        MIDI_Document doc;
        doc.addTrack("").events = c.events;
        EXPECT_TRUE(SameBytes(c.written, FirstTrackEvents(Stored(doc)))) << c.what;
    }
}

TEST(MidiFile, ATrackWithoutEndOfTrackLoadsAndIsStoredWithOne) {
    MIDI_Document doc;
    ASSERT_TRUE(Load(doc, OneTrackFile(Bytes({0, 0x90, 0x3C, 0x64}))));
    EXPECT_EQ(doc.m_tracks[0].events.size(), 1u);
    EXPECT_TRUE(
        SameBytes(OneTrackFile(Bytes({0, 0x90, 0x3C, 0x64, 0, 0xFF, 0x2F, 0})), Stored(doc)));
}

struct StrictFaultCase {
    const char* what;
    Buffer bytes;
    const char* fault;
};

// The strict reader is itself seen to refuse what the format forbids, so that its consent
// above means something.
TEST(StrictMidiReader, RefusesWhatTheFormatForbids) {
    const StrictFaultCase cases[] = {
        {"running status across a meta event",
         OneTrackFile(
             Bytes({0, 0x90, 0x3C, 0x64, 0, 0xFF, 0x06, 1, 'M', 0, 0x3E, 0x64, 0, 0xFF, 0x2F, 0})),
         "without running status"},
        {"running status after an escape",
         OneTrackFile(
             Bytes({0, 0x90, 0x3C, 0x64, 0, 0xF7, 1, 0xF8, 0, 0x3E, 0x64, 0, 0xFF, 0x2F, 0})),
         "without running status"},
        {"no end of track", OneTrackFile(Bytes({0, 0x90, 0x3C, 0x64})), "without an end of track"},
        {"an event after the end of track",
         OneTrackFile(Bytes({0, 0xFF, 0x2F, 0, 0, 0x90, 0x3C, 0x64})), "after the end of track"},
        {"an escape counted past its track", OneTrackFile(Bytes({0, 0xF7, 9, 1, 0, 0xFF, 0x2F, 0})),
         "runs past the end"},
        {"fewer track chunks than the header says",
         Bytes({'M',  'T', 'h', 'd', 0,   0, 0, 6, 0, 1, 0,    2,    1,
                0xE0, 'M', 'T', 'r', 'k', 0, 0, 0, 4, 0, 0xFF, 0x2F, 0}),
         "track chunks"},
        {"a header of seven bytes", Bytes({'M', 'T', 'h', 'd', 0, 0, 0, 7, 0, 0, 0, 1, 1, 0xE0, 0}),
         "six bytes"},
        {"a chunk past the end of the file",
         Bytes({'M',  'T', 'h', 'd', 0,   0, 0, 6, 0, 0, 0,    1,    1,
                0xE0, 'M', 'T', 'r', 'k', 0, 0, 0, 9, 0, 0xFF, 0x2F, 0}),
         "past the end of the file"},
    };
    for (const StrictFaultCase& c : cases) {
        StrictMidiFile file;
        const std::string fault = ReadStrictMidi(c.bytes, file);
        EXPECT_NE(fault.find(c.fault), std::string::npos) << c.what << ": " << fault;
    }
}

} // namespace
