#include "midi/smf/MidiEvent.h"

#include "core/text/Format.h"
#include "core/values/Archive.h"
#include "midi/smf/MidiDocument.h"

#include <algorithm>

namespace {

// A byte from the archive; sets error at the end of the data.
uint8_t ReadByte(Archive& ar, MidiReadError& error) {
    if (ar.remaining() <= 0) {
        if (!error)
            error.text = "The file ends inside an event";
        return 0;
    }
    uint8_t b = 0;
    ar >> b;
    return b;
}

// A variable-length number of at most four bytes, as the format allows.
uint32_t ReadVarLen(Archive& ar, MidiReadError& error) {
    uint32_t value = 0;
    for (int i = 0; i < 4 && !error; ++i) {
        const uint8_t b = ReadByte(ar, error);
        value = value << 7 | (b & 0x7Fu);
        if (!(b & 0x80))
            return value;
    }
    if (!error)
        error.text = "A variable-length number runs over four bytes";
    return 0;
}

// A length followed by that many bytes, refused when it is beyond the data.
void ReadBlock(Archive& ar, Buffer& data, MidiReadError& error) {
    const uint32_t n = ReadVarLen(ar, error);
    if (error)
        return;
    if (int64_t(n) > ar.remaining()) {
        error.text = "An event is longer than the data that remain";
        return;
    }
    ar.readData(data, int(n));
}

// The statuses of the events that carry a count and that many bytes, as meta events do.
bool IsExclusive(uint8_t status) {
    return status == 0xF0 || status == 0xF7;
}

bool HasOneDataByte(uint8_t status) {
    return (status >= 0xC0 && status <= 0xDF) || status == 0xF3;
}

} // namespace

MidiEvent MidiEvent::EndOfTrack(int32_t tick) {
    MidiEvent ev;
    ev.tick = tick;
    ev.message = MidiMessage(0xFF, 0, 0);
    ev.meta = 0x2F;
    return ev;
}

MidiEvent MidiEvent::FromArchive(Archive& ar, int& time, unsigned char& runningStatus,
                                 MidiReadError& error) {
    MidiEvent ev;
    const uint32_t delta = ReadVarLen(ar, error);
    time = int(std::min<int64_t>(int64_t(time) + delta, INT32_MAX));
    ev.tick = time;
    uint8_t b = ReadByte(ar, error);
    if (error)
        return ev;
    if (b < 0x80) {
        if (runningStatus == 0) {
            error.text = "A data byte comes without a running status";
            return ev;
        }
        const uint8_t data2 = HasOneDataByte(runningStatus) ? 0 : ReadByte(ar, error);
        ev.message = MidiMessage(runningStatus, b, data2);
        return ev;
    }
    ev.message = MidiMessage(b, 0, 0);
    if (b >= 0xF8 && b <= 0xFE)
        return ev;
    if (b == 0xFF) {
        ev.meta = ReadByte(ar, error);
        ReadBlock(ar, ev.data, error);
        return ev;
    }
    runningStatus = b >= 0xF0 ? 0 : b;
    // 0xF7 in a file is not an end of exclusive but an event of its own: a count and that many
    // bytes, the rest of a message begun by an 0xF0 event or bytes sent as they stand.
    if (IsExclusive(b))
        ReadBlock(ar, ev.data, error);
    else if (b != 0xF6) {
        const uint8_t data1 = ReadByte(ar, error);
        const uint8_t data2 = HasOneDataByte(b) ? 0 : ReadByte(ar, error);
        ev.message = MidiMessage(b, data1, data2);
    }
    return ev;
}

void MidiEvent::toArchive(Archive& ar, int& time, unsigned char* runningStatus) const {
    ar.writeVarLength(uint32_t(std::max(tick - time, 0)));
    time = std::max(tick, time);
    const uint8_t s = message.status();
    if (s == 0xFF) {
        // The file format lets meta events cancel running status, and stricter readers than
        // ours (which takes both forms) read the next event's status only when it is written.
        if (runningStatus)
            *runningStatus = 0;
        ar << s << meta;
        ar.writeVarLength(uint32_t(data.size()));
        ar.writeData(data);
        return;
    }
    if (s < 0xF0) {
        if (!runningStatus || *runningStatus != s)
            ar << s;
        if (runningStatus)
            *runningStatus = s;
    } else {
        ar << s;
        if (runningStatus && s <= 0xF7)
            *runningStatus = 0;
    }
    if (IsExclusive(s)) {
        ar.writeVarLength(uint32_t(data.size()));
        ar.writeData(data);
    } else if (s == 0xF6 || s >= 0xF8) {
        // the status alone
    } else {
        ar << message.data1();
        if (!HasOneDataByte(s))
            ar << message.data2();
    }
}

Buffer MidiEvent::makeSysex() const {
    Buffer out;
    out.push_back(message.status());
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

int32_t SignatureDenominator(uint8_t power) {
    return int32_t(1) << std::min<int>(power, 30);
}

std::string PrintMidiMeta(uint8_t type) {
    switch (type) {
    case 0x00:
        return "Sequence No";
    case 0x01:
        return "Text";
    case 0x02:
        return "Copyright";
    case 0x03:
        return "Track name";
    case 0x04:
        return "Instrument name";
    case 0x05:
        return "Lyric";
    case 0x06:
        return "Marker";
    case 0x07:
        return "Cue point";
    case 0x20:
        return "Channel Prefix";
    case 0x21:
        return "Port Prefix";
    case 0x2F:
        return "EOT";
    case 0x51:
        return "Tempo";
    case 0x54:
        return "SMPTE Offset";
    case 0x58:
        return "Time Signature";
    case 0x59:
        return "Key Signature";
    case 0x7F:
        return "Seq specific";
    default:
        return qv::sprintf("### meta 0x%02X", int(type));
    }
}

std::string MidiEvent::toString(const MIDI_Document* doc) const {
    std::string text;
    if (IsExclusive(message.status()))
        text = qv::sprintf("%02X %s", int(message.status()), data.toString());
    else if (message.status() != 0xFF)
        text = message.toString();
    else if (meta >= 1 && meta <= 7)
        text = qv::sprintf("%s '%s'", PrintMidiMeta(meta), ReadText(data));
    else if (meta == 0x58 && data.size() >= 2)
        text = qv::sprintf("Time %d/%d", int(data[0]), SignatureDenominator(data[1]));
    else if (meta == 0x51 && data.size() >= 3 && ReadValue(data.subspan(0, 3)) != 0)
        text = qv::sprintf("Tempo %.2f",
                           MIDI_Document::MPQN2Tempo(int(ReadValue(data.subspan(0, 3)))));
    else
        text = qv::sprintf("%s %s", PrintMidiMeta(meta), data.toString());
    if (!doc)
        return text;
    return qv::sprintf("%s (t=%06d (%s))", text, tick, doc->printMidiTime(double(tick)));
}
