/*
 * Plays a document's tracks in real time. play() starts a repeating timer; each timeout turns the
 * time that really passed into ticks, and playTimer moves m_position by them and hands the events
 * of that stretch to playEvent, which sends them to m_device or applies tempo and signature
 * changes. m_next keeps the tracks' cursors, so code that moves the position back must also clear
 * them. Recording stamps messages with the same m_position.
 */
#include "core/app/Timer.h"
#include "midi/smf/MidiDocument.h"
#include "midi/smf/MidiTrack.h"

#include <algorithm>
#include <chrono>

// The play timer: a repeating timer of the event loop of the thread that made the document.
struct MIDI_Document::impl {
    std::chrono::steady_clock::time_point m_last;
    std::chrono::steady_clock::time_point m_previous;
    std::unique_ptr<Timer> m_timer;
    qv::scoped_connection m_connection;
};

namespace {

constexpr int kTimerMs = 2;
// Must not exceed the size of m_next, which playTrackWindow indexes up to this bound.
constexpr size_t kCursors = 16;

} // namespace

double MidiTimer() {
    return kTimerMs / 1000.0;
}

MIDI_Document::MIDI_Document(MidiPlaySink* device)
    : m_impl(std::make_unique<impl>()), m_device(device) {
    // Reaches stop(), which looks into m_impl when there is a device, so m_impl has to exist by
    // now.
    clearDocument();
}

MIDI_Document::~MIDI_Document() {
    // Only this class's stop: a derived class is already gone.
    MIDI_Document::stop();
}

bool MIDI_Document::isPlaying() const {
    return m_impl->m_timer != nullptr;
}

void MIDI_Document::togglePlay() {
    if (isPlaying())
        stop();
    else
        play();
}

void MIDI_Document::play() {
    if (!m_device || isPlaying())
        return;
    onPlay();
    if (m_observer)
        m_observer->onPlayState(true);
    m_impl->m_previous = m_impl->m_last;
    // Without a fresh start time the first step would count the whole pause since the last run as
    // elapsed.
    m_impl->m_last = std::chrono::steady_clock::now();
    m_impl->m_timer = std::make_unique<Timer>();
    m_impl->m_connection = m_impl->m_timer->timeout.connect([this] { onTimerStep(); });
    m_impl->m_timer->start(kTimerMs);
    m_started();
}

void MIDI_Document::onTimerStep() {
    m_impl->m_previous = m_impl->m_last;
    m_impl->m_last = std::chrono::steady_clock::now();
    // Measured time keeps the tempo right when timeouts come late. At 480 ticks and 500000
    // microseconds a beat, 2000 microseconds give 2000 * 480 / 500000 = 1.92 ticks.
    const double elapsedUs =
        std::chrono::duration<double, std::micro>(m_impl->m_last - m_impl->m_previous).count();
    if (playTimer(us_to_ticks(elapsedUs)))
        stop();
}

void MIDI_Document::stop() {
    if (m_recordTrack >= 0 && size_t(m_recordTrack) < m_tracks.size())
        m_tracks[size_t(m_recordTrack)].validateTrack();
    m_recordTrack = -1;
    if (!m_device || !isPlaying())
        return;
    // The timer goes first, so onStop, m_stopped and the observer already see isPlaying() false.
    m_impl->m_timer->stop();
    m_impl->m_connection = qv::scoped_connection();
    m_impl->m_timer.reset();
    onStop();
    m_stopped();
    if (m_observer) {
        m_observer->onPlayState(false);
        m_observer->onPlayPosition();
    }
}

void MIDI_Document::onPlay() {
    for (int ch = 0; ch < 16; ++ch) {
        m_device->sendShort(MidiMessage(uint8_t(0xB0 + ch), 121, 0));
        // Data bytes 0x00 and 0x40 make 0x40 * 128 = 8192, the centre of the pitch bend range.
        m_device->sendShort(MidiMessage(uint8_t(0xE0 + ch), 0x00, 0x40));
    }
    if (m_loop) {
        m_next.fill(0);
        m_position = m_loopStart;
    }
}

void MIDI_Document::playTrackWindow(size_t index, double from, double to) {
    // Only the first tracks have a cursor; a cursor past its track plays nothing.
    if (index >= kCursors)
        return;
    const qv::vector<MidiEvent>& events = m_tracks[index].events;
    int32_t& cursor = m_next[index];
    // Needs events sorted by tick, as it ends at the first one at or past to.
    for (size_t i = size_t(std::max(cursor, 0)); i < events.size() && events[i].tick < to; ++i) {
        if (events[i].tick < from)
            continue;
        // Counts played events only, so after a jump it lags behind the true index: with ten
        // events skipped, the first one played leaves 1, not 11. The test against from then passes
        // over the earlier ones again.
        ++cursor;
        playEvent(events[i]);
    }
}

void MIDI_Document::playWindow(double from, double to) {
    for (size_t i = 0; i < m_tracks.size(); ++i)
        playTrackWindow(i, from, to);
}

void MIDI_Document::playTrack(int index, double from, double ticks) {
    if (index >= 0 && size_t(index) < m_tracks.size())
        playTrackWindow(size_t(index), from, from + ticks);
}

bool MIDI_Document::playTimer(double d) {
    const double p = m_position;
    double overflow = 0;
    // A loop needs an end after its start; without one playback runs on as without the loop.
    const bool looping = m_loop && m_loopEnd > m_loopStart && p < m_loopEnd;
    const bool wrap = looping && p + d >= m_loopEnd;
    if (wrap) {
        // With a loop from 0 to 1920, p = 1919 and d = 3, this step plays 1919 to 1920, then 0 to
        // 2, and ends at position 2.
        overflow = p + d - m_loopEnd;
        d = m_loopEnd - p;
    }
    playWindow(p, p + d);
    m_position = p + d;
    if (wrap) {
        allNotesOff();
        m_next.fill(0);
        m_position = m_loopStart;
    }
    if (overflow > 0) {
        playWindow(m_position, m_position + overflow);
        m_position += overflow;
    }
    if (m_observer)
        m_observer->onPlayPosition();
    if (!finishedPlaying() || m_loop)
        return false;
    // Recording goes on past the last event until stop() is called.
    return m_recordTrack == -1;
}

bool MIDI_Document::finishedPlaying() const {
    for (const MidiTrack& track : m_tracks) {
        // The window leaves out its end, so an event at exactly m_position has not been played
        // yet; hence the strict comparison.
        const bool done =
            track.events.empty() ? m_position > 0 : m_position > track.events.back().tick;
        if (!done)
            return false;
    }
    return true;
}

void MIDI_Document::playEvent(const MidiEvent& ev) {
    const uint8_t s = ev.message.status();
    if (s >= 0x80 && s <= 0xEF) {
        if (m_device)
            m_device->sendShort(ev.message);
    } else if (s == 0xF0) {
        if (m_device)
            m_device->sendSysex(ev.makeSysex());
    } else if (ev.isMeta(0x51)) {
        // The window under way is already in ticks, so a new tempo counts from the next step.
        setTempoMeta(ev, false);
    } else if (ev.isMeta(0x58)) {
        setSignatureMeta(ev);
    }
}

void MIDI_Document::allNotesOff() {
    if (!m_device)
        return;
    for (int ch = 0; ch < 16; ++ch) {
        if (m_soundsOff)
            m_device->sendSoundsOff(ch);
        else
            m_device->sendShort(MidiMessage(uint8_t(0xB0 + ch), 123, 0));
    }
}

void MIDI_Document::moveToTick(double tick) {
    m_next.fill(0);
    m_position = tick;
}

void MIDI_Document::setLoopPoints(int start, int end) {
    m_loopStart = start;
    m_loopEnd = end;
}

void MIDI_Document::record(int index) {
    if (index < 0 || size_t(index) >= m_tracks.size())
        return;
    m_recordTrack = index;
    play();
}

void MIDI_Document::recordMessage(MidiMessage message) {
    if (m_recordTrack < 0 || size_t(m_recordTrack) >= m_tracks.size() || message.status() >= 0xF8)
        return;
    // Made in place: moving one in trips GCC's -Wmaybe-uninitialized over its data's unused
    // inline bytes.
    MidiEvent& ev = m_tracks[size_t(m_recordTrack)].recorded.emplace_back();
    ev.tick = int32_t(m_position);
    ev.message = message;
}

int MIDI_Document::maxTick() const {
    int most = 0;
    for (const MidiTrack& track : m_tracks)
        if (!track.events.empty())
            most = std::max(most, track.events.back().tick);
    return most;
}

qv::vector<int> MIDI_Document::getPeriodNotes(int channel, int from, int to, int low,
                                              int high) const {
    qv::vector<int> notes;
    // A note-on with velocity 0 means note off and is left out; to is exclusive, low and high
    // inclusive.
    for (const MidiTrack& track : m_tracks)
        for (const MidiEvent& ev : track.events)
            if (ev.message.status() == 0x90 + channel && ev.message.data2() != 0 &&
                ev.tick >= from && ev.tick < to && ev.message.data1() >= low &&
                ev.message.data1() <= high)
                notes.push_back(ev.message.data1());
    std::sort(notes.begin(), notes.end());
    notes.erase(std::unique(notes.begin(), notes.end()), notes.end());
    return notes;
}
