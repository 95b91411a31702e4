/*
 * Prints short MIDI messages, banks and patches as text, supplies controller reset values, tracks
 * the patch selected on each channel, and converts integers to and from groups of seven or four
 * bits. Message text is chosen by the high half of the status byte, with control changes and
 * system messages handed to helpers of their own. Channels and programs count from 0 in the data
 * but from 1 in the text. The value readers and writers put the most significant group first.
 */
#include "midi/messages/MidiMessage.h"

#include "core/music/Music.h"
#include "core/text/Format.h"

namespace {

std::string ControlChangeText(int cc, int controller, int value) {
    switch (controller) {
    case 0:
        return qv::sprintf("(%02d) BankMSB = %03d", cc, value);
    case 32:
        return qv::sprintf("(%02d) BankLSB = %03d", cc, value);
    case 98:
        return qv::sprintf("(%02d) NRPN LSB = %02X", cc, value);
    case 99:
        return qv::sprintf("(%02d) NRPN MSB = %02X", cc, value);
    case 100:
        return qv::sprintf("(%02d) RPN LSB = %02X", cc, value);
    case 101:
        return qv::sprintf("(%02d) RPN MSB = %02X", cc, value);
    default:
        return qv::sprintf("(%02d) CC %d = %d", cc, controller, value);
    }
}

// Also receives status bytes below 0x80, which end up in the "unknown" line like any status
// without a case.
std::string SystemText(int status, int d1, int d2) {
    switch (status) {
    case 0xF2:
        return qv::sprintf("Song Pos %d %d", d1, d2);
    case 0xF3:
        return qv::sprintf("Song Select %d", d1);
    case 0xF6:
        return "Tune Request";
    case 0xF8:
        return "MidiClock";
    case 0xFA:
        return "MidiStart";
    case 0xFB:
        return "MidiContinue";
    case 0xFC:
        return "MidiStop";
    case 0xFE:
        return "ActiveSensing";
    default:
        return qv::sprintf("unknown %02X %02X %02X", status, d1, d2);
    }
}

} // namespace

std::string MidiMessage::toString() const {
    const int cc = channel() + 1;
    const int d1 = data1();
    const int d2 = data2();
    switch (status() & 0xF0) {
    case 0x90:
        if (d2 > 0)
            return qv::sprintf("(%02d) NoteOn %s %d", cc, PrintNote(d1), d2);
        // A note-on with velocity 0 means note-off in MIDI, so it prints as one.
        [[fallthrough]];
    case 0x80:
        return qv::sprintf("(%02d) NoteOff %s %d", cc, PrintNote(d1), d2);
    case 0xA0:
        return qv::sprintf("(%02d) AT %s %d", cc, PrintNote(d1), d2);
    case 0xB0:
        return ControlChangeText(cc, d1, d2);
    case 0xC0:
        return qv::sprintf("(%02d) Program = %03d", cc, d1 + 1);
    case 0xD0:
        return qv::sprintf("(%02d) ChAT %d", cc, d1);
    case 0xE0:
        return qv::sprintf("(%02d) PB %d %d", cc, d1, d2);
    default:
        return SystemText(status(), d1, d2);
    }
}

std::string Bank::toString() const {
    return qv::sprintf("%03d/%03d", int(msb()), int(lsb()));
}

std::string Patch::toString() const {
    // Only the program is shown plus 1: the value 0x570004 prints as "087/000:005".
    return qv::sprintf("%03d/%03d:%03d", int(msb()), int(lsb()), int(program()) + 1);
}

ControllerTable::ControllerTable() {
    std::array<uint8_t, 128> row;
    // 0xFF cannot be a MIDI data byte, so it marks the controllers not set below without clashing
    // with a real reset value.
    row.fill(0xFF);
    row[1] = 0;
    row[7] = 100;
    row[10] = 64;
    row[11] = 127;
    for (int controller = 71; controller <= 75; ++controller)
        row[controller] = 64;
    row[91] = 12;
    row[93] = 0;
    // All 16 channels start from the same row.
    m_rows.fill(row);
}

bool PatchTable::read_msg(MidiMessage message) {
    const uint8_t status = message.status();
    // From 0xF0 up the low four bits are not a channel, so such a message must not reach the table
    // lookup.
    if (status < 0x80 || status >= 0xF0)
        return false;
    uint32_t& entry = m_patches[message.channel()];
    if ((status & 0xF0) == 0xC0) {
        // Each mask keeps the other two bytes, so the three messages may come in any order. On
        // channel 0, B0 00 57, B0 20 40 and C0 05 build 0x570000, 0x574000 and then 0x574005.
        entry = (entry & 0xFFFF00) | message.data1();
        return true;
    }
    if ((status & 0xF0) != 0xB0)
        return false;
    if (message.data1() == 32) {
        entry = (entry & 0xFF00FF) | uint32_t(message.data2()) << 8;
        return true;
    }
    if (message.data1() == 0) {
        entry = (entry & 0x00FFFF) | uint32_t(message.data2()) << 16;
        return true;
    }
    return false;
}

// The bytes 01 48 give 1 * 128 + 72 = 200. Five or more groups can exceed 32 bits, and the result
// then wraps.
uint32_t ReadMidiValue(std::span<const uint8_t> bytes) {
    uint32_t value = 0;
    for (uint8_t byte : bytes)
        value = value * 128 + byte;
    return value;
}

// Value 200 in two bytes writes 48 last and 01 before it; bits that do not fit in the view are
// dropped.
void WriteMidiValue(std::span<uint8_t> bytes, int value) {
    for (auto it = bytes.rbegin(); it != bytes.rend(); ++it) {
        *it = uint8_t(value & 0x7F);
        value >>= 7;
    }
}

// The bytes 0C 08 give 12 * 16 + 8 = 200. A byte above 0x0F is not masked and adds into the higher
// groups.
uint32_t ReadMidiValueNibbles(std::span<const uint8_t> bytes) {
    uint32_t value = 0;
    for (uint8_t byte : bytes)
        value = value * 16 + byte;
    return value;
}

// Value 200 in two bytes gives 0C 08, and in four bytes 00 00 0C 08; a negative value fills the
// upper bytes with 0F.
void WriteMidiValueNibbles(std::span<uint8_t> bytes, int value) {
    for (auto it = bytes.rbegin(); it != bytes.rend(); ++it) {
        *it = uint8_t(value & 0x0F);
        value >>= 4;
    }
}
