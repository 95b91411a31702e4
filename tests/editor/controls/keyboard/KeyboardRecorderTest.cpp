/*
 * Tests the dialog's recorder: arming, recording from the first note, looping, and keeping the
 * phrase in a file between openings. Record first only arms; a note then starts the phrase, and a
 * second Record or a Play ends the recording. The phrase outlives its dialog through the file at
 * PhraseFilePath, so what one dialog leaves behind is there for the next one. Tests that open
 * several dialogs therefore empty the phrase, and the fixture removes the file after each test.
 */
#include "KeyboardFixture.h"
#include "core/files/AtomicWrite.h"
#include "core/values/Document.h"
#include "editor/controls/keyboard/PhraseFile.h"
#include "support/QueuePump.h"
#include "ui/widgets/Button.h"

#include <filesystem>

namespace kvtest {
namespace {

// The phrase's events as "tick status key velocity" for its channel messages.
std::vector<std::string> Notes(const MIDI_Document& phrase) {
    // Only statuses from 0x80 to 0xEF are kept. Track names and other meta events, as well as
    // system messages, are left out, so the tests can compare just what was played.
    std::vector<std::string> notes;
    for (const MidiTrack& track : phrase.m_tracks)
        for (const MidiEvent& ev : track.events)
            if (ev.message.status() >= 0x80 && ev.message.status() < 0xF0)
                notes.push_back(qv::sprintf("%d %02X %d %d", ev.tick, ev.message.status(),
                                            ev.message.data1(), ev.message.data2()));
    return notes;
}

class KeyboardRecorder : public KeyboardTest {
protected:
    // Runs while the base fixture's application still exists, which PhraseFilePath needs to give a
    // path. The error box is reset because a test may have set one that refers to its own local
    // variables. remove_all takes away a plain file as well as the folder one test puts in its
    // place, and the error code keeps a missing file from throwing.
    ~KeyboardRecorder() override {
        Document::setErrorBox(nullptr);
        std::error_code ignored;
        std::filesystem::remove_all(PhraseFilePath(), ignored);
    }
};

TEST_F(KeyboardRecorder, TheLoopIsThePhraseRoundedUpToWholeBars) {
    struct Case {
        int lastTick;
        int loopEnd;
    };
    // A bar is 4 * 480 = 1920 ticks. A last event at 2000 or 1921 needs a second bar, so the loop
    // ends at 3840, while 1920 fills one bar exactly and gets no extra one. An event at tick 1
    // still loops over a whole bar.
    for (const Case& c : {Case{2000, 3840}, Case{1920, 1920}, Case{1, 1920}, Case{1921, 3840}}) {
        auto dialog = open();
        MIDI_Document& phrase = dialog->phrase();
        // The expected loop ends hold only for this bar length, so a different default stops the
        // test here.
        ASSERT_EQ(phrase.m_numerator * phrase.m_ticksPerBeat, 1920) << "4/4 at 480 per beat";
        MidiTrack& track = phrase.addTrack("My Phrase");
        track.events.push_back(MidiEvent{.tick = 0, .message = MidiMessage(0x90, 60, 100)});
        track.events.push_back(MidiEvent{.tick = c.lastTick, .message = MidiMessage(0x90, 60, 0)});
        dialog->play();
        EXPECT_TRUE(dialog->isPlayMode());
        EXPECT_TRUE(phrase.isPlaying()) << c.lastTick;
        EXPECT_TRUE(phrase.m_loop);
        EXPECT_TRUE(phrase.m_soundsOff) << "the loop silences with All Sound Off";
        EXPECT_EQ(phrase.m_loopStart, 0);
        EXPECT_EQ(phrase.m_loopEnd, c.loopEnd) << c.lastTick;
        dialog->play();
        EXPECT_FALSE(dialog->isPlayMode());
        EXPECT_FALSE(phrase.isPlaying()) << "Play again stops the loop";
        // The phrase is kept across openings; emptying it before closing keeps this row's events
        // out of the next one.
        phrase.clearTracks();
        close(dialog);
    }
}

TEST_F(KeyboardRecorder, TheFirstNoteEitherWayStartsThePhraseAtTickZero) {
    struct Case {
        const char* name;
        bool received;
    };
    for (const Case& c : {Case{"played here", false}, Case{"played on the piano", true}}) {
        auto dialog = open();
        // The first row leaves its recorded note behind, which would otherwise spoil the
        // single-track check of the second.
        dialog->phrase().clearTracks();
        dialog->record();
        EXPECT_TRUE(dialog->isRecordingArmed());
        EXPECT_TRUE(dialog->isSessionActive()) << "armed counts as a session";
        // A controller arrives while recording is armed. It must neither start the phrase nor turn
        // up in it, so the note that follows gets tick 0.
        Receive(*dialog, 0xB0, 7, 100);
        EXPECT_TRUE(Notes(dialog->phrase()).empty()) << "armed records nothing before a note";
        if (c.received)
            Receive(*dialog, 0x90, 60, 90);
        else
            dialog->piano().noteSignal(60, 90);
        ASSERT_EQ(dialog->phrase().m_tracks.size(), 1u) << c.name;
        EXPECT_EQ(dialog->phrase().m_tracks[0].trackName(), "My Phrase");
        Receive(*dialog, 0xF8, 0, 0); // a clock tick is not recorded
        // The second call ends the session. The comparison below expects the one note, so neither
        // the earlier controller nor the clock may have been recorded.
        dialog->record();
        EXPECT_FALSE(dialog->isSessionActive());
        EXPECT_EQ(Notes(dialog->phrase()), std::vector<std::string>{"0 90 60 90"}) << c.name;
        close(dialog);
    }
}

TEST_F(KeyboardRecorder, SpaceAndStarWorkEvenAsRepeatsAndTheButtonsFollowAtIdle) {
    auto dialog = open();
    // The star stands for Record and the space for Play. Unlike the note keys, they also act on a
    // repeat count above 1, as the space with 2 shows below.
    dialog->onKeyDown(KeyEvent{.key = '*', .repeat = 1});
    EXPECT_TRUE(dialog->isRecordingArmed());
    // The buttons' checked state is brought up to date in onIdle, so it is called before the
    // buttons are looked at.
    dialog->onIdle();
    EXPECT_TRUE(dialog->recordButton()->isChecked());
    EXPECT_FALSE(dialog->playButton()->isChecked());
    dialog->onKeyDown(KeyEvent{.key = ' ', .repeat = 2});
    EXPECT_FALSE(dialog->isRecordingArmed()) << "Play ends recording armed";
    EXPECT_TRUE(dialog->isPlayMode());
    dialog->onIdle();
    EXPECT_FALSE(dialog->recordButton()->isChecked());
    EXPECT_TRUE(dialog->playButton()->isChecked());
    // Record pressed during play ends the play mode, the reverse of Play ending an armed recording
    // above.
    dialog->recordButton()->clickSignal();
    EXPECT_TRUE(dialog->isRecordingArmed()) << "the Record button records";
    EXPECT_FALSE(dialog->isPlayMode());
    dialog->playButton()->clickSignal();
    EXPECT_TRUE(dialog->isPlayMode()) << "the Play button plays";
}

TEST_F(KeyboardRecorder, PlayDuringARecordingEndsItAndLoopsWhatWasRecorded) {
    auto dialog = open();
    dialog->record();
    dialog->piano().noteSignal(62, 80);
    ASSERT_TRUE(dialog->phrase().isPlaying()) << "a recording runs the phrase";
    dialog->play();
    EXPECT_TRUE(dialog->isPlayMode());
    // A record track of -1 means that no track is being recorded, although the phrase goes on
    // playing.
    EXPECT_EQ(dialog->phrase().m_recordTrack, -1) << "the recording ended";
    EXPECT_TRUE(dialog->phrase().isPlaying());
    // The single note lies at tick 0, and the loop is still one whole bar long.
    EXPECT_EQ(dialog->phrase().m_loopEnd, 1920);
    // The note was never released, and ending the recording adds no note off for it.
    EXPECT_EQ(Notes(dialog->phrase()), std::vector<std::string>{"0 90 62 80"});
}

TEST_F(KeyboardRecorder, ThePhraseIsKeptAcrossCloseAndReopen) {
    auto dialog = open();
    dialog->record();
    dialog->piano().noteSignal(64, 70);
    dialog->piano().noteSignal(64, 0);
    // The recording is still running here; closing the window has to stop it by itself.
    EXPECT_TRUE(dialog->onCloseWindow());
    EXPECT_FALSE(dialog->phrase().isPlaying()) << "closing stops the phrase";
    // Copied before the dialog goes, since the phrase belongs to it, and compared with what the
    // next dialog loads.
    const std::vector<std::string> recorded = Notes(dialog->phrase());
    ASSERT_EQ(recorded, (std::vector<std::string>{"0 90 64 70", "0 90 64 0"}));
    close(dialog);
    EXPECT_TRUE(std::filesystem::is_regular_file(PhraseFilePath()));

    dialog = open();
    ASSERT_EQ(dialog->phrase().m_tracks.size(), 1u);
    EXPECT_EQ(dialog->phrase().m_tracks[0].trackName(), "My Phrase");
    EXPECT_EQ(Notes(dialog->phrase()), recorded);
}

TEST_F(KeyboardRecorder, ADamagedPhraseFileOpensEmpty) {
    // These four letters are the tag that opens a standard MIDI file, with the rest of the header
    // missing. The file looks right at first and then breaks off, and the phrase must fall back to
    // no tracks and a 1920-tick bar.
    ASSERT_TRUE(WriteFileAtomically(PhraseFilePath(), "MThd"));
    auto dialog = open();
    EXPECT_TRUE(dialog->phrase().m_tracks.empty());
    EXPECT_EQ(dialog->phrase().m_numerator * dialog->phrase().m_ticksPerBeat, 1920);
}

TEST_F(KeyboardRecorder, AFailedWriteTellsTheUserAfterTheDialogIsGone) {
    std::vector<std::string> boxes;
    Document::setErrorBox([&boxes](const std::string& message, const std::string& title) {
        boxes.push_back(title + ": " + message);
    });
    // A folder where the file belongs: the new file cannot take its place.
    std::filesystem::create_directories(PhraseFilePath());
    auto dialog = open();
    dialog->record();
    dialog->piano().noteSignal(64, 70);
    // Destroying the dialog saves the phrase, and that write fails on the folder. The message must
    // not appear during the destruction; it arrives through the event queue, which PumpUntil runs.
    close(dialog);
    EXPECT_TRUE(boxes.empty()) << "no box inside the destruction";
    ASSERT_TRUE(PumpUntil([&boxes] { return !boxes.empty(); }, kAnswerMs));
    EXPECT_EQ(boxes, std::vector<std::string>{
                         "Document Error: Error saving file\n\nKV Editor.mid\n\nIs a directory!"});
    EXPECT_TRUE(std::filesystem::is_directory(PhraseFilePath())) << "nothing was replaced";
    const std::filesystem::path folder = std::filesystem::path(PhraseFilePath()).parent_path();
    // The new content is first written under a temporary name ending in .part, which has to be
    // gone after the failure too.
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        EXPECT_NE(entry.path().extension(), ".part") << "a temporary file was left behind";
}

TEST_F(KeyboardRecorder, WithoutTheRecorderThereAreNoButtonsAndNothingRecords) {
    auto dialog = open(false);
    EXPECT_EQ(dialog->recordButton(), nullptr);
    EXPECT_EQ(dialog->playButton(), nullptr);
    // Without the recorder both calls must be harmless: the note after record starts no phrase,
    // and play starts no loop.
    dialog->record();
    dialog->piano().noteSignal(64, 70);
    EXPECT_FALSE(dialog->phrase().isPlaying()) << "the phrase has no device to play to";
    dialog->play();
    EXPECT_FALSE(dialog->phrase().isPlaying());
}

} // namespace
} // namespace kvtest
