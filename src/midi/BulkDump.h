#pragma once

#include "core/StringUtils.h"
#include "midi/MidiClient.h"
#include "midi/Sysex.h"

// The system-exclusive messages of one dump, in order, bound to the device they belong to.
// Only the list itself so far: the stored forms, parameter access and transfers of a dump
// come with the dump layer.
class BulkDump : public qv::vector<Sysex>, public MidiDeviceClient {
public:
    explicit BulkDump(MidiDevice* device = nullptr) : MidiDeviceClient(device) {}
    ~BulkDump() override = default;
    BulkDump(const BulkDump&) = default;
    BulkDump& operator=(const BulkDump&) = default;
};
