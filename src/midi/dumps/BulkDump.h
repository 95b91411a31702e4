#pragma once

#include "core/text/StringUtils.h"
#include "core/values/Buffer.h"
#include "midi/messages/MidiClient.h"
#include "midi/messages/MidiParam.h"
#include "midi/messages/Sysex.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

class Archive;

// The system-exclusive messages of one dump, in order, bound to the device they belong to. It
// reads and writes its bytes in three stored forms (sound file, sysex text, bulk dump record),
// reads and writes parameters across its messages, receives itself from the instrument through
// the device's request matcher and transmits itself to an address.
//
// Every reader splits bytes the same way (`fromBuffer`) and never fails on foreign bytes: they
// simply give no messages. Transfers report false; a receive that failed leaves no partial dump
// behind and says why in `lastError`.
class BulkDump : public qv::vector<Sysex>, public MidiDeviceClient {
public:
    explicit BulkDump(MidiDevice* device = nullptr) : MidiDeviceClient(device) {}
    ~BulkDump() override = default;
    BulkDump(const BulkDump&) = default;
    BulkDump& operator=(const BulkDump&) = default;

    // The text of the information view: the messages (long runs of consecutive blocks cut short)
    // and the total and data sizes.
    virtual std::string dumpInfo() const;
    // Replaces the messages with the valid bulk messages found in the bytes: every F0 (re)starts
    // a message, the next F7 ends it; bytes outside messages and an unterminated tail are skipped.
    virtual void fromBuffer(const Buffer& bytes);
    // All messages' bytes, concatenated in order.
    virtual void toBuffer(Buffer& bytes) const;

    // Sound file: the messages as they are, nothing between them. fromFile gives no messages and
    // false for a missing file or one that ends inside a message (a cut-off file); toFile writes
    // atomically and gives false when the old file had to stay (reason, when given, then says
    // why in the system's words).
    bool fromFile(const std::string& path);
    bool toFile(const std::string& path, std::string* reason = nullptr) const;
    // Sysex text: hex bytes, one message per line (fromString takes any white space between
    // bytes); toString cuts at limit bytes (-1: all) and appends "..." when it did.
    void fromString(std::string_view text);
    std::string toString(int limit = -1) const;
    // Bulk dump record: a 32-bit count and the message bytes. A count of 0 leaves the messages
    // unchanged; a negative count or one beyond the archive's end (a damaged or cut-off record)
    // gives no messages, false, and a failed archive.
    bool fromArchive(Archive& archive);
    void toArchive(Archive& archive) const;

    // Takes the valid bulk messages of another dump; copying a dump onto itself does nothing.
    BulkDump& copyBulkDump(const BulkDump& source);
    // Copies of the source's messages first to last (both included, cut to what exists).
    void copyDumpPart(const BulkDump& source, int first, int last);
    // The data areas of all messages, concatenated; the reverse fills them in order (fewer
    // bytes at the end leave the rest) and updates the checksums.
    void toDataBuffer(Buffer& bytes) const;
    void fromDataBuffer(const Buffer& bytes);

    // Parameters across the messages: the first message that holds the parameter answers
    // (-1, 0xFFFFFF or the empty text when none does); a write goes to every message that holds it.
    int getParameterData(const MidiParam& param) const;
    void setParameterData(const MidiParam& param, int value);
    Patch getParameterPatch(const MidiParam& param) const;
    void setParameterPatch(const MidiParam& param, Patch patch);
    std::string getParameterString(const MidiParam& param) const;
    void setParameterString(const MidiParam& param, std::string_view text);

    // Whether the messages make one whole dump of this kind by the device's layout; a dump that
    // knows no layout takes any messages. A receive keeps a reply only when they do.
    virtual bool isWholeDump(std::span<const Sysex> /*messages*/) const { return true; }

    // Receives the dump at the address (replacing the messages, or after them for appendFrom);
    // true only when the whole dump arrived with right checksums and makes one whole dump by
    // the layout (isWholeDump). On failure the dump is as it was when nothing arrived, and
    // without the messages of this receive otherwise (a cut-off, damaged or partial sound never
    // stays behind); `lastError` says why. Blocks up to the bulk time-out.
    bool receiveFrom(uint32_t address);
    bool appendFrom(uint32_t address);
    // Re-addresses the dump to the address through the device and sends it; false for the
    // address 0xFFFFFFFF, a dump the device refuses, or at the first failed send.
    bool transmitTo(uint32_t address);
    // Sends every valid bulk message in order; false at the first failed send.
    bool transmit();

    // Why the last receive failed; empty after one that succeeded.
    const std::string& lastError() const { return m_lastError; }

private:
    bool receive(uint32_t address, bool append);

    std::string m_lastError;
};

// True when the message's checksum (if its format has one) is right.
bool HasValidChecksum(const Sysex& message);
