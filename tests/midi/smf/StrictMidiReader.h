#pragma once

#include "core/values/Buffer.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kvtest {

// One event as a strict reader sees it: its absolute tick and its bytes with the status always
// present (meta: FF, type, data; system exclusive: F0 or F7, then the counted bytes; channel
// message: status and data bytes).
struct StrictEvent {
    int tick = 0;
    Buffer bytes;
};

struct StrictMidiFile {
    int format = 0;
    int tracks = 0;
    int division = 0;
    std::vector<std::vector<StrictEvent>> trackEvents;
};

// Reads a Standard MIDI File by the letter of the format, without the tolerance of the
// program's own reader, so that a file the program writes can be checked as other programs will
// read it: the file starts with a header chunk of six bytes; every chunk lies inside the file;
// the header's track count is the number of track chunks (one for format 0); a track's events
// fill its chunk exactly; running status is set by channel messages only and cancelled by meta
// and system-exclusive events; F0 and F7 events are a count and that many bytes; only channel,
// F0, F7 and meta events occur; every track ends with exactly one end-of-track event.
// Returns the empty text and fills file when all holds, else the first fault and its offset.
std::string ReadStrictMidi(const Buffer& bytes, StrictMidiFile& file);

} // namespace kvtest
