#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

class Sysex;
struct MidiParam;

// One run of a coloured message dump: the text and its colour as 0xRRGGBB, fully opaque.
struct SysexColorRun {
    std::string text;
    uint32_t color;
    friend bool operator==(const SysexColorRun&, const SysexColorRun&) = default;
};
using SysexColorText = std::vector<SysexColorRun>;

// The device-specific half of Sysex: how the device's messages are laid out, built and checked,
// and where a parameter lies in them. The device support implements it once and installs it with
// SetSysexFormat before any message is made; the MIDI layer calls it only through Sysex.
// Every member must accept any bytes (they may come from the wire) and leave a message it does not
// recognise unchanged.
class SysexFormat {
public:
    virtual ~SysexFormat() = default;

    // Sets the layout of a message of the device; others keep theirs.
    virtual void analyse(Sysex& message) const = 0;
    virtual bool isValidBulk(const Sysex& message) const = 0;
    virtual bool isLastOfBulk(const Sysex& message) const = 0;
    virtual std::string model(const Sysex& message) const = 0;
    virtual void updateChecksum(Sysex& message) const = 0;
    // The offset of the whole parameter inside the message's data area, or -1.
    virtual int getParameterPos(const Sysex& message, const MidiParam& param) const = 0;
    // The builders replace the message and analyse it; false (and an empty message) when the
    // device cannot express the request.
    virtual bool createParamRequest(Sysex& message, const MidiParam& param) const = 0;
    virtual bool createParamChange(Sysex& message, const MidiParam& param, int value) const = 0;
    virtual bool createBulkRequest(Sysex& message, uint32_t address) const = 0;
    virtual bool createBulkDump(Sysex& message, uint32_t address,
                                std::span<const uint8_t> data) const = 0;
    virtual std::string printAnalysis(const Sysex& message) const = 0;
    virtual SysexColorText printColored(const Sysex& message) const = 0;
};

// Installs the device format for the whole process (null removes it). Without a format no
// message is analysed, no parameter is found and the builders fail.
void SetSysexFormat(const SysexFormat* format);
const SysexFormat* GetSysexFormat();
