#pragma once

#include "core/text/Format.h"
#include "core/values/Archive.h"
#include "core/values/Buffer.h"
#include "midi/smf/MidiDocument.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>

namespace kvtest {

inline Buffer Bytes(std::initializer_list<int> bytes) {
    Buffer out;
    for (int b : bytes)
        out.push_back(uint8_t(b));
    return out;
}

// A golden file of the MIDI file tests.
inline Buffer Golden(const std::string& name) {
    Buffer bytes;
    EXPECT_TRUE(bytes.fromFile(std::string(KV_MIDI_DATA) + "/" + name)) << name;
    return bytes;
}

// A header of format 0 for one track at division 480, then a track chunk with the event bytes
// (fewer than 256).
inline Buffer OneTrackFile(const Buffer& events) {
    Buffer file = Bytes({'M', 'T',  'h',  'd', 0,   0,   0,   6, 0, 0, 0,
                         1,   0x01, 0xE0, 'M', 'T', 'r', 'k', 0, 0, 0, events.size()});
    file.insert(file.end(), events.begin(), events.end());
    return file;
}

// The event bytes of the first track chunk of a stored file with a six-byte header.
inline Buffer FirstTrackEvents(const Buffer& file) {
    return Buffer(ByteSpan(file).subspan(22));
}

inline Buffer Stored(MIDI_Document& doc) {
    Archive ar;
    doc.storeDocument(ar);
    Buffer out;
    ar.toBuffer(out);
    return out;
}

// Clears the document and loads the bytes as a file would be loaded.
inline bool Load(MIDI_Document& doc, const Buffer& bytes) {
    doc.clearDocument();
    doc.m_error.clear();
    return doc.fromBuffer(bytes);
}

// Equal bytes, or the first offset where they differ.
inline testing::AssertionResult SameBytes(const Buffer& expected, const Buffer& actual) {
    for (int i = 0; i < std::min(expected.size(), actual.size()); ++i)
        if (expected[i] != actual[i])
            return testing::AssertionFailure() << qv::sprintf("byte %d is %02X, expected %02X", i,
                                                              int(actual[i]), int(expected[i]));
    if (expected.size() != actual.size())
        return testing::AssertionFailure()
               << "size " << actual.size() << ", expected " << expected.size();
    return testing::AssertionSuccess();
}

inline MidiEvent Short(int tick, int status, int d1, int d2 = 0) {
    MidiEvent ev;
    ev.tick = tick;
    ev.message = MidiMessage(uint8_t(status), uint8_t(d1), uint8_t(d2));
    return ev;
}

inline MidiEvent Meta(int tick, int type, Buffer data) {
    MidiEvent ev;
    ev.tick = tick;
    ev.message = MidiMessage(0xFF, 0, 0);
    ev.meta = uint8_t(type);
    ev.data = std::move(data);
    return ev;
}

} // namespace kvtest
