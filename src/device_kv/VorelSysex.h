#pragma once

#include "midi/messages/SysexFormat.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

// The model identifier that every KV message carries at bytes 3 and 4.
inline constexpr std::array<uint8_t, 2> MODEL_ID{0x7F, 0x1C};

// Message kinds, byte 2 AND 0x70 of a KV message; the low nibble is the device number (always 0).
inline constexpr int kVorelBulkDump = 0x00;
inline constexpr int kVorelParamChange = 0x10;
inline constexpr int kVorelBulkRequest = 0x20;
inline constexpr int kVorelParamRequest = 0x30;

// Addresses of the KV memory map that the programs name.
inline constexpr uint32_t kVorelEditBuffer = 0x7F00;     // destination: the current sound
inline constexpr uint32_t kVorelDumpHeader = 0x0E0000;   // OR destination: first message of a dump
inline constexpr uint32_t kVorelDumpFooter = 0x0F0000;   // OR destination: last message of a dump
inline constexpr uint32_t kVorelStoreCommand = 0x0D0000; // bulk dump without data
inline constexpr uint32_t kVorelGlobalStore = 0x0B2000;  // bulk dump without data

// The largest parameter value a parameter change carries, in message bytes.
inline constexpr int kVorelMaxParamSize = 4;

// True for a KV message: at least 5 bytes, F0 43 first, MODEL_ID at bytes 3 and 4, F7 last.
bool IsVorelMessage(std::span<const uint8_t> bytes);
// The kind of a KV message (byte 2 AND 0x70), or -1 for any other bytes.
int VorelMessageKind(std::span<const uint8_t> bytes);

// The KV system-exclusive format: layouts, builders, checksum and parameter positions of the
// VU73 and DA88. Bytes from the wire are safe: a message too short for the fields of its kind gets
// no layout, and a parameter counts as held only when all its bytes lie inside the data area.
// The builders refuse (return false, log, leave the message empty) a parameter without an address,
// an address with a byte above 7 bits, a value wider than kVorelMaxParamSize bytes and a dump too
// long for its byte count.
class VorelSysex : public SysexFormat {
public:
    void analyse(Sysex& message) const override;
    bool isValidBulk(const Sysex& message) const override;
    bool isLastOfBulk(const Sysex& message) const override;
    std::string model(const Sysex& message) const override;
    void updateChecksum(Sysex& message) const override;
    int getParameterPos(const Sysex& message, const MidiParam& param) const override;
    bool createParamRequest(Sysex& message, const MidiParam& param) const override;
    bool createParamChange(Sysex& message, const MidiParam& param, int value) const override;
    bool createBulkRequest(Sysex& message, uint32_t address) const override;
    bool createBulkDump(Sysex& message, uint32_t address,
                        std::span<const uint8_t> data) const override;
    std::string printAnalysis(const Sysex& message) const override;
    SysexColorText printColored(const Sysex& message) const override;
};

// Makes the KV format the one every Sysex of the process uses. Call once at start-up, before any
// message is made or received.
void InstallVorelSysex();

// The model a universal identity reply names: "VU73" or "DA88"; empty for a reply shorter than
// 10 bytes, from another maker (byte 5 not 0x43) or of another model.
std::string CheckVorelId(std::span<const uint8_t> reply);
// The firmware version 1 + byte 10 / 10 of an identity reply of at least 11 bytes from the maker;
// none otherwise.
std::optional<float> CheckVorelVersion(std::span<const uint8_t> reply);
