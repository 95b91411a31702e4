#pragma once

#include "device_kv/Vorel.h"
#include "midi/dumps/PatchDump.h"

#include <cstdint>
#include <string>

// The base of the KV dumps.
class Vorel_Dump : public PatchDump {
public:
    using PatchDump::PatchDump;

    // The address as "%6X": upper-case hexadecimal, right-aligned in six places.
    static std::string printAddress(uint32_t address);
};

// One KV sound: the header, the 12 data blocks and the footer of a bulk dump, with the
// comment. Its name is the 15-character text at 0x460000; it has no category and refers to no
// other patch. The transfers wait for the piano as it needs (the device's m_selectWait after a
// sound selection and before a store) and report failure when the piano does not answer in time,
// sends a dump cut short or damaged or one that is not a whole sound by splitPatches' rule, or a
// send fails; a failed receive leaves no partial sound.
class Sound_Dump : public Vorel_Dump {
public:
    using Vorel_Dump::Vorel_Dump;

    std::string dumpInfo() const override;
    // Loads the initial sound shipped with the programs; a missing resource leaves the dump
    // empty. The model is not used: both pianos share one sound layout.
    void initAs(const std::string& model) override;
    int type() const override { return 0; }
    int iconIndex() const override { return 3; }
    MidiParam paramName() const override;
    // A sound runs from its header to its footer. Its blocks come in the dump order (the piano
    // and the programs write no other), so a block at or before the last block's place starts
    // the next sound: a file without headers, or one whose capture began late. A sound is whole
    // when it holds each of the 12 blocks with its full size; header and footer may be missing,
    // as the piano's re-addressing adds them. A run of messages without any sound block gives no
    // piece.
    std::vector<PatchPiece> splitPatches(std::span<const Sysex> messages) const override;
    // Selects the sound on the piano, waits and receives the edit buffer; false when the
    // selection cannot be sent or the receive fails.
    bool fromPatch(Patch patch, bool flag) override;
    // Waits, then stores the dump into the patch's memory slot.
    bool toPatch(Patch patch) override;
    bool fromEditBuffer(bool flag) override;
    bool toEditBuffer() override;

private:
    // The device's pause after a sound selection (Vorel::BulkDelay for another device).
    int selectWait() const;
};
