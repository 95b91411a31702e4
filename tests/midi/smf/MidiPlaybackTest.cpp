/*
 * Checks how MIDI_Document plays and records by what reaches its sink and by its own state. The
 * first tests call playTimer with a step in ticks, so positions and wraps can be reckoned exactly
 * without a clock. The timer tests call play or record and pump the queue until a condition holds.
 * The last two put a MidiDevice behind the document, once with its output closed and once joined
 * to a packet recorder.
 */
#include "MidiFileBytes.h"
#include "midi/device/MidiDevice.h"
#include "midi/smf/MidiDevicePlaySink.h"
#include "midi/smf/MidiDocument.h"
#include "midi/smf/MidiTrack.h"
#include "support/QueuePump.h"
#include "support/TestApp.h"
#include "support/midi/MidiPacketRecorder.h"
#include "support/midi/ScopedMidiService.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

using kvtest::Bytes;
using kvtest::Meta;
using kvtest::Short;

namespace {

using Clock = std::chrono::steady_clock;

// Keeps every message sent, with the time it was sent.
class RecordingSink : public MidiPlaySink {
public:
    struct Sent {
        Buffer bytes;
        Clock::time_point when;
    };
    void sendShort(MidiMessage m) override {
        sent.push_back({Bytes({m.status(), m.data1(), m.data2()}), Clock::now()});
    }
    void sendSysex(const Buffer& message) override { sent.push_back({message, Clock::now()}); }
    void sendSoundsOff(int channel) override {
        // Both controllers of a channel go into one entry of six bytes. count looks only at the
        // first two bytes, so it finds this entry as 123 and not as 120.
        sent.push_back({Bytes({0xB0 + channel, 123, 0, 0xB0 + channel, 120, 0}), Clock::now()});
    }
    // The messages other than the controllers that reset, end notes or end sounds.
    std::vector<Sent> notes() const {
        std::vector<Sent> out;
        // Masking off the channel drops every controller and pitch bend message, so a test that
        // plays such events has to look in sent instead.
        for (const Sent& s : sent)
            if ((s.bytes[0] & 0xF0) != 0xB0 && (s.bytes[0] & 0xF0) != 0xE0)
                out.push_back(s);
        return out;
    }
    // Messages of that kind on any channel.
    int count(int kind, int data1) const {
        int n = 0;
        for (const Sent& s : sent)
            n += (s.bytes[0] & 0xF0) == kind && s.bytes[1] == data1;
        return n;
    }
    std::vector<Sent> sent;
};

class MidiPlayback : public testing::Test {
protected:
    MidiPlayback() : doc(&sink) {}
    // Declared before doc, so it exists when doc takes its address and is destroyed after doc.
    RecordingSink sink;
    MIDI_Document doc;
};

TEST_F(MidiPlayback, LoopStepPlaysUpToTheEndWrapsAndPlaysTheStart) {
    doc.addTrack("").events = {Short(0, 0x90, 1, 1), Short(1919, 0x90, 2, 1),
                               Short(1920, 0x90, 3, 1)};
    doc.setLoopPoints(0, 1920);
    doc.m_loop = true;
    doc.m_soundsOff = true;
    doc.moveToTick(1900);
    // The step runs 20 ticks up to the loop end at 1920 and the other 20 from the loop start,
    // which leaves the position at 20.
    EXPECT_FALSE(doc.playTimer(40));
    // One note before the wrap, a six-byte entry for each of the 16 channels, then the first note
    // again: 1 + 16 + 1 = 18.
    ASSERT_EQ(sink.sent.size(), 18u);
    EXPECT_EQ(sink.sent[0].bytes, Bytes({0x90, 2, 1}));
    EXPECT_EQ(sink.sent[1].bytes.size(), 6u); // All Notes Off and All Sound Off
    EXPECT_EQ(sink.sent[17].bytes, Bytes({0x90, 1, 1}));
    EXPECT_DOUBLE_EQ(doc.m_position, 20);
    // 200 steps of 19.5 are 3900 ticks, enough to cross the loop end twice more, each time in the
    // middle of a step.
    for (int i = 0; i < 200; ++i)
        doc.playTimer(19.5);
    EXPECT_EQ(sink.count(0x90, 3), 0); // an event at the loop end never plays
}

TEST_F(MidiPlayback, WithoutLoopStepsEndAfterTheLastEvent) {
    doc.addTrack("").events = {Short(0, 0x90, 1, 1), Short(10, 0x80, 1, 0)};
    doc.moveToTick(0);
    // A step leaves out the tick it ends on: the note-off at 10 waits for the next step, which
    // also reports the end.
    EXPECT_FALSE(doc.playTimer(10));
    EXPECT_EQ(sink.notes().size(), 1u);
    EXPECT_TRUE(doc.playTimer(0.5));
    EXPECT_EQ(sink.notes().size(), 2u);
}

TEST_F(MidiPlayback, LoopWithoutAnEndPlaysOnWithoutWrapping) {
    doc.addTrack("").events = {Short(0, 0x90, 1, 1), Short(10, 0x80, 1, 0)};
    doc.m_loop = true;
    // Fifty ticks in all, well past the last event at 10; a count of two notes shows that playback
    // did not start over.
    for (int i = 0; i < 10; ++i)
        EXPECT_FALSE(doc.playTimer(5));
    EXPECT_EQ(sink.notes().size(), 2u);
}

TEST_F(MidiPlayback, TempoMetaTakesEffectWhenPlayed) {
    // The three bytes are one big-endian number: 0x0F4240 = 1000000 microseconds per quarter note.
    // The first step ends on tick 960 and so does not play it yet.
    doc.addTrack("").events = {Meta(960, 0x51, Bytes({0x0F, 0x42, 0x40}))};
    doc.playTimer(960);
    EXPECT_EQ(doc.m_mpqn, 500000);
    doc.playTimer(1);
    EXPECT_EQ(doc.m_mpqn, 1000000);
}

TEST_F(MidiPlayback, CursorsOutsideTheirTracksPlayNothing) {
    doc.addTrack("").events = {Short(0, 0x90, 1, 1)};
    doc.m_next[0] = 7;
    doc.playTimer(10);
    EXPECT_TRUE(sink.notes().empty());
    doc.moveToTick(0);
    doc.playTimer(10);
    EXPECT_EQ(sink.notes().size(), 1u);
}

TEST(MidiRecording, RecordsWithoutDeviceAtOneTickAndNamesTheTrack) {
    MIDI_Document doc;
    doc.addTrack("");
    doc.record(3);
    EXPECT_EQ(doc.m_recordTrack, -1);
    doc.record(0);
    EXPECT_FALSE(doc.isPlaying());
    doc.recordMessage(MidiMessage(0x90, 60, 100));
    // Active sensing is not stored, so the track ends up with four events and not five.
    doc.recordMessage(MidiMessage(0xFE, 0, 0));
    // No timer moves the position here, so the test sets it; the fraction is cut and the track
    // ends at tick 12.
    doc.m_position = 12.7;
    doc.recordMessage(MidiMessage(0x80, 60, 0));
    doc.stop();
    const MidiTrack& track = doc.m_tracks[0];
    EXPECT_EQ(track.trackName(), "New Track");
    ASSERT_EQ(track.events.size(), 4u); // name, two notes, end of track
    EXPECT_EQ(track.events.back().tick, 12);
    EXPECT_EQ(doc.m_recordTrack, -1);
}

// Two note-ons 25 ms apart and a note-off at 50 ms (480 ticks = 50 ms).
void AddThreeNotes(MIDI_Document& doc) {
    doc.setMPQN(50000);
    doc.addTrack("").events = {Short(0, 0x90, 60, 100), Short(240, 0x90, 62, 100),
                               Short(480, 0x80, 60, 0)};
}

TEST(MidiTimerPlayback, SendsInOrderAndSpacedByTheTempoThenStops) {
    kvtest::TestApp app;
    RecordingSink sink;
    MIDI_Document doc(&sink);
    AddThreeNotes(doc);
    int stopped = 0;
    auto c = doc.m_stopped.connect([&stopped] { ++stopped; });
    doc.moveToTick(0);
    // Taken before play, so that the spans measured from it cannot come out shorter than the
    // playing time.
    const Clock::time_point start = Clock::now();
    doc.play();
    ASSERT_TRUE(doc.isPlaying());
    ASSERT_TRUE(kvtest::PumpUntil([&] { return stopped > 0; }, 5000));
    EXPECT_FALSE(doc.isPlaying());

    const std::vector<RecordingSink::Sent> notes = sink.notes();
    ASSERT_EQ(notes.size(), 3u);
    EXPECT_EQ(notes[0].bytes, Bytes({0x90, 60, 100}));
    EXPECT_EQ(notes[1].bytes, Bytes({0x90, 62, 100}));
    EXPECT_EQ(notes[2].bytes, Bytes({0x80, 60, 0}));
    // Each event goes out once the measured time has reached its tick, never early.
    EXPECT_GE(notes[1].when - start, std::chrono::milliseconds(25));
    EXPECT_GE(notes[2].when - start, std::chrono::milliseconds(50));
    // Sixteen is one per channel for the whole run. The last entry has three bytes, so it came
    // through sendShort; sendSoundsOff would have left six.
    EXPECT_EQ(sink.count(0xB0, 121), 16);
    EXPECT_EQ(sink.count(0xB0, 123), 16);
    EXPECT_EQ(sink.sent.back().bytes, Bytes({0xBF, 123, 0}));
}

TEST(MidiTimerPlayback, RecordingKeepsPlayingUntilStopped) {
    kvtest::TestApp app;
    RecordingSink sink;
    MIDI_Document doc(&sink);
    doc.addTrack("My Phrase");
    doc.record(0);
    // The track holds no notes, yet the position moves on: recording does not stop after the last
    // event as plain playback does.
    ASSERT_TRUE(kvtest::PumpUntil([&] { return doc.m_position > 20; }))
        << "the recording did not move on";
    EXPECT_TRUE(doc.isPlaying());
    doc.recordMessage(MidiMessage(0x90, 60, 100));
    doc.stop();
    EXPECT_FALSE(doc.isPlaying());
    EXPECT_EQ(doc.m_tracks[0].trackName(), "My Phrase");
    EXPECT_GE(doc.m_tracks[0].events[1].tick, 20); // the position truncated
}

} // namespace

namespace {

TEST(MidiDevicePlayback, PlayingToADeviceWithAClosedPortDropsTheSends) {
    kvtest::TestApp app;
    MidiDevice device("Test", "Test", 0);
    MidiDevicePlaySink sink(device);
    MIDI_Document doc(&sink);
    doc.addTrack("").events = {Short(0, 0x90, 60, 100), Short(1, 0xF0, 0)};
    doc.m_tracks[0].events[1].data = Bytes({0x7E, 0xF7});
    doc.moveToTick(0);
    doc.onPlay();
    EXPECT_TRUE(doc.playTimer(10));
    // With this set, notes are ended through sendSoundsOff, as in the loop test, so the closed
    // port meets that send as well as the short and system exclusive ones.
    doc.m_soundsOff = true;
    doc.allNotesOff();
    EXPECT_FALSE(device.MidiOut.isOpen());
}

TEST(MidiDevicePlayback, PlaysThroughTheDevicesOutputOverTheLoopbackInOrder) {
    kvtest::TestApp app;
    ScopedMidiService service;
    MidiPacketRecorder synth;
    service->addDestination("Synth", {}, synth.proc());
    InitMidiPorts();
    MidiDevice device("Test", "Test", 0);
    device.MidiOut.setName("Synth");
    ASSERT_TRUE(device.MidiOut.open());
    MidiDevicePlaySink sink(device);
    MIDI_Document doc(&sink);
    AddThreeNotes(doc);
    int stopped = 0;
    auto c = doc.m_stopped.connect([&stopped] { ++stopped; });
    doc.moveToTick(0);
    doc.play();
    ASSERT_TRUE(kvtest::PumpUntil([&] { return stopped > 0; }, 5000));
    // The stop signal tells only that the document has finished sending; packets may still be on
    // their way to the recorder.
    service->waitIdle();

    std::vector<std::string> notes;
    // Packets are hex text. The filter leaves out the controllers sent around the notes; 3C, 3E
    // and 64 are 60, 62 and 100.
    for (const std::string& packet : synth.packets())
        if (packet.rfind("90", 0) == 0 || packet.rfind("80", 0) == 0)
            notes.push_back(packet);
    EXPECT_EQ(notes, (std::vector<std::string>{"90 3C 64", "90 3E 64", "80 3C 00"}));
    device.MidiOut.close();
}

} // namespace
