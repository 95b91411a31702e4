#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

// A short MIDI message of three bytes, passed around as one 32-bit word: status in bits 0 to 7,
// data 1 in bits 8 to 15, data 2 in bits 16 to 23. It never fails; bytes it does not know print
// as "unknown".
class MidiMessage {
public:
    constexpr MidiMessage() = default;
    constexpr explicit MidiMessage(uint32_t word) : m_word(word) {}
    constexpr MidiMessage(uint8_t status, uint8_t data1, uint8_t data2)
        : m_word(status | uint32_t(data1) << 8 | uint32_t(data2) << 16) {}

    constexpr uint32_t word() const { return m_word; }
    constexpr uint8_t status() const { return uint8_t(m_word); }
    constexpr uint8_t data1() const { return uint8_t(m_word >> 8); }
    constexpr uint8_t data2() const { return uint8_t(m_word >> 16); }
    // The channel of a channel message, 0 to 15 (shown to the user as 1 to 16).
    constexpr int channel() const { return status() & 0x0F; }

    // The message as one line of text for message views and logs.
    std::string toString() const;

    friend constexpr bool operator==(MidiMessage a, MidiMessage b) { return a.m_word == b.m_word; }

private:
    uint32_t m_word = 0;
};

// A 16-bit bank number, bank select MSB << 8 | LSB.
class Bank {
public:
    constexpr Bank(uint16_t value = 0) : m_value(value) {}
    constexpr operator uint16_t() const { return m_value; }

    constexpr uint8_t msb() const { return uint8_t(m_value >> 8); }
    constexpr uint8_t lsb() const { return uint8_t(m_value); }
    // "%03d/%03d" of MSB and LSB.
    std::string toString() const;

private:
    uint16_t m_value;
};

// One program of the instrument: bank MSB in bits 16 to 23, bank LSB in bits 8 to 15 and the
// program in bits 0 to 7. Any of those bytes at 0x80 or above (as in kNone) means no patch.
// Compared, ordered and hashed by its value.
class Patch {
public:
    static constexpr uint32_t kNone = 0xFFFFFF;

    constexpr Patch(uint32_t value = kNone) : m_value(value) {}
    static constexpr Patch fromBytes(uint8_t msb, uint8_t lsb, uint8_t program) {
        return Patch(uint32_t(msb) << 16 | uint32_t(lsb) << 8 | program);
    }
    constexpr operator uint32_t() const { return m_value; }

    constexpr uint8_t msb() const { return uint8_t(m_value >> 16); }
    constexpr uint8_t lsb() const { return uint8_t(m_value >> 8); }
    constexpr uint8_t program() const { return uint8_t(m_value); }
    // The bank of the patch, bits 8 to 23.
    constexpr Bank bank() const { return Bank(uint16_t(m_value >> 8)); }
    // True when all three bytes are MIDI data bytes (below 0x80) and nothing lies above them.
    constexpr bool isValid() const { return (m_value & 0xFF808080u) == 0; }
    // "%03d/%03d:%03d" of MSB, LSB and program + 1.
    std::string toString() const;

private:
    uint32_t m_value;
};

template <>
struct std::hash<Patch> {
    size_t operator()(Patch patch) const noexcept { return std::hash<uint32_t>{}(patch); }
};

// How a message is sent: a normal send is reported to the device with onSend (and a patch send
// pauses afterwards); any other value is a quiet send without report or pause.
enum class SendMethod : uint8_t { Normal = 0, Quiet = 1 };

// Reset values of the controllers of each channel; 0xFF leaves a controller alone.
struct ControllerTable {
    ControllerTable();
    std::array<std::array<uint8_t, 128>, 16> m_rows;
};

// The bank select and program change last seen on each channel, in the Patch layout.
struct PatchTable {
    // Folds a bank select (controller 0 or 32) or program change into its channel's entry and
    // returns true; every other message returns false and changes nothing.
    bool read_msg(MidiMessage message);

    std::array<uint32_t, 16> m_patches{};
};

// The bytes as big-endian seven-bit groups (value := value * 128 + byte, bytes not masked);
// an empty view gives 0.
uint32_t ReadMidiValue(std::span<const uint8_t> bytes);
// Fills the whole view from its last byte backwards with value & 0x7F, shifting right by 7
// (sign-propagating, so a negative value leaves 0x7F in the upper bytes).
void WriteMidiValue(std::span<uint8_t> bytes, int value);
// The same with four-bit groups.
uint32_t ReadMidiValueNibbles(std::span<const uint8_t> bytes);
void WriteMidiValueNibbles(std::span<uint8_t> bytes, int value);
