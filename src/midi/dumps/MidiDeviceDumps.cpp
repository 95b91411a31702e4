/*
 * Sends dumps to the instrument, either as they are or moved to another address first. The altered
 * variants read the stored dump back, lay the changed messages over it and send the whole result.
 */
#include "core/values/Buffer.h"
#include "midi/device/MidiDevice.h"
#include "midi/dumps/BulkDump.h"

bool MidiDevice::bulkTransmit(BulkDump& dump, uint32_t address) {
    if (address == 0xFFFFFFFF || !setBulkAddress(dump, address))
        return false;
    return bulkTransmit(dump);
}

bool MidiDevice::bulkTransmit(const BulkDump& dump) {
    for (const Sysex& message : dump) {
        if (!message.isValidBulk())
            continue;
        // The port may stamp the device number into what it sends; the dump stays as it is.
        Sysex sent(message);
        if (!MidiOut.sendSysex(sent, SendMethod::Normal))
            return false;
    }
    return true;
}

bool MidiDevice::bulkTransmitAltered(std::span<const Sysex> altered, uint32_t address) {
    if (address == 0xFFFFFFFF)
        return false;
    BulkDump stored(this);
    // A failed or incomplete receive stops here, so nothing is written back from a partial dump.
    if (!stored.receiveFrom(address))
        return false;
    return bulkTransmitAltered(stored, altered, address);
}

bool MidiDevice::bulkTransmitAltered(BulkDump& dump, std::span<const Sysex> altered,
                                     uint32_t address) {
    // Matching by address has to happen before bulkTransmit re-addresses the dump. A change whose
    // address isn't in the dump is dropped.
    for (const Sysex& change : altered) {
        const uint32_t at = change.address();
        for (Sysex& message : dump) {
            if (message.address() == at) {
                message.copySysex(change);
                break;
            }
        }
    }
    return bulkTransmit(dump, address);
}

void MidiDevice::transmitFile(const std::string& path, uint32_t target) {
    BulkDump dump(this);
    // A file that can't be read whole leaves the dump empty, so no message goes out.
    dump.fromFile(path);
    bulkTransmit(dump, target);
}

void MidiDevice::transmitString(std::string_view text, uint32_t target) {
    BulkDump dump(this);
    dump.fromString(text);
    bulkTransmit(dump, target);
}
