/*
 * Checks the MIDI file reader and writer against the format's finer rules: escape events, running
 * status, data byte counts, the end of track and the header. Most tests are tables of cases, each
 * with a name that is printed on failure, and compare stored bytes with bytes written out by hand.
 * A separate strict reader then goes over what the document writes and over the golden files. It
 * is stricter than the document's own reader, which accepts running status across a meta event,
 * and it is tested itself at the end with files it must refuse.
 */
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

// A system-exclusive event: status 0xF0 (a message) or 0xF7 (a continuation or
// escape).
MidiEvent Exclusive(int tick, int status, Buffer data) {
    // The zero data byte is only a filler: what follows the status of such an event is held in
    // data.
    MidiEvent ev = Short(tick, status, 0);
    ev.data = std::move(data);
    return ev;
}

// The bytes a strict reader gives for an event: its status always, then what
// follows it.
Buffer StrictBytes(const MidiEvent& ev) {
    const uint8_t status = ev.status();
    Buffer out;
    out.push_back(status);
    // A meta event has its type between the status and the data. The length is left out, so an end
    // of track is just 0xFF 0x2F.
    if (status == 0xFF)
        out.push_back(ev.meta);
    if (status >= 0xF0) {
        out.insert(out.end(), ev.data.begin(), ev.data.end());
        return out;
    }
    out.push_back(ev.message.data1());
    // Statuses 0xC0 to 0xDF, program change and channel pressure, have a single data byte; the
    // other channel statuses have two.
    if (status < 0xC0 || status >= 0xE0)
        out.push_back(ev.message.data2());
    return out;
}

// The event bytes of a track, the data expected in its last escape, and the tick expected for the
// note after it.
struct EscapeCase {
    const char* what;
    Buffer events;
    Buffer escape;
    int noteTick;
};

TEST(MidiFile, EscapeEventsAreReadByTheirCountAndWrittenBackExactly) {
    // An escape ends by its count and not at a 0xF7, as the first case shows with a 0xF7 inside
    // its data. In the third case the delta 0x81 0x48 is 128 + 72 = 200, the tick of the second
    // packet and of the note.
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
        {"a whole message, then one sent in two packets",
         Bytes({0, 0xF0, 2, 0x43, 0xF7, 0,    0xF0, 1,    0x44, 3, 0xF7,
                1, 0xF7, 0, 0x90, 0x3C, 0x64, 0,    0xFF, 0x2F, 0}),
         Bytes({0xF7}), 3},
    };
    for (const EscapeCase& c : cases) {
        MIDI_Document doc;
        const Buffer file = OneTrackFile(c.events);
        ASSERT_TRUE(Load(doc, file)) << c.what << ": " << doc.m_error;
        const auto& events = doc.m_tracks[0].events;
        // Must stop the case here: with fewer than three events the unsigned index below would
        // wrap around.
        ASSERT_GE(events.size(), 3u) << c.what;
        // The cases all end with the escape, a note and an end of track, so the escape is third
        // from the end however many events come before it.
        const MidiEvent& escape = events[events.size() - 3];
        EXPECT_EQ(escape.status(), 0xF7) << c.what;
        EXPECT_EQ(escape.data, c.escape) << c.what;
        EXPECT_EQ(events[events.size() - 2].message, MidiMessage(0x90, 0x3C, 0x64)) << c.what;
        EXPECT_EQ(events[events.size() - 2].tick, c.noteTick) << c.what;
        EXPECT_TRUE(SameBytes(file, Stored(doc))) << c.what;
    }
}

TEST(MidiFile, AFormatTwoFileKeepsItsFormat) {
    // Two tracks at division 96, the first holding only its end of track in 4 bytes, the second a
    // note and an end in 8.
    const Buffer file = Bytes({'M', 'T', 'h', 'd', 0, 0, 0, 6,    0,    2,    0,    2,    0,    96,
                               'M', 'T', 'r', 'k', 0, 0, 0, 4,    0,    0xFF, 0x2F, 0,    'M',  'T',
                               'r', 'k', 0,   0,   0, 8, 0, 0x90, 0x3C, 0x64, 0,    0xFF, 0x2F, 0});
    MIDI_Document doc;
    ASSERT_TRUE(Load(doc, file)) << doc.m_error;
    EXPECT_EQ(doc.m_header.format, 2);
    EXPECT_TRUE(SameBytes(file, Stored(doc)));
    doc.addTrack("Three");
    // A new document turns from format 0 to 1 when it gets a second track; a loaded format 2 must
    // not be changed that way.
    EXPECT_EQ(doc.m_header.format, 2);
}

// A header that counts a track chunk the file does not hold: what is stored counts the tracks
// there are, so that other programs do not refuse it.
TEST(MidiFile, AHeaderCountingATrackTheFileLacksIsStoredWithTheTracksItHolds) {
    MIDI_Document doc;
    ASSERT_TRUE(Load(doc, Bytes({'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 1, 0xE0})))
        << doc.m_error;
    // Only the track count differs from the file that was read, 0 instead of 1. The format and
    // division stay.
    EXPECT_TRUE(
        SameBytes(Bytes({'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 0, 1, 0xE0}), Stored(doc)));
}

// Bytes that are no MIDI file, or only the start of one, with the error text they must give.
struct NotMidiCase {
    const char* what;
    Buffer bytes;
    const char* error;
};

TEST(MidiFile, AFileThatIsNotAStandardMidiFileFailsWithAClearError) {
    const char* notMidi = "The file is not a Standard MIDI file";
    // The id decides which error comes: three bytes of it count as no MIDI file at all, while a
    // complete id with too little behind it counts as a header cut short.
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
        // The same bytes go in once through a file and once from memory, and both ways must give
        // the same error.
        MIDI_Document fromBuffer;
        EXPECT_FALSE(Load(fromBuffer, c.bytes)) << c.what;
        EXPECT_EQ(fromBuffer.m_error, c.error) << c.what;
        for (const MIDI_Document* doc : {&fromFile, &fromBuffer}) {
            EXPECT_TRUE(doc->m_tracks.empty()) << c.what;
            // A failed load leaves the default division, not a half-read or zero one that later
            // tick arithmetic would use.
            EXPECT_EQ(doc->m_header.division, 480) << c.what;
        }
    }
}

// The events a track holds in memory and the bytes its chunk must contain after storing.
struct EndCase {
    const char* what;
    qv::vector<MidiEvent> events;
    Buffer written;
};

TEST(MidiFile, EveryStoredTrackEndsWithExactlyOneEndOfTrack) {
    // The first end of track closes the chunk: it keeps its own tick, loses any data, and whatever
    // comes after it is dropped. Where none is given, one is added with a delta of 0, so at the
    // tick of the last event.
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

// A status byte and the number of data bytes that belong to it.
struct DataBytesCase {
    const char* what;
    int status;
    int dataBytes;
};

// Each channel status at both ends of the one-byte range (program change and channel pressure)
// and beside it, and the real-time statuses that stand alone: an event with its status, then one
// of the same status 5 ticks later, under running status where the status has one. A byte too
// many or too few shifts every event after it.
TEST(MidiFile, EachStatusTakesItsDataBytesReadAndWritten) {
    const DataBytesCase cases[] = {
        {"note-off, channel 1", 0x80, 2},
        {"note-on, channel 16", 0x9F, 2},
        {"controller, channel 16", 0xBF, 2},
        {"program change, channel 1", 0xC0, 1},
        {"program change, channel 16", 0xCF, 1},
        {"channel pressure, channel 1", 0xD0, 1},
        {"channel pressure, channel 16", 0xDF, 1},
        {"pitch bend, channel 1", 0xE0, 2},
        {"pitch bend, channel 16", 0xEF, 2},
        {"clock", 0xF8, 0},
        {"active sensing", 0xFE, 0},
    };
    // Four different values, so that a byte lost, repeated or swapped changes the result.
    const uint8_t firstData[] = {0x12, 0x34}, secondData[] = {0x56, 0x78};
    for (const DataBytesCase& c : cases) {
        // Gives 0 for a data byte the status does not have, which is what the message read from
        // the file is expected to hold there.
        const auto data = [&c](const uint8_t(&bytes)[2], int i) {
            return i < c.dataBytes ? bytes[i] : 0;
        };
        const MidiEvent first = Short(0, c.status, data(firstData, 0), data(firstData, 1));
        const MidiEvent second = Short(5, c.status, data(secondData, 0), data(secondData, 1));
        Buffer events = Bytes({0, c.status});
        events.insert(events.end(), firstData, firstData + c.dataBytes);
        events.push_back(5);
        // A real-time status has no running status and must be written again. A clock thus gives
        // 0, 0xF8, 5, 0xF8, while a program change gives 0, 0xC0, 0x12, 5, 0x56 with its status
        // only once.
        if (c.dataBytes == 0)
            events.push_back(uint8_t(c.status));
        events.insert(events.end(), secondData, secondData + c.dataBytes);
        const Buffer end = Bytes({0, 0xFF, 0x2F, 0});
        events.insert(events.end(), end.begin(), end.end());

        MIDI_Document read;
        ASSERT_TRUE(Load(read, OneTrackFile(events))) << c.what << ": " << read.m_error;
        const auto& got = read.m_tracks[0].events;
        ASSERT_EQ(got.size(), 3u) << c.what;
        // Only the two events under test are compared here; the third is the end of track, checked
        // after the loop.
        for (size_t i = 0; i < 2; ++i) {
            const MidiEvent& expected = i == 0 ? first : second;
            EXPECT_EQ(got[i].message, expected.message) << c.what << ", event " << i;
            EXPECT_EQ(got[i].tick, expected.tick) << c.what << ", event " << i;
        }
        EXPECT_TRUE(got[2].isMeta(0x2F)) << c.what;

        MIDI_Document written;
        // The other direction: the same two events, built in memory, must produce the bytes that
        // were just read.
        written.addTrack("").events = {first, second};
        EXPECT_TRUE(SameBytes(events, FirstTrackEvents(Stored(written)))) << c.what;
    }
}

TEST(MidiFile, ATrackWithoutEndOfTrackLoadsAndIsStoredWithOne) {
    MIDI_Document doc;
    ASSERT_TRUE(Load(doc, OneTrackFile(Bytes({0, 0x90, 0x3C, 0x64}))));
    // Loading does not add the missing end of track; it first appears in the stored bytes.
    EXPECT_EQ(doc.m_tracks[0].events.size(), 1u);
    EXPECT_TRUE(
        SameBytes(OneTrackFile(Bytes({0, 0x90, 0x3C, 0x64, 0, 0xFF, 0x2F, 0})), Stored(doc)));
}

// An event placed between two note-ons, and the bytes expected from that event up to the end of
// the second note-on.
struct StatusCase {
    const char* what;
    MidiEvent between;
    Buffer written;
};

TEST(MidiFile, TheWriterRepeatsTheStatusAfterMetaAndSystemExclusiveEvents) {
    // Each step is 240 ticks, written 0x81 0x70, since 128 + 112 = 240. Only in the first case may
    // the last note go without its status; after a note-off, a meta event or an exclusive one 0x90
    // has to come again.
    const StatusCase cases[] = {
        {"a note-on of the same status", Short(240, 0x90, 0x40, 0x64),
         Bytes({0x81, 0x70, 0x40, 0x64, 0x81, 0x70, 0x3E, 0x64})},
        {"a note-off of another status", Short(240, 0x80, 0x3C, 0x40),
         Bytes({0x81, 0x70, 0x80, 0x3C, 0x40, 0x81, 0x70, 0x90, 0x3E, 0x64})},
        {"a marker", Meta(240, 0x06, Bytes({'M'})),
         Bytes({0x81, 0x70, 0xFF, 0x06, 1, 'M', 0x81, 0x70, 0x90, 0x3E, 0x64})},
        {"a system-exclusive message", Exclusive(240, 0xF0, Bytes({0x7E, 0x7F, 0x09, 0x01, 0xF7})),
         Bytes({0x81, 0x70, 0xF0, 5, 0x7E, 0x7F, 0x09, 0x01, 0xF7, 0x81, 0x70, 0x90, 0x3E, 0x64})},
        {"an escape", Exclusive(240, 0xF7, Bytes({0xF8})),
         Bytes({0x81, 0x70, 0xF7, 1, 0xF8, 0x81, 0x70, 0x90, 0x3E, 0x64})},
    };
    for (const StatusCase& c : cases) {
        MIDI_Document doc;
        doc.addTrack("").events = {Short(0, 0x90, 0x3C, 0x64), c.between,
                                   Short(480, 0x90, 0x3E, 0x64)};
        // The first note-on and the end of track are the same for the whole table, so the cases
        // leave them out.
        Buffer written = Bytes({0, 0x90, 0x3C, 0x64});
        written.insert(written.end(), c.written.begin(), c.written.end());
        const Buffer end = Bytes({0, 0xFF, 0x2F, 0});
        written.insert(written.end(), end.begin(), end.end());
        EXPECT_TRUE(SameBytes(written, FirstTrackEvents(Stored(doc)))) << c.what;
    }
}

TEST(MidiFile, ReadingStillAcceptsRunningStatusAcrossAMetaEvent) {
    MIDI_Document doc;
    ASSERT_TRUE(Load(doc, OneTrackFile(Bytes({0, 0x90, 0x3C, 0x64, 0x83, 0x60, 0xFF, 0x06, 1, 'M',
                                              0, 0x3E, 0x64}))));
    ASSERT_EQ(doc.m_tracks[0].events.size(), 3u);
    // The last event has no status and takes 0x90 from before the marker. The writer never relies
    // on this, but files that do must still load.
    EXPECT_EQ(doc.m_tracks[0].events[2].message, MidiMessage(0x90, 0x3E, 0x64));
    // The marker's delta 0x83 0x60 brings the time to 480, and the note adds 0.
    EXPECT_EQ(doc.m_tracks[0].events[2].tick, 480);
}

TEST(MidiFile, WhatTheProgramWritesPassesAStrictReading) {
    MIDI_Document doc;
    MidiTrack& song = doc.addTrack("Song");
    song.events.insert(song.events.end(),
                       {Meta(0, 0x51, Bytes({0x07, 0xA1, 0x20})), Short(0, 0x90, 0x3C, 0x64),
                        Meta(240, 0x06, Bytes({'A'})), Short(240, 0x90, 0x3E, 0x64),
                        Exclusive(480, 0xF0, Bytes({0x7E, 0x7F, 0x09, 0x01, 0xF7})),
                        Short(480, 0x80, 0x3C, 0x40), Exclusive(480, 0xF7, Bytes({0xF8})),
                        Short(480, 0x80, 0x3E, 0x40), Short(960, 0xC0, 5), Short(960, 0xC0, 6)});
    // Taken while the reference still holds, and it includes the name event that addTrack put in
    // front.
    const size_t songEvents = song.events.size();
    // Adding a track may move the others: song is not used past this point.
    doc.addTrack("").events = {Short(0, 0xB0, 7, 100), Meta(10, 0x2F, {}), Short(20, 0xB0, 7, 80)};
    const Buffer bytes = Stored(doc);

    StrictMidiFile file;
    // An empty text means that no fault was found.
    ASSERT_EQ(ReadStrictMidi(bytes, file), "");
    EXPECT_EQ(file.format, 1);
    EXPECT_EQ(file.division, 480);
    ASSERT_EQ(file.trackEvents.size(), 2u);
    // The second track counts only its controller and its end of track. The controller at tick 20
    // comes after that end and is not written.
    const size_t written[] = {songEvents, 2};
    for (size_t t = 0; t < 2; ++t) {
        // Stops the test before the loop could read past the events the strict reader returned.
        ASSERT_GE(file.trackEvents[t].size(), written[t]);
        for (size_t i = 0; i < written[t]; ++i) {
            const MidiEvent& ev = doc.m_tracks[t].events[i];
            EXPECT_EQ(file.trackEvents[t][i].tick, ev.tick) << t << ":" << i;
            EXPECT_EQ(file.trackEvents[t][i].bytes, StrictBytes(ev)) << t << ":" << i;
        }
    }
    // The song had no end of track, so the file has exactly one event more than the document, at
    // the tick of the last program change.
    ASSERT_EQ(file.trackEvents[0].size(), songEvents + 1);
    EXPECT_EQ(file.trackEvents[0].back().tick, 960);
    EXPECT_EQ(file.trackEvents[0].back().bytes, Bytes({0xFF, 0x2F}));

    MIDI_Document back;
    ASSERT_TRUE(Load(back, bytes)) << back.m_error;
    // Loading and storing once more must change nothing, so the program reads its own files
    // without loss.
    EXPECT_TRUE(SameBytes(bytes, Stored(back)));
}

// The golden files serve as the expected bytes elsewhere, so they have to keep the strict rules
// themselves.
TEST(MidiFile, TheGoldenFilesPassAStrictReading) {
    for (const char* name : {"phrase.mid", "two_tracks.mid"}) {
        StrictMidiFile file;
        EXPECT_EQ(ReadStrictMidi(Golden(name), file), "") << name;
    }
}

// A file that breaks one rule, and a part of the text by which the strict reader must name that
// rule.
struct StrictFaultCase {
    const char* what;
    Buffer bytes;
    const char* fault;
};

// The strict reader is itself seen to refuse what the format forbids, so that
// its consent above means something.
TEST(StrictMidiReader, RefusesWhatTheFormatForbids) {
    // The first case is the running status the document's reader accepts above; the strict reader
    // must refuse it. The escape counted past its track claims 9 bytes where 5 remain, and the
    // last chunk claims 9 where the file has 4.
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
        // Looks for a part of the text, so the rest of the wording may change. A file wrongly
        // accepted gives an empty text and fails here too.
        EXPECT_NE(fault.find(c.fault), std::string::npos) << c.what << ": " << fault;
    }
}

} // namespace
