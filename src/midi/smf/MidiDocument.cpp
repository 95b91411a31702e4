#include "midi/smf/MidiDocument.h"
#include "midi/smf/MidiTrack.h"

#include "core/text/Format.h"
#include "core/values/Archive.h"

#include <algorithm>
#include <cstdint>

namespace {

// Passes over length bytes; a length past the end of the data fails the archive.
void SkipBytes(Archive& ar, uint32_t length) {
    if (int64_t(length) > ar.remaining()) {
        Buffer rest;
        ar.readData(rest, int(std::min<int64_t>(length, INT32_MAX))); // fails the archive
        return;
    }
    ar.skip(length);
}

} // namespace

void MIDI_MThd::fromArchive(Archive& ar) {
    format = uint16_t(ar.readValue(2));
    tracks = uint16_t(ar.readValue(2));
    division = uint16_t(ar.readValue(2));
}

void MIDI_MThd::toArchive(Archive& ar) const {
    ar.writeValue(format, 2);
    ar.writeValue(tracks, 2);
    ar.writeValue(division, 2);
}

void MIDI_Document::Chunk::read(Archive& ar, const std::string& chunkId, int32_t chunkSize) {
    id = chunkId;
    size = chunkSize;
    ar.readData(data, chunkSize);
}

void MIDI_Document::Chunk::write(Archive& ar) const {
    ar.writeText(id, 4);
    ar.writeValue(uint32_t(size), 4);
    ar.writeData(data);
}

void MIDI_Document::clearDocument() {
    clearTracks();
    m_header = MIDI_MThd{};
    m_title.clear();
    m_copyright.clear();
    m_numerator = 4;
    m_denominator = 4;
    setMPQN(500000);
    m_tempo = 120;
    m_soundsOff = false;
    m_ticksPerBeat = -1;
}

bool MIDI_Document::loadDocument(Archive& ar) {
    MidiReadError error;
    readFileStart(ar, error);
    while (!error && ar.remaining() > 0) {
        readNextChunk(ar, error);
        if (ar.failed() && !error)
            error.text = "A chunk runs past the end of the file";
    }
    if (error) {
        m_error = error.text;
        return false;
    }
    // The header may have brought another division.
    setSignature(m_numerator, m_denominator);
    applyHeaderMetas();
    return true;
}

void MIDI_Document::readFileStart(Archive& ar, MidiReadError& error) {
    // A Standard MIDI File begins with its header chunk; bytes that do not are some other file.
    if (ar.remaining() <= 0)
        error.text = "The file is empty";
    else if (ar.readText(4) != "MThd")
        error.text = "The file is not a Standard MIDI file";
    else if (ar.remaining() < 4)
        error.text = "The file ends inside its header";
    else
        readHeader(ar, ar.readValue(4), error);
}

void MIDI_Document::readNextChunk(Archive& ar, MidiReadError& error) {
    // Bytes after the last chunk too few for a chunk's id and length (padding, or a chunk cut
    // before its data begins) hold nothing to read: they are passed over.
    if (ar.remaining() < 8) {
        ar.skip(ar.remaining());
        return;
    }
    const std::string id = ar.readText(4);
    const uint32_t length = ar.readValue(4);
    if (id == "MThd") {
        readHeader(ar, length, error);
    } else if (id == "MTrk") {
        if (int64_t(length) > ar.remaining() || length > uint32_t(INT32_MAX)) {
            error.text = "A track runs past the end of the file";
            return;
        }
        // The chunk is parsed from memory: a file archive measures what remains with a
        // system call, too slow for every byte.
        Buffer bytes;
        ar.readData(bytes, int(length));
        Archive chunk;
        chunk.fromBuffer(bytes);
        readTrack(addTrack(""), chunk, length, error);
    } else {
        readChunk(ar, id, length);
    }
}

void MIDI_Document::readChunk(Archive& ar, const std::string&, uint32_t length) {
    SkipBytes(ar, length);
}

bool MIDI_Document::readHeader(Archive& ar, uint32_t length, MidiReadError& error) {
    // The file format lets the header chunk grow: the six bytes known here are read and any
    // further ones skipped.
    if (length < 6) {
        error.text = "The header chunk is shorter than six bytes";
        return false;
    }
    if (ar.remaining() < int64_t{length}) {
        error.text = "The file ends inside its header";
        return false;
    }
    m_header.fromArchive(ar);
    SkipBytes(ar, length - 6);
    return true;
}

bool MIDI_Document::readTrack(MidiTrack& track, Archive& ar, uint32_t length,
                              MidiReadError& error) {
    const int64_t end = ar.pos() + length;
    int time = 0;
    unsigned char running = 0;
    while (!ar.reached(end)) {
        MidiEvent ev = MidiEvent::FromArchive(ar, time, running, error);
        if (!error && ar.pos() > end)
            error.text = "An event runs past the end of its track";
        if (error)
            return false;
        onReadMidiEvent(ev);
        track.events.push_back(std::move(ev));
    }
    track.sort();
    return true;
}

void MIDI_Document::applyHeaderMetas() {
    if (m_tracks.empty())
        return;
    for (const MidiEvent& ev : m_tracks.front().events) {
        if (ev.tick != 0)
            continue;
        if (ev.isMeta(0x02) || ev.isMeta(0x03)) {
            std::string text = ReadText(ev.data);
            vx<char>::trim(text);
            (ev.meta == 0x02 ? m_copyright : m_title) = text;
        } else if (ev.isMeta(0x51)) {
            setTempoMeta(ev, true);
        } else if (ev.isMeta(0x58)) {
            setSignatureMeta(ev);
        }
    }
}

void MIDI_Document::setTempoMeta(const MidiEvent& ev, bool loading) {
    // A tempo of zero microseconds would make every step infinite: it is ignored.
    const int mpqn = ev.data.size() < 3 ? 0 : int(ReadValue(ev.data.subspan(0, 3)));
    if (mpqn == 0)
        return;
    setMPQN(mpqn);
    if (loading)
        m_tempo = MPQN2Tempo(mpqn);
}

void MIDI_Document::setSignatureMeta(const MidiEvent& ev) {
    if (ev.data.size() < 2)
        return;
    setSignature(ev.data[0], SignatureDenominator(ev.data[1]));
}

bool MIDI_Document::storeDocument(Archive& ar) {
    countTracks();
    ar.writeText("MThd", 4);
    ar.willPutSize();
    m_header.toArchive(ar);
    ar.putSize();
    for (const MidiTrack& track : m_tracks) {
        ar.writeText("MTrk", 4);
        ar.willPutSize();
        writeTrack(track, ar, m_runningStatus);
        ar.putSize();
    }
    return true;
}

void MIDI_Document::writeTrack(const MidiTrack& track, Archive& ar, bool runningStatus) const {
    int time = 0;
    unsigned char running = 0;
    unsigned char* status = runningStatus ? &running : nullptr;
    // Other programs refuse a track that does not end with exactly one end of track, and one
    // with data: the track is written up to its first, which goes without data, and one is
    // added where it has none.
    for (const MidiEvent& ev : track.events) {
        if (ev.isMeta(0x2F)) {
            MidiEvent::EndOfTrack(ev.tick).toArchive(ar, time, status);
            return;
        }
        ev.toArchive(ar, time, status);
    }
    MidiEvent::EndOfTrack(time).toArchive(ar, time, status);
}

void MIDI_Document::countTracks() {
    m_header.tracks = uint16_t(m_tracks.size());
    // Format 0 holds one track; format 1 (tracks played together) and format 2 (independent
    // patterns) may hold any number and keep what they are.
    if (m_tracks.size() > 1 && m_header.format == 0)
        m_header.format = 1;
}

MidiTrack& MIDI_Document::addTrack(const std::string& name) {
    MidiTrack& track = m_tracks.emplace_back();
    if (!name.empty())
        track.setTrackName(name);
    countTracks();
    return track;
}

void MIDI_Document::clearTracks() {
    stop();
    m_tracks.clear();
    countTracks();
    m_position = 0;
    m_loopStart = 0;
    m_loopEnd = -1;
    m_loop = false;
}

void MIDI_Document::copyMidi(const MIDI_Document& other) {
    if (&other == this)
        return;
    stop();
    m_device = other.m_device;
    m_observer = other.m_observer;
    m_header = other.m_header;
    m_title = other.m_title;
    m_copyright = other.m_copyright;
    m_tracks = other.m_tracks;
    setSignature(other.m_numerator, other.m_denominator);
    m_mpqn = other.m_mpqn;
    onMPQN();
    emitTempo();
    m_tempo = other.m_tempo;
}

void MIDI_Document::setSignature(int numerator, int denominator) {
    m_numerator = numerator;
    m_denominator = denominator;
    // No beat length for a denominator of 0 (or below).
    m_ticksPerBeat = denominator > 0 ? tickRate() * 4 / denominator : 0;
}

void MIDI_Document::setMPQN(int mpqn) {
    if (mpqn <= 0)
        return;
    m_mpqn = mpqn;
    onMPQN();
    emitTempo();
}

void MIDI_Document::setTempo(double bpm) {
    bpm = std::clamp(bpm, 5.0, 300.0);
    setMPQN(int(60000000.0 / bpm));
}

void MIDI_Document::emitTempo() {
    // Without a listener there is nothing to post, also where no event loop runs.
    if (m_tempoChanged.slotCount() > 0)
        m_tempoChanged(MPQN2Tempo(m_mpqn));
}

double MIDI_Document::MPQN2Tempo(int mpqn) {
    return 60000000.0 / mpqn;
}

int MIDI_Document::tickRate() const {
    return (m_header.division & 0x8000) ? (m_header.division & 0xFF) : m_header.division;
}

double MIDI_Document::ticks_to_us(double ticks) const {
    return tickRate() ? ticks * m_mpqn / tickRate() : 0;
}

double MIDI_Document::us_to_ticks(double us) const {
    return us * tickRate() / m_mpqn;
}

std::string MIDI_Document::printStatus() const {
    return qv::sprintf("'%s' %.2f %d/%d tpqn=%d q=%d", m_title, MPQN2Tempo(m_mpqn), m_numerator,
                       m_denominator, tickRate(), m_ticksPerBeat);
}
