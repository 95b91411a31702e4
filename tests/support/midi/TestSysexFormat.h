#pragma once

#include "midi/messages/Sysex.h"
#include "midi/messages/SysexFormat.h"

#include <atomic>
#include <cstdint>
#include <span>
#include <string>

// A small device format for the generic tests: F0 7D, an address of one to three bytes, the
// data, a checksum over the address and data, F7. A parameter lies at the offset of its low byte
// in the block whose address is its own with the low byte cleared. A message with data is a bulk
// message of the model "Test"; the bulk dump builder writes such messages, the other builders
// fail. Tests of bulk dumps give some addresses a meaning of their own by overriding.
class TestSysexFormat : public SysexFormat {
public:
    explicit TestSysexFormat(int addressBytes) : m_addressBytes(addressBytes) {}

    void analyse(Sysex& m) const override;
    bool isValidBulk(const Sysex& m) const override { return m.dataSize() > 0; }
    bool isLastOfBulk(const Sysex&) const override { return false; }
    std::string model(const Sysex& m) const override { return m.dataSize() > 0 ? "Test" : ""; }
    // Makes the address, data and checksum bytes add up to a multiple of 128.
    void updateChecksum(Sysex& m) const override;
    int getParameterPos(const Sysex& m, const MidiParam& p) const override;
    bool createParamRequest(Sysex&, const MidiParam&) const override { return false; }
    bool createParamChange(Sysex&, const MidiParam&, int) const override { return false; }
    bool createBulkRequest(Sysex&, uint32_t) const override { return false; }
    bool createBulkDump(Sysex& m, uint32_t address, std::span<const uint8_t> data) const override;
    std::string printAnalysis(const Sysex& m) const override { return m._printAnalysis(); }
    SysexColorText printColored(const Sysex& m) const override { return m._printColored(); }

    // How often a message was analysed and a checksum updated, on whichever thread makes the
    // messages (a transfer's worker too).
    mutable std::atomic<int> analysed{0};
    mutable std::atomic<int> checksums{0};

private:
    int m_addressBytes;
};
