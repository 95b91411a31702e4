#include "device_kv/VorelSysex.h"

#include "core/app/VDebug.h"
#include "core/text/Format.h"
#include "midi/messages/Sysex.h"

#include <vector>

namespace {

constexpr uint32_t kNoAddress = 0xFFFFFFFF;
constexpr uint8_t kTypeByte = 0x08;
constexpr uint8_t kManufacturer = 0x43;
// Size of a message without data: bulk dump 13 bytes, the other kinds 10.
constexpr size_t kBulkFrame = 13;
constexpr size_t kShortFrame = 10;
// The byte count of a bulk dump is two seven-bit bytes.
constexpr size_t kMaxBulkCount = 0x3FFF;

int KindOf(const Sysex& message) {
    return VorelMessageKind(message.bytes());
}

// An address the KV format can carry: three bytes, each below 0x80.
bool IsSevenBitAddress(uint32_t address) {
    return address <= 0xFFFFFF && (address & 0x808080) == 0;
}

// The start of every KV message: F0 43, kind (device 0), MODEL_ID.
std::vector<uint8_t> Frame(int kind) {
    return {0xF0, kManufacturer, uint8_t(kind), MODEL_ID[0], MODEL_ID[1]};
}

void AppendAddress(std::vector<uint8_t>& bytes, uint32_t address) {
    bytes.push_back(uint8_t(address >> 16));
    bytes.push_back(uint8_t(address >> 8));
    bytes.push_back(uint8_t(address));
}

// Replaces the message by the bytes and lets the format analyse them.
void Install(const VorelSysex& format, Sysex& message, const std::vector<uint8_t>& bytes) {
    Sysex built;
    built.resize(int(bytes.size()), 0);
    std::copy(bytes.begin(), bytes.end(), built.data());
    format.analyse(built);
    message = std::move(built);
}

bool Refuse(Sysex& message, const std::string& why) {
    VDebug() << "KV sysex not built: " << why;
    message.clear();
    message.setLayout({});
    return false;
}

// The builders' short messages: F0 43 kind 7F 1C 08 address [value] F7.
bool BuildShort(const VorelSysex& format, Sysex& message, int kind, uint32_t address,
                std::span<const uint8_t> value) {
    if (!IsSevenBitAddress(address))
        return Refuse(message, qv::sprintf("address %08X is not a KV address", address));
    std::vector<uint8_t> bytes = Frame(kind);
    bytes.push_back(kTypeByte);
    AppendAddress(bytes, address);
    bytes.insert(bytes.end(), value.begin(), value.end());
    bytes.push_back(0xF7);
    Install(format, message, bytes);
    return true;
}

SysexLayout LayoutOf(int kind, int size) {
    switch (kind) {
    case kVorelBulkDump:
        return {7, 8, 3, 11, size - int(kBulkFrame), 7};
    case kVorelParamChange:
        return {5, 6, 3, 9, size - int(kShortFrame), -1};
    default:
        return {5, 6, 3, -1, 0, -1};
    }
}

} // namespace

bool IsVorelMessage(std::span<const uint8_t> bytes) {
    return bytes.size() >= 5 && bytes[0] == 0xF0 && bytes.back() == 0xF7 &&
           bytes[1] == kManufacturer && bytes[3] == MODEL_ID[0] && bytes[4] == MODEL_ID[1];
}

int VorelMessageKind(std::span<const uint8_t> bytes) {
    return IsVorelMessage(bytes) ? bytes[2] & 0x70 : -1;
}

void VorelSysex::analyse(Sysex& message) const {
    const int kind = KindOf(message);
    if (kind < 0 || kind > kVorelParamRequest)
        return;
    // A message too short for the fixed fields of its kind keeps no layout, so that no position
    // points past its end.
    const size_t frame = kind == kVorelBulkDump ? kBulkFrame : kShortFrame;
    if (message.bytes().size() < frame)
        return;
    message.setLayout(LayoutOf(kind, int(message.bytes().size())));
}

bool VorelSysex::isLastOfBulk(const Sysex& message) const {
    if (KindOf(message) != kVorelBulkDump || message.address() == kNoAddress)
        return false;
    return (message.address() >> 16 & 0xFF) == 0x0F;
}

bool VorelSysex::isValidBulk(const Sysex& message) const {
    if (KindOf(message) != kVorelBulkDump)
        return false;
    if (message.address() != kNoAddress && (message.address() >> 16 & 0xFF) == 0x0E)
        return true;
    return isLastOfBulk(message) || message.dataSize() > 0;
}

std::string VorelSysex::model(const Sysex& message) const {
    const int pos = message.typePos();
    if (KindOf(message) < 0 || pos < 0 || size_t(pos) >= message.bytes().size())
        return {};
    return message.bytes()[pos] == kTypeByte ? "VU73/88" : "";
}

// The checksum makes the bytes from the checksum start up to and including it add up to a
// multiple of 128.
void VorelSysex::updateChecksum(Sysex& message) const {
    if (KindOf(message) != kVorelBulkDump)
        return;
    const auto bytes = message.bytes();
    const int checksum = int(bytes.size()) - 2;
    const int start = message.checksumPos();
    if (start < 0 || start >= checksum)
        return;
    uint8_t sum = 0;
    for (int i = start; i < checksum; ++i)
        sum = uint8_t(sum + bytes[i]);
    const uint8_t value = uint8_t(0 - sum) & 0x7F;
    if (bytes[checksum] != value)
        message.setSysexByte(checksum, value);
}

// A parameter change holds the parameter at exactly its address; a bulk block holds it at the
// offset of its low byte. Either way all size bytes of it must lie inside the data area.
int VorelSysex::getParameterPos(const Sysex& message, const MidiParam& param) const {
    const int kind = KindOf(message);
    const uint32_t wanted = param.effectiveAddress();
    if (wanted == kNoAddress || (kind != kVorelParamChange && kind != kVorelBulkDump))
        return -1;
    const int64_t available = message.dataArea().size();
    int pos = -1;
    if (kind == kVorelParamChange && wanted == message.address())
        pos = 0;
    else if (kind == kVorelBulkDump && message.address() == (wanted & 0xFFFF00))
        pos = int(wanted & 0xFF);
    if (pos < 0 || pos >= available || pos + int64_t(param.size) > available)
        return -1;
    return pos;
}

bool VorelSysex::createParamRequest(Sysex& message, const MidiParam& param) const {
    if (!param.hasAddress())
        return Refuse(message, "parameter request without an address");
    return BuildShort(*this, message, kVorelParamRequest, param.effectiveAddress(), {});
}

bool VorelSysex::createParamChange(Sysex& message, const MidiParam& param, int value) const {
    if (!param.hasAddress())
        return Refuse(message, "parameter change without an address");
    if (param.size > kVorelMaxParamSize)
        return Refuse(message, qv::sprintf("parameter %06X has %d bytes, more than a change holds",
                                           param.effectiveAddress(), int(param.size)));
    std::array<uint8_t, kVorelMaxParamSize> field{};
    const std::span<uint8_t> bytes(field.data(), param.size);
    if (param.nibbles)
        WriteMidiValueNibbles(bytes, value);
    else
        WriteMidiValue(bytes, value);
    return BuildShort(*this, message, kVorelParamChange, param.effectiveAddress(), bytes);
}

// A request for a destination below 0x10000 (the edit buffer 0x7F00, a stored sound) asks for
// the header of its dump.
bool VorelSysex::createBulkRequest(Sysex& message, uint32_t address) const {
    if (address < 0x10000)
        address |= kVorelDumpHeader;
    return BuildShort(*this, message, kVorelBulkRequest, address, {});
}

bool VorelSysex::createBulkDump(Sysex& message, uint32_t address,
                                std::span<const uint8_t> data) const {
    if (!IsSevenBitAddress(address))
        return Refuse(message, qv::sprintf("address %08X is not a KV address", address));
    if (data.size() + 4 > kMaxBulkCount)
        return Refuse(message, qv::sprintf("bulk dump of %d bytes is too long", int(data.size())));
    std::vector<uint8_t> bytes = Frame(kVorelBulkDump);
    const size_t count = bytes.size();
    bytes.insert(bytes.end(), {0, 0, kTypeByte});
    AppendAddress(bytes, address);
    // Data bytes above seven bits would break the message frame.
    for (uint8_t byte : data)
        bytes.push_back(byte & 0x7F);
    bytes.insert(bytes.end(), {0, 0xF7});
    WriteMidiValue(std::span<uint8_t>(bytes).subspan(count, 2), int(data.size() + 4));
    Install(*this, message, bytes);
    updateChecksum(message);
    return true;
}

std::string VorelSysex::printAnalysis(const Sysex& message) const {
    const uint32_t address = message.address();
    std::string description;
    switch (KindOf(message)) {
    case kVorelBulkDump:
        description = qv::sprintf("Bulk Dump: 0x%06X %s", address, message.printData(-1));
        break;
    case kVorelParamChange:
        description = qv::sprintf("Parameter Change: 0x%06X %s", address, message.printData(-1));
        break;
    case kVorelBulkRequest:
        description = qv::sprintf("Bulk Request: 0x%06X", address);
        break;
    case kVorelParamRequest:
        description = qv::sprintf("Parameter Request: 0x%06X", address);
        break;
    default:
        return PrintBuffer(message.bytes());
    }
    return qv::sprintf("%10s %s", model(message), description);
}

// The status bar shows the parameter changes the editor sends, but not the two transmit switches
// set at every connection.
SysexColorText VorelSysex::printColored(const Sysex& message) const {
    if (KindOf(message) != kVorelParamChange || message.dataSize() <= 0)
        return {};
    const uint32_t address = message.address();
    if (address == 0x200012 || address == 0x200013)
        return {};
    return message._printColored();
}

void InstallVorelSysex() {
    static const VorelSysex format;
    SetSysexFormat(&format);
}

std::string CheckVorelId(std::span<const uint8_t> reply) {
    if (reply.size() < 10 || reply[5] != kManufacturer)
        return {};
    if (reply[8] == 0x59 && reply[9] == 0x06)
        return "VU73";
    if (reply[8] == 0x5A && reply[9] == 0x06)
        return "DA88";
    return {};
}

std::optional<float> CheckVorelVersion(std::span<const uint8_t> reply) {
    if (reply.size() < 11 || reply[5] != kManufacturer)
        return std::nullopt;
    return 1.0f + float(reply[10]) / 10.0f;
}
