#include "midi/dumps/BulkDump.h"

#include "core/files/FileLimits.h"
#include "core/text/Format.h"
#include "core/values/Archive.h"
#include "midi/device/MidiDevice.h"

#include <algorithm>

namespace {

// Splits the bytes into the dump's valid bulk messages; true when the bytes end inside a
// message, that is when they were cut off.
bool Split(ByteSpan bytes, BulkDump& dump) {
    dump.clear();
    // One place per message start, so that a dump of many messages is not moved as it grows.
    dump.reserve(static_cast<size_t>(std::count(bytes.begin(), bytes.end(), uint8_t{0xF0})));
    size_t start = 0;
    bool open = false;
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == 0xF0) {
            start = i;
            open = true;
        } else if (bytes[i] == 0xF7 && open) {
            Sysex message(bytes.subspan(start, i - start + 1));
            if (message.isValidBulk())
                dump.push_back(std::move(message));
            open = false;
        }
    }
    return open;
}

} // namespace

bool HasValidChecksum(const Sysex& message) {
    Sysex checked(message);
    checked.updateChecksum();
    return static_cast<const Buffer&>(checked) == static_cast<const Buffer&>(message);
}

std::string BulkDump::dumpInfo() const {
    std::string text;
    int previous = -1, run = 0, total = 0, data = 0;
    for (const Sysex& message : *this) {
        // A run of blocks whose middle address bytes count up is listed only as far as its
        // tenth block.
        const int c = static_cast<int>((message.address() >> 8) & 0x7F);
        run = c == previous + 1 ? run + 1 : 0;
        previous = c;
        if (run < 10)
            text += message.toString(24) + "\n";
        else if (run == 10)
            text += "...\n";
        total += message.size();
        data += std::max(message.dataSize(), 0);
    }
    text += "\n";
    text += qv::sprintf("total size: %d, data size: %d\n", total, data);
    return text;
}

void BulkDump::fromBuffer(const Buffer& bytes) {
    Split(bytes.subspan(0), *this);
}

void BulkDump::toBuffer(Buffer& bytes) const {
    int total = 0;
    for (const Sysex& message : *this)
        total += message.size();
    bytes.clear();
    bytes.reserve(total);
    for (const Sysex& message : *this)
        bytes.insert(bytes.end(), message.begin(), message.end());
}

bool BulkDump::fromFile(const std::string& path) {
    Buffer bytes;
    const bool read = bytes.fromFile(path, FileLimit::Dump);
    if (Split(bytes.subspan(0), *this) || !read) {
        clear();
        return false;
    }
    return true;
}

bool BulkDump::toFile(const std::string& path, std::string* reason) const {
    Buffer bytes;
    toBuffer(bytes);
    return bytes.toFile(path, reason);
}

void BulkDump::fromString(std::string_view text) {
    // The text may come from toString, one message per line: a line break separates bytes as a
    // space does, and must not turn into a byte of its own.
    std::string spaced(text);
    vx<char>::simplify(spaced);
    Buffer bytes;
    bytes.fromString(spaced);
    fromBuffer(bytes);
}

std::string BulkDump::toString(int limit) const {
    Buffer bytes;
    toBuffer(bytes);
    std::string text = bytes.toString(limit);
    vx<char>::replace(text, "F7 ", "F7\n");
    return text;
}

bool BulkDump::fromArchive(Archive& archive) {
    int count = 0;
    archive >> count;
    if (count == 0)
        return true;
    // A negative count or one beyond the bytes left is a damaged record: nothing is allocated
    // for it and the archive refuses it (failed, at its end).
    if (!archive.checkCount(count)) {
        clear();
        return false;
    }
    Buffer bytes;
    archive.readData(bytes, count);
    fromBuffer(bytes);
    return true;
}

void BulkDump::toArchive(Archive& archive) const {
    Buffer bytes;
    toBuffer(bytes);
    archive << bytes.size();
    archive.writeData(bytes);
}

BulkDump& BulkDump::copyBulkDump(const BulkDump& source) {
    if (&source != this) {
        Buffer bytes;
        source.toBuffer(bytes);
        fromBuffer(bytes);
    }
    return *this;
}

void BulkDump::copyDumpPart(const BulkDump& source, int first, int last) {
    if (&source == this)
        return;
    clear();
    const int from = std::max(first, 0);
    const int to = std::min(last, static_cast<int>(source.size()) - 1);
    for (int i = from; i <= to; ++i)
        push_back(source[static_cast<size_t>(i)]);
}

void BulkDump::toDataBuffer(Buffer& bytes) const {
    bytes.clear();
    for (const Sysex& message : *this) {
        const auto area = message.dataArea();
        bytes.insert(bytes.end(), area.begin(), area.end());
    }
}

void BulkDump::fromDataBuffer(const Buffer& bytes) {
    int pos = 0;
    for (Sysex& message : *this) {
        const int count = std::max(message.dataSize(), 0);
        message.copyDataFromBuffer(0, bytes.subspan(pos, count));
        pos += count;
    }
}

int BulkDump::getParameterData(const MidiParam& param) const {
    if (!param.hasAddress())
        return -1;
    for (const Sysex& message : *this)
        if (const int value = message.getParameterData(param); value != -1)
            return value;
    return -1;
}

void BulkDump::setParameterData(const MidiParam& param, int value) {
    for (Sysex& message : *this)
        message.setParameterData(param, value);
}

Patch BulkDump::getParameterPatch(const MidiParam& param) const {
    if (!param.hasAddress())
        return Patch();
    for (const Sysex& message : *this)
        if (const Patch patch = message.getParameterPatch(param); patch.isValid())
            return patch;
    return Patch();
}

void BulkDump::setParameterPatch(const MidiParam& param, Patch patch) {
    if (!param.hasAddress())
        return;
    for (Sysex& message : *this)
        message.setParameterPatch(param, patch);
}

std::string BulkDump::getParameterString(const MidiParam& param) const {
    if (!param.hasAddress())
        return {};
    for (const Sysex& message : *this)
        if (std::string text = message.getParameterString(param); !text.empty())
            return text;
    return {};
}

void BulkDump::setParameterString(const MidiParam& param, std::string_view text) {
    if (!param.hasAddress())
        return;
    for (Sysex& message : *this)
        message.setParameterString(param, text);
}

bool BulkDump::receiveFrom(uint32_t address) {
    return receive(address, false);
}

bool BulkDump::appendFrom(uint32_t address) {
    return receive(address, true);
}

bool BulkDump::receive(uint32_t address, bool append) {
    m_lastError.clear();
    MidiDevice* dev = device();
    if (!dev || address == 0xFFFFFFFF) {
        m_lastError = "No address to receive from";
        return false;
    }
    // The reply is gathered apart, so that a failed receive can leave this dump as it was or
    // clear it, but never hold part of a dump that could pass as a whole one later.
    BulkDump reply(dev);
    const bool complete = dev->syncBulkRequest(reply, address, false);
    if (!complete)
        m_lastError = reply.empty() ? "Receive timeout!" : "Incomplete dump received";
    else if (const auto bad = std::find_if_not(reply.begin(), reply.end(), HasValidChecksum);
             bad != reply.end())
        m_lastError = qv::sprintf("Checksum error in block %06X", bad->address());
    else if (!isWholeDump(reply))
        m_lastError = "Damaged dump received: a block missing, repeated or of the wrong size";
    if (!append && !reply.empty())
        clear();
    if (!m_lastError.empty())
        return false;
    insert(end(), reply.begin(), reply.end());
    return true;
}

bool BulkDump::transmitTo(uint32_t address) {
    return device() && device()->bulkTransmit(*this, address);
}

bool BulkDump::transmit() {
    return device() && device()->bulkTransmit(*this);
}
