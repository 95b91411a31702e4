#pragma once

#include "core/app/Signal.h"
#include "core/files/FileLimits.h"
#include "core/values/Document.h"
#include "midi/smf/MidiEvent.h"
#include "midi/smf/MidiPlaySink.h"
#include "midi/smf/MidiTrack.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

// A musical position or duration, all 0-based.
struct MidiTime {
    int32_t bar = 0;
    int32_t beat = 0;
    int32_t tick = 0;
};

// The header values of a Standard MIDI File.
struct MIDI_MThd {
    uint16_t division = 480;
    uint16_t format = 0;
    uint16_t tracks = 0;
    // Format, track count and division, big-endian, in file order.
    void fromArchive(Archive& ar);
    void toArchive(Archive& ar) const;
};

// A Standard MIDI File held as tracks of timed events, with the timing state for playback
// and texts for positions and durations. It plays to a sink on a 2 ms timer of the thread that
// created it and records short messages into one track.
//
// A header chunk longer than its six bytes is read and the rest of it skipped. A file that is
// not a Standard MIDI file (empty, or not opening with a whole header chunk) and a damaged file
// (a header chunk shorter than six bytes, a chunk or event that runs past the end of the data, a
// data byte with no running status, a variable-length number that never ends) fail to load
// with the reason in m_error and leave the document cleared.
class MIDI_Document : public Document {
public:
    // A chunk of a file other than the header and tracks.
    struct Chunk {
        std::string id;
        int32_t size = 0;
        Buffer data;
        // A size beyond the bytes that remain reads only those (the archive fails).
        void read(Archive& ar, const std::string& chunkId, int32_t chunkSize);
        void write(Archive& ar) const;
    };
    struct impl;

    explicit MIDI_Document(MidiPlaySink* device = nullptr);
    ~MIDI_Document() override;

    void clearDocument() override;
    // False with m_error set when the file is damaged (see the class comment).
    bool loadDocument(Archive& ar) override;
    bool storeDocument(Archive& ar) override;
    uint64_t maxFileSize() const override { return FileLimit::MidiFile; }
    // Starts playback; nothing without a device or while playing.
    virtual void play();
    // Ends recording and playback.
    virtual void stop();
    // Skips a chunk of another id; a length past the end of the data fails the archive.
    virtual void readChunk(Archive& ar, const std::string& id, uint32_t length);
    virtual void onReadMidiEvent(const MidiEvent&) {}
    virtual void onPlay();
    virtual void onStop() { allNotesOff(); }
    // One timer step of that many ticks; true asks for the stop.
    virtual bool playTimer(double ticks);
    virtual void onMPQN() {}

    // Reads the events of one track chunk; false with error set when it is damaged.
    bool readTrack(MidiTrack& track, Archive& ar, uint32_t length, MidiReadError& error);
    // Writes the events of a track up to its first end of track, or all and an end of track
    // after them: every track written ends with exactly one.
    void writeTrack(const MidiTrack& track, Archive& ar, bool runningStatus) const;
    MidiTrack& addTrack(const std::string& name);
    void clearTracks();
    void copyMidi(const MIDI_Document& other);

    void setSignature(int numerator, int denominator);
    void setMPQN(int mpqn);
    void setTempo(double bpm);
    static double MPQN2Tempo(int mpqn);
    double ticks_to_us(double ticks) const;
    double us_to_ticks(double us) const;
    // The division as a tick rate: 15 bits, or 8 when bit 15 is set.
    int tickRate() const;

    int getTicks(const MidiTime& time) const;
    MidiTime getMidiTime(double ticks) const;
    std::string printMidiTime(const MidiTime& time) const;
    std::string printMidiTime(double ticks) const { return printMidiTime(getMidiTime(ticks)); }
    std::string printCurrentMidiTime() const { return printMidiTime(m_position); }
    std::string printMidiDuration(const MidiTime& time) const;
    std::string printMidiDuration(double ticks) const {
        return printMidiDuration(getMidiTime(ticks));
    }
    int parseMidiTime(const std::string& text) const;
    int parseMidiDuration(const std::string& text) const;
    std::string printStatus() const;

    // Playback and recording.
    void togglePlay();
    bool isPlaying() const;
    void playTrack(int index, double from, double ticks);
    void playEvent(const MidiEvent& ev);
    void allNotesOff();
    void moveToTick(double tick);
    void setLoopPoints(int start, int end);
    // Records into an existing track and plays; any other index does nothing.
    void record(int index);
    void recordMessage(MidiMessage message);
    bool finishedPlaying() const;
    int maxTick() const;
    qv::vector<int> getPeriodNotes(int channel, int from, int to, int low, int high) const;

    qv::signal<> m_started;
    qv::signal<> m_stopped;
    qv::signal<double> m_tempoChanged;
    bool m_runningStatus = true;
    std::array<int32_t, 16> m_next{};
    int32_t m_loopStart = 0;
    int32_t m_loopEnd = -1;
    bool m_loop = false;
    std::unique_ptr<impl> m_impl;
    double m_position = 0;
    int32_t m_mpqn = 500000;
    int32_t m_numerator = 4;
    int32_t m_denominator = 4;
    int32_t m_ticksPerBeat = -1;
    MidiPlaySink* m_device = nullptr;
    MidiPlayObserver* m_observer = nullptr;
    qv::vector<MidiTrack> m_tracks;
    MIDI_MThd m_header;
    double m_tempo = 120;
    int32_t m_recordTrack = -1;
    bool m_soundsOff = false;
    std::string m_title;
    std::string m_copyright;

private:
    // Puts the number of tracks into the header; more than one makes format 0 into format 1.
    void countTracks();
    // Emits m_tempoChanged with the tempo of m_mpqn, when something listens.
    void emitTempo();
    void setTempoMeta(const MidiEvent& ev, bool loading);
    void setSignatureMeta(const MidiEvent& ev);
    // Reads the header chunk that must open the file; sets error when it is not there whole.
    void readFileStart(Archive& ar, MidiReadError& error);
    // Reads one chunk after the header; sets error when the file is damaged.
    void readNextChunk(Archive& ar, MidiReadError& error);
    // Reads the header chunk's values; false with error set when it is too short for them or
    // the file ends inside it.
    bool readHeader(Archive& ar, uint32_t length, MidiReadError& error);
    void applyHeaderMetas();
    void playWindow(double from, double to);
    void playTrackWindow(size_t index, double from, double to);
    void onTimerStep();
};

// The play timer interval in seconds.
double MidiTimer();
