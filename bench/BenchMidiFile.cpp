/*
 * Times parsing and writing a large standard MIDI file in memory, and measures how late the play
 * timer's steps come. Both file benchmarks draw on one generated document: the writer stores it
 * directly, the parser reads bytes stored from it beforehand. The playback case runs a document
 * that stamps each timer step while the benchmark's loop drains the app's queue, then compares the
 * stamps with an ideal 2 ms grid.
 */
#include "core/app/CoreApp.h"
#include "core/values/Archive.h"
#include "midi/smf/MidiDocument.h"
#include "midi/smf/MidiTrack.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Four tracks of notes on changing channels: a little over 1 MB once stored.
MIDI_Document& BigDocument() {
    static MIDI_Document doc;
    // The static document is filled on the first call only; both file benchmarks share it, so
    // neither may change it.
    if (doc.m_tracks.empty()) {
        for (int t = 0; t < 4; ++t) {
            MidiTrack& track = doc.addTrack("Track");
            for (int i = 0; i < 90000; ++i) {
                MidiEvent ev;
                ev.tick = i * 10;
                // The channel moves on every 64 events and wraps after 16: event 64 gets status
                // 0x91, event 1024 is back at 0x90. Odd events carry velocity 0, which MIDI reads
                // as note off.
                ev.message = MidiMessage(uint8_t(0x90 | (i / 64 % 16)), uint8_t(i % 128),
                                         uint8_t(i % 2 ? 0 : 100));
                track.events.push_back(ev);
            }
            track.addEOT();
        }
    }
    return doc;
}

Buffer BigFile() {
    Archive ar;
    BigDocument().storeDocument(ar);
    Buffer bytes;
    ar.toBuffer(bytes);
    return bytes;
}

void BM_ParseMidiFile(benchmark::State& state) {
    const Buffer bytes = BigFile();
    MIDI_Document doc;
    for (auto _ : state) {
        // Dropping the previous round's events is part of the measured time.
        doc.clearDocument();
        Archive ar;
        ar.fromBuffer(bytes);
        benchmark::DoNotOptimize(doc.loadDocument(ar));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
    state.counters["file_bytes"] = double(bytes.size());
}
BENCHMARK(BM_ParseMidiFile)->Unit(benchmark::kMillisecond);

void BM_WriteMidiFile(benchmark::State& state) {
    MIDI_Document& doc = BigDocument();
    int64_t size = 0;
    for (auto _ : state) {
        Archive ar;
        doc.storeDocument(ar);
        Buffer bytes;
        ar.toBuffer(bytes);
        size = bytes.size();
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * size);
}
BENCHMARK(BM_WriteMidiFile)->Unit(benchmark::kMillisecond);

class NullSink : public MidiPlaySink {
public:
    void sendShort(MidiMessage) override {}
    void sendSysex(const Buffer&) override {}
    void sendSoundsOff(int) override {}
};

// Notes the time of every timer step.
class TimedDocument : public MIDI_Document {
public:
    using MIDI_Document::MIDI_Document;
    bool playTimer(double ticks) override {
        // Stamped before the base class does its work, so a step's own cost does not count towards
        // its lateness.
        steps.push_back(Clock::now());
        return MIDI_Document::playTimer(ticks);
    }
    std::vector<Clock::time_point> steps;
};

// Private folders, so that the core's settings never touch the user's.
CoreApp& App() {
    // Must be set before the CoreApp below is constructed. mkdtemp rewrites its template in place,
    // hence the writable arrays; setenv copies the result, so they may be local.
    static bool folders = [] {
        char config[] = "/tmp/kv-bench-XXXXXX";
        char runtime[] = "/tmp/kv-bench-XXXXXX";
        setenv("XDG_CONFIG_HOME", mkdtemp(config), 1);
        setenv("XDG_RUNTIME_DIR", mkdtemp(runtime), 1);
        return true;
    }();
    (void)folders;
    static CoreApp app("KV Bench");
    return app;
}

// Lateness of the 2 ms play timer against its grid over 0.5 s of playback, with the queue
// drained every range(0) microseconds (16000: as the program's 16 ms drain).
void BM_PlaybackTimerLateness(benchmark::State& state) {
    CoreApp& app = App();
    NullSink sink;
    double sum = 0, worst = 0;
    int64_t count = 0;
    for (auto _ : state) {
        TimedDocument doc(&sink);
        doc.addTrack("").events.emplace_back();
        doc.m_recordTrack = 0; // keeps playing past the last event
        // Taken before play(), so any delay in starting counts as lateness too.
        const Clock::time_point start = Clock::now();
        doc.play();
        while (Clock::now() - start < std::chrono::milliseconds(500)) {
            app.processAsioEvents();
            std::this_thread::sleep_for(std::chrono::microseconds(state.range(0)));
        }
        doc.stop();
        for (size_t i = 0; i < doc.steps.size(); ++i) {
            // Steps are matched to the grid by index: step 0 is due at 2 ms, step 4 at 10 ms, and
            // step 4 at 10.3 ms is 300 us late. A skipped tick would shift all later steps by 2
            // ms.
            const double late = std::chrono::duration<double, std::micro>(
                                    doc.steps[i] - (start + std::chrono::milliseconds(2 * (i + 1))))
                                    .count();
            sum += late;
            worst = std::max(worst, late);
            ++count;
        }
    }
    state.counters["mean_late_us"] = count ? sum / double(count) : 0;
    state.counters["worst_late_us"] = worst;
    state.counters["steps"] = double(count);
}
BENCHMARK(BM_PlaybackTimerLateness)
    ->Arg(100)
    ->Arg(16000)
    ->Iterations(4)
    ->Unit(benchmark::kMillisecond);

} // namespace
