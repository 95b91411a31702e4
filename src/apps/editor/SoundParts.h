#pragma once

#include "core/values/Buffer.h"
#include "midi/dumps/BulkDump.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

// The parts of a KV sound that the editor copies and pastes between sounds, each named by the
// addresses of the edit-buffer messages that hold it, and the copy buffers of one part (one per
// address, holding that message's data bytes).
struct SoundPart {
    std::vector<uint32_t> addresses;
    int copyCommand = 0;
    int pasteCommand = 0; // copyCommand + 2000
};

// Common settings, the Zones, and section 0 to 2 ("Piano", "E.Piano", "Sub").
SoundPart CommonPart();
SoundPart ZonesPart();
SoundPart SectionPart(int section);

// The first message of the dump with an address field holding the address; null without one.
const Sysex* FindPartMessage(const BulkDump& dump, uint32_t address);
Sysex* FindPartMessage(BulkDump& dump, uint32_t address);

// Copies each message's data bytes into the buffer of its address. Only a dump holding every
// message of the part is copied: otherwise the buffers stay as they were and the result is
// false.
bool CopyPart(const BulkDump& dump, const SoundPart& part, std::span<Buffer> buffers);
// Writes the buffers over the data of the part's messages (as far as both reach; an empty
// buffer leaves its message) with their checksums. A dump lacking one of the messages is left
// untouched and the result is false.
bool PastePart(BulkDump& dump, const SoundPart& part, std::span<const Buffer> buffers);
