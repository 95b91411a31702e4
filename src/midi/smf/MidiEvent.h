#pragma once

#include "core/text/StringUtils.h"
#include "core/values/Buffer.h"
#include "midi/messages/MidiMessage.h"

#include <cstdint>
#include <string>

class Archive;
class MIDI_Document;

// Why reading an event or a track stopped; empty when it went well.
struct MidiReadError {
    std::string text;
    explicit operator bool() const { return !text.empty(); }
};

// One timed event of a track: a short message, a system-exclusive message (data after the
// 0xF0), a system-exclusive continuation or escape (status 0xF7, the bytes after it in data) or a
// meta event (status 0xFF, its type in meta, its bytes in data).
struct MidiEvent {
    int32_t tick = 0;
    MidiMessage message;
    uint8_t meta = 0;
    Buffer data;

    // An end-of-track meta event at the tick.
    static MidiEvent EndOfTrack(int32_t tick);
    // Reads one event after the one at time (which grows by the delta). A data byte with no
    // running status, a variable-length number of more than four bytes, a length beyond the
    // bytes that remain or the end of the data set error and give an event to be dropped.
    static MidiEvent FromArchive(Archive& ar, int& time, unsigned char& runningStatus,
                                 MidiReadError& error);
    // Writes the event after the one at time; runningStatus null writes every status. Meta and
    // system-exclusive events cancel the running status; reading keeps it across a meta event.
    void toArchive(Archive& ar, int& time, unsigned char* runningStatus) const;
    // The whole system-exclusive message of an 0xF0 event: the status, then data.
    Buffer makeSysex() const;
    // A debug text; with a document, the tick and its musical position follow.
    std::string toString(const MIDI_Document* doc) const;

    uint8_t status() const { return message.status(); }
    bool isMeta(uint8_t type) const { return message.status() == 0xFF && meta == type; }
};

// The denominator a time signature meta event gives: 2 to the power of its byte, kept within
// an int.
int32_t SignatureDenominator(uint8_t power);
// The name of a meta event type, for debug texts.
std::string PrintMidiMeta(uint8_t type);
