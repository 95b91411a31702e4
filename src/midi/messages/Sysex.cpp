/*
 * Holds one system-exclusive message as raw bytes plus a layout, and reads or edits its fields
 * through that layout. Construction and copying reset the layout and, for a plausible F0 to F7
 * frame, let the installed device format fill it in again. Data reads and writes are clipped to
 * the bytes really present, and the data writers finish by having the format refresh the checksum.
 * Parameter access first asks the format for an offset within the data area. The format is one
 * process-wide pointer, so a message made before it is installed stays without a layout until it
 * is analysed again.
 */
#include "midi/messages/Sysex.h"

#include "core/text/Format.h"

#include <algorithm>
#include <atomic>

namespace {

// Not owned: whoever installs the format keeps it alive for as long as a message may call it.
// Atomic, because messages may be handled on several threads.
std::atomic<const SysexFormat*> g_format{nullptr};

constexpr uint32_t kNoAddress = 0xFFFFFFFF;

bool Recognisable(std::span<const uint8_t> bytes) {
    // The shortest accepted frame has three bytes between F0 and F7. 0x7E and 0x7F are the
    // universal non-real-time and real-time IDs of the MIDI standard, not a manufacturer's, so
    // such messages keep an empty layout.
    return bytes.size() >= 5 && bytes.front() == 0xF0 && bytes.back() == 0xF7 && bytes[1] != 0x7E &&
           bytes[1] != 0x7F;
}

// A text reduced to seven-bit characters: each multi-byte UTF-8 sequence becomes one "?", and a
// continuation byte met where a character should begin ends the text.
std::string SevenBitText(std::string_view text) {
    std::string out;
    size_t i = 0;
    while (i < text.size()) {
        const uint8_t lead = uint8_t(text[i]);
        if (lead < 0x80) {
            out += char(lead);
            ++i;
            continue;
        }
        if (lead < 0xC0)
            break;
        // The lead byte alone gives the number of continuation bytes: 0xE2 gives 2, so a
        // three-byte character is skipped whole and leaves one "?".
        const size_t following = lead >= 0xFC   ? 5
                                 : lead >= 0xF8 ? 4
                                 : lead >= 0xF0 ? 3
                                 : lead >= 0xE0 ? 2
                                                : 1;
        out += '?';
        // A sequence cut short by the end of the text takes i past the size, which just ends the
        // loop.
        i += 1 + following;
    }
    return out;
}

} // namespace

void SetSysexFormat(const SysexFormat* format) {
    g_format.store(format);
}

const SysexFormat* GetSysexFormat() {
    return g_format.load();
}

Sysex::Sysex(std::span<const uint8_t> bytes) : Buffer(bytes) {
    recognise();
}

Sysex::Sysex(Buffer&& bytes) : Buffer(std::move(bytes)) {
    recognise();
}

void Sysex::recognise() {
    // Cleared first, because a format leaves the layout of a message it does not recognise alone;
    // positions found in earlier bytes would otherwise survive.
    m_layout = SysexLayout{};
    if (Recognisable(bytes()))
        analyse();
}

std::span<const uint8_t> Sysex::bytes() const {
    return {data(), size_t(size())};
}

uint32_t Sysex::address() const {
    const int pos = m_layout.addressPos;
    const int count = m_layout.addressSize;
    if (pos < 0 || count <= 0 || pos + count > int(size()))
        return kNoAddress;
    return ReadValue(bytes().subspan(pos, count));
}

std::span<const uint8_t> Sysex::dataArea() const {
    const int pos = m_layout.dataPos;
    if (pos < 0 || m_layout.dataSize <= 0 || pos >= int(size()))
        return {};
    // The layout may promise more than the message holds: with dataPos 8 and dataSize 100, a
    // 20-byte message yields 12 bytes.
    return bytes().subspan(pos, std::min<size_t>(m_layout.dataSize, size() - pos));
}

std::span<uint8_t> Sysex::mutableDataArea() {
    // Takes its bounds from dataArea, so reads and writes agree on what lies inside. The view
    // points into this message's own storage and must not be kept across a change of size.
    const std::span<const uint8_t> area = dataArea();
    if (area.empty())
        return {};
    return {data() + m_layout.dataPos, area.size()};
}

void Sysex::copySysex(const Sysex& source) {
    copySysex(&source);
}

void Sysex::copySysex(const Sysex* source) {
    if (source == nullptr || source == this)
        return;
    // Only the bytes are assigned; the layout is worked out anew by the format installed now, not
    // taken from the source.
    Buffer::operator=(*source);
    recognise();
}

// Unlike setDataAt this leaves the checksum alone, so a caller changing bytes that it covers calls
// updateChecksum afterwards. The mask also means that a status byte cannot be written here: 0xF7
// is stored as 0x77.
void Sysex::setSysexByte(int pos, uint8_t byte) {
    if (pos >= 0 && pos < int(size()))
        data()[pos] = byte & 0x7F;
}

void Sysex::setAddress(uint32_t address) {
    const int pos = m_layout.addressPos;
    const int count = m_layout.addressSize;
    if (pos < 0 || count <= 0 || pos + count > int(size()))
        return;
    WriteValue(std::span<uint8_t>(data() + pos, count), address);
    updateChecksum();
}

uint8_t Sysex::dataAt(int index) const {
    const auto area = dataArea();
    return index >= 0 && size_t(index) < area.size() ? area[index] : 0;
}

void Sysex::setDataAt(int index, uint8_t byte) {
    const auto area = mutableDataArea();
    if (index >= 0 && size_t(index) < area.size())
        area[index] = byte & 0x7F;
    updateChecksum();
}

void Sysex::copySysexData(const Sysex& source) {
    copyDataFromBuffer(0, source.dataArea());
}

void Sysex::copyDataFromSysex(const Sysex& source, int first, int last, int shift) {
    // An empty range returns before the checksum is touched. Two negative bounds are equal too,
    // but they mean the whole source, hence the test on first.
    if (first >= 0 && first == last)
        return;
    const auto from = source.dataArea();
    const auto to = mutableDataArea();
    const int sourceSize = int(from.size());
    const int end = last < 0 ? sourceSize : std::clamp(last, 0, sourceSize);
    const int start = std::min(std::max(first, 0), sourceSize);
    for (int i = start; i < end; ++i) {
        // Worked out in 64 bits so that a large shift cannot overflow. Targets outside the data
        // area are skipped one by one: shift -2 drops source bytes 0 and 1 and puts byte 2 at
        // index 0.
        const int64_t target = int64_t(i) + shift;
        if (target >= 0 && target < int64_t(to.size()))
            to[target] = from[i] & 0x7F;
    }
    updateChecksum();
}

void Sysex::copyDataFromBuffer(int index, std::span<const uint8_t> in) {
    const auto area = mutableDataArea();
    if (index >= 0 && size_t(index) < area.size()) {
        // The index is known to be inside the area here, so the subtraction cannot wrap; input
        // that does not fit is cut off.
        const size_t count = std::min(in.size(), area.size() - index);
        for (size_t i = 0; i < count; ++i)
            area[index + i] = in[i] & 0x7F;
    }
    updateChecksum();
}

void Sysex::copyDataToBuffer(int index, std::span<uint8_t> out) const {
    // A negative start gives zeros throughout. Without that test, index -1 would reach data byte 0
    // at the second element.
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = index < 0 ? 0 : dataAt(int(index + i));
}

void Sysex::toDataBuffer(Buffer& out) const {
    toDataBuffer(out, -1);
}

void Sysex::toDataBuffer(Buffer& out, int length) const {
    std::span<const uint8_t> bytesOut;
    if (m_layout.dataPos >= 0 && m_layout.dataPos < int(size())) {
        // An explicit length is limited by the end of the message and not by dataSize, so it can
        // take in bytes that follow the data, up to the closing F7.
        const int count = length < 0 ? std::max(m_layout.dataSize, 0) : length;
        bytesOut = bytes().subspan(m_layout.dataPos);
        bytesOut = bytesOut.first(std::min<size_t>(bytesOut.size(), count));
    }
    out.resize(int(bytesOut.size()), 0);
    std::copy(bytesOut.begin(), bytesOut.end(), out.data());
}

void Sysex::fromDataBuffer(const Buffer& in) {
    copyDataFromBuffer(0, std::span<const uint8_t>(in.data(), size_t(in.size())));
}

int Sysex::parameterOffset(const MidiParam& param, int count) const {
    if (!param.hasAddress() || dataArea().empty())
        return -1;
    const int pos = getParameterPos(param);
    // The format's answer is checked against the real data area, so callers can take a subspan at
    // the result without testing again. The offset counts from the start of the data, not of the
    // message.
    if (pos < 0 || size_t(pos) + size_t(count) > dataArea().size())
        return -1;
    return pos;
}

int Sysex::_getParameterData(const MidiParam& param) const {
    const int pos = parameterOffset(param, param.size);
    if (pos < 0)
        return -1;
    const auto value = dataArea().subspan(pos, param.size);
    return int(param.nibbles ? ReadMidiValueNibbles(value) : ReadMidiValue(value));
}

void Sysex::_setParameterData(const MidiParam& param, int value) {
    // _getParameterData reports a missing parameter as -1, so writing such a result back changes
    // nothing.
    if (value < 0)
        return;
    const int pos = parameterOffset(param, param.size);
    if (pos < 0)
        return;
    const auto field = mutableDataArea().subspan(pos, param.size);
    if (param.nibbles)
        WriteMidiValueNibbles(field, value);
    else
        WriteMidiValue(field, value);
    updateChecksum();
}

// A patch takes three data bytes: MSB, LSB and program, or program, LSB and MSB when reversed.
Patch Sysex::_getParameterPatch(const MidiParam& param) const {
    const int pos = parameterOffset(param, 3);
    if (pos < 0)
        return Patch();
    const auto field = dataArea().subspan(pos, 3);
    // The LSB is in the middle in both orders, so only the outer bytes swap: 05 01 57 reversed is
    // program 05, LSB 01, MSB 57.
    const uint8_t msb = param.reversed ? field[2] : field[0];
    const uint8_t program = param.reversed ? field[0] : field[2];
    return Patch::fromBytes(msb, field[1], program);
}

void Sysex::_setParameterPatch(const MidiParam& param, Patch patch) {
    const int pos = parameterOffset(param, 3);
    if (pos < 0)
        return;
    const auto field = mutableDataArea().subspan(pos, 3);
    // The patch packs MSB, LSB and program from the high byte down: 0x570105 is written as 57 01
    // 05, or as 05 01 57 when reversed.
    field[param.reversed ? 2 : 0] = (patch >> 16) & 0x7F;
    field[1] = (patch >> 8) & 0x7F;
    field[param.reversed ? 0 : 2] = patch & 0x7F;
    updateChecksum();
}

std::string Sysex::_getParameterString(const MidiParam& param) const {
    if (!param.hasAddress())
        return {};
    const int pos = getParameterPos(param);
    // parameterOffset is not needed here, since readDataText makes the range check itself and
    // returns an empty text when the field does not fit.
    return pos < 0 ? std::string() : readDataText(pos, param.size);
}

void Sysex::_setParameterString(const MidiParam& param, std::string_view text) {
    if (!param.hasAddress())
        return;
    const int pos = getParameterPos(param);
    // Reduced to seven bits before writeDataText cuts it to length, so the cut counts characters
    // and cannot split a UTF-8 sequence.
    if (pos >= 0)
        writeDataText(SevenBitText(text), pos, param.size, ' ');
}

std::string Sysex::readDataText(int index, int length) const {
    const auto area = dataArea();
    if (index < 0 || length < 0 || size_t(index) + size_t(length) > area.size())
        return {};
    std::string text = ReadText(area.subspan(index, length));
    // For a text of spaces only, find_last_not_of returns npos; adding 1 wraps to 0 and the whole
    // text is erased.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

void Sysex::writeDataText(std::string_view text, int index, int length, char fill) {
    const auto area = mutableDataArea();
    // All or nothing: a field that runs past the data area is not written in part, unlike in
    // copyDataFromBuffer.
    if (index >= 0 && length >= 0 && size_t(index) + size_t(length) <= area.size()) {
        // With length 8 "PIANO" gains three fill characters, with length 3 it becomes "PIA". The
        // characters are stored unmasked, so callers pass seven-bit text.
        std::string field(text.substr(0, length));
        field.resize(length, fill);
        std::copy(field.begin(), field.end(), area.begin() + index);
    }
    updateChecksum();
}

std::string Sysex::printData(int limit) const {
    return PrintBufferWithLimit(dataArea(), limit);
}

std::string Sysex::_printAnalysis() const {
    return qv::sprintf("%08X : %s", address(), PrintBuffer(dataArea()));
}

SysexColorText Sysex::_printColored() const {
    const int addressEnd = m_layout.addressPos + m_layout.addressSize;
    const auto area = dataArea();
    // Without data both bounds become -1, so no byte takes the data colour.
    const int dataBegin = area.empty() ? -1 : m_layout.dataPos;
    const int dataEnd = dataBegin + int(area.size());
    SysexColorText runs;
    runs.reserve(size());
    for (int i = 0; i < int(size()); ++i) {
        uint32_t color = 0x888888;
        // Tested first, so byte 2 keeps this colour even where the layout puts an address or data
        // there. Each byte becomes a run of its own.
        if (i == 2)
            color = 0x20A020;
        else if (m_layout.addressPos >= 0 && i >= m_layout.addressPos && i < addressEnd)
            color = 0x2050B8;
        else if (i >= dataBegin && i < dataEnd)
            color = 0xE80000;
        runs.push_back({qv::sprintf("%02X ", int(data()[i])), color});
    }
    return runs;
}

void Sysex::analyse() {
    // The format reports what it finds by calling setLayout on this message.
    if (const SysexFormat* format = GetSysexFormat())
        format->analyse(*this);
}

bool Sysex::isValidBulk() const {
    // Loaded once into a local, so the null test and the call see the same format even if another
    // thread replaces it in between; the other forwarding members do likewise.
    const SysexFormat* format = GetSysexFormat();
    return format != nullptr && format->isValidBulk(*this);
}

bool Sysex::isLastOfBulk() const {
    const SysexFormat* format = GetSysexFormat();
    return format != nullptr && format->isLastOfBulk(*this);
}

std::string Sysex::model() const {
    const SysexFormat* format = GetSysexFormat();
    return format != nullptr ? format->model(*this) : std::string();
}

void Sysex::updateChecksum() {
    // Runs after each data write, so a format must not use setDataAt or the other data writers in
    // its own updateChecksum: they would call back here without end. setSysexByte does not.
    if (const SysexFormat* format = GetSysexFormat())
        format->updateChecksum(*this);
}

int Sysex::getParameterPos(const MidiParam& param) const {
    const SysexFormat* format = GetSysexFormat();
    return format != nullptr ? format->getParameterPos(*this, param) : -1;
}

// Without a device format nothing can be built: the message is left empty (emptied in place:
// moving an empty message in trips GCC's -Wmaybe-uninitialized over the unused inline bytes).
bool Sysex::createParamRequest(const MidiParam& param) {
    const SysexFormat* format = GetSysexFormat();
    if (format != nullptr)
        return format->createParamRequest(*this, param);
    clear();
    // The layout is reset along with the bytes, so that no position from the previous message
    // outlives them.
    setLayout({});
    return false;
}

bool Sysex::createParamChange(const MidiParam& param, int value) {
    const SysexFormat* format = GetSysexFormat();
    if (format != nullptr)
        return format->createParamChange(*this, param, value);
    clear();
    setLayout({});
    return false;
}

bool Sysex::createBulkRequest(uint32_t address) {
    const SysexFormat* format = GetSysexFormat();
    if (format != nullptr)
        return format->createBulkRequest(*this, address);
    clear();
    setLayout({});
    return false;
}

bool Sysex::createBulkDump(uint32_t address, std::span<const uint8_t> bytes) {
    const SysexFormat* format = GetSysexFormat();
    if (format != nullptr)
        return format->createBulkDump(*this, address, bytes);
    clear();
    setLayout({});
    return false;
}

std::string Sysex::printAnalysis() const {
    const SysexFormat* format = GetSysexFormat();
    return format != nullptr ? format->printAnalysis(*this) : std::string();
}

SysexColorText Sysex::printColored() const {
    const SysexFormat* format = GetSysexFormat();
    return format != nullptr ? format->printColored(*this) : SysexColorText();
}
