/*
 * Parses a MIDI file and gives up at the first departure from the format. ReadStrictMidi clears
 * the result and turns a StrictFault into its text; ReadFile checks the header and walks the
 * chunks, ReadTrack sums the delta times of one chunk, and ReadEvent rebuilds each event with its
 * status. They all read through Cursor, which throws rather than pass its end. After a fault, file
 * keeps whatever was filled in before it.
 */
#include "StrictMidiReader.h"

#include "core/text/Format.h"

#include <stdexcept>

namespace kvtest {
namespace {

// A fault of the file; what() is the reason with the offset where it was found.
struct StrictFault : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Reads bytes up to an end it may not pass.
class Cursor {
public:
    // Keeps a reference, so the buffer must outlive the cursor. The end is not checked against the
    // buffer's size; the caller has to do that.
    Cursor(const Buffer& bytes, size_t pos, size_t end) : m_bytes(bytes), m_pos(pos), m_end(end) {}

    size_t pos() const { return m_pos; }
    bool atEnd() const { return m_pos >= m_end; }
    [[noreturn]] void fail(const std::string& why) const {
        // The position counts from the start of the file, also for a cursor limited to one track.
        throw StrictFault(qv::sprintf("%s at offset %d", why, int(m_pos)));
    }
    uint8_t byte() {
        if (atEnd())
            fail("Data end inside a value");
        return m_bytes[m_pos++];
    }
    uint32_t value(int count) {
        uint32_t v = 0;
        for (int i = 0; i < count; ++i)
            v = v << 8 | byte();
        return v;
    }
    uint32_t varLength() {
        // Seven bits per byte, high part first, with the top bit set on all but the last: 83 60
        // gives 3 * 128 + 96 = 480. Four bytes hold at most 0x0FFFFFFF, which fits an int.
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) {
            const uint8_t b = byte();
            v = v << 7 | (b & 0x7Fu);
            if (!(b & 0x80))
                return v;
        }
        fail("A variable-length number runs over four bytes");
    }
    // count bytes appended to out.
    void take(uint32_t count, Buffer& out) {
        if (count > m_end - m_pos)
            fail(qv::sprintf("A count of %u runs past the end", count));
        out.insert(out.end(), m_bytes.begin() + long(m_pos), m_bytes.begin() + long(m_pos + count));
        m_pos += count;
    }

private:
    const Buffer& m_bytes;
    size_t m_pos;
    size_t m_end;
};

int DataBytes(uint8_t status) {
    return (status >= 0xC0 && status <= 0xDF) ? 1 : 2;
}

// One event after the delta time; true when it was the end of the track.
bool ReadEvent(Cursor& in, uint8_t& running, Buffer& bytes) {
    uint8_t status = in.byte();
    if (status < 0x80) {
        if (running == 0)
            in.fail("A data byte without running status");
        // The byte just read is already the first data byte, so the loop starts at 1. After 90 3C
        // 64, the bytes 3E 64 become 90 3E 64.
        bytes.push_back(running);
        bytes.push_back(status);
        for (int i = 1; i < DataBytes(running); ++i)
            bytes.push_back(in.byte());
    } else if (status < 0xF0) {
        running = status;
        bytes.push_back(status);
        for (int i = 0; i < DataBytes(status); ++i)
            bytes.push_back(in.byte());
    } else if (status == 0xF0 || status == 0xF7) {
        running = 0;
        bytes.push_back(status);
        in.take(in.varLength(), bytes);
        // Returns before the check at the end, since the F7 that closes a system exclusive message
        // is above 0x7F. Meta events return early too, as their data may hold any byte.
        return false;
    } else if (status == 0xFF) {
        running = 0;
        const uint8_t type = in.byte();
        if (type >= 0x80)
            in.fail("A meta type of 0x80 or more");
        const uint32_t length = in.varLength();
        if (type == 0x2F && length != 0)
            in.fail("An end of track with data");
        bytes.push_back(status);
        bytes.push_back(type);
        in.take(length, bytes);
        return type == 0x2F;
    } else {
        in.fail(qv::sprintf("Status %02X, which has no place in a file", int(status)));
    }
    // Only channel messages get here. The offset reported lies after the whole message, not at the
    // bad byte.
    for (int i = 1; i < bytes.size(); ++i)
        if (bytes[i] >= 0x80)
            in.fail("A status byte where a data byte belongs");
    return false;
}

std::vector<StrictEvent> ReadTrack(Cursor in) {
    std::vector<StrictEvent> events;
    uint8_t running = 0;
    int tick = 0;
    bool ended = false;
    while (!in.atEnd()) {
        // Tested before the next read, so even a single byte left after the end of track is a
        // fault. An empty chunk skips the loop and fails below.
        if (ended)
            in.fail("An event after the end of track");
        tick += int(in.varLength());
        StrictEvent ev{tick, {}};
        ended = ReadEvent(in, running, ev.bytes);
        events.push_back(std::move(ev));
    }
    if (!ended)
        in.fail("A track without an end of track");
    return events;
}

void ReadFile(const Buffer& bytes, StrictMidiFile& file) {
    Cursor in(bytes, 0, bytes.size());
    if (in.value(4) != 0x4D546864) // "MThd"
        in.fail("No header chunk first");
    if (in.value(4) != 6)
        in.fail("A header chunk of other than six bytes");
    file.format = int(in.value(2));
    file.tracks = int(in.value(2));
    file.division = int(in.value(2));
    if (file.format > 2 || file.division == 0)
        in.fail("A format above 2 or a division of 0");
    while (!in.atEnd()) {
        const uint32_t id = in.value(4);
        const uint32_t length = in.value(4);
        // Must come before the track's cursor is made, as that takes its end from this length.
        if (length > bytes.size() - in.pos())
            in.fail("A chunk runs past the end of the file");
        if (id == 0x4D54726B) // "MTrk"
            file.trackEvents.push_back(ReadTrack(Cursor(bytes, in.pos(), in.pos() + length)));
        // ReadTrack works on its own cursor, so this one still stands at the chunk's start. Taking
        // the bytes moves it past track chunks and unknown ones alike.
        Buffer skipped;
        in.take(length, skipped);
    }
    if (int(file.trackEvents.size()) != file.tracks || (file.format == 0 && file.tracks != 1))
        in.fail(qv::sprintf("%d track chunks for a header of format %d with %d tracks",
                            int(file.trackEvents.size()), file.format, file.tracks));
}

} // namespace

std::string ReadStrictMidi(const Buffer& bytes, StrictMidiFile& file) {
    file = StrictMidiFile{};
    try {
        ReadFile(bytes, file);
    } catch (const StrictFault& fault) {
        return fault.what();
    }
    return {};
}

} // namespace kvtest
