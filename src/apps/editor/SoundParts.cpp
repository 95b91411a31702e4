/*
 * Moves one part of a sound between a dump and a set of copy buffers. CopyPart() and PastePart()
 * pair buffers[i] with part.addresses[i] and check the buffer count and the presence of every
 * message before they write, so a refusal changes nothing.
 */
#include "apps/editor/SoundParts.h"

namespace {

bool HoldsAddress(const Sysex& message, uint32_t address) {
    return message.addressPos() > 0 && message.addressSize() > 0 && message.address() == address;
}

bool HoldsEveryMessage(const BulkDump& dump, const SoundPart& part) {
    for (uint32_t address : part.addresses)
        if (FindPartMessage(dump, address) == nullptr)
            return false;
    return true;
}

} // namespace

SoundPart CommonPart() {
    return {{0x460000}, 14, 2014};
}

SoundPart ZonesPart() {
    return {{0x4A0000, 0x4A0100, 0x4A0200, 0x4A0300}, 15, 2015};
}

// Section 2 gives the addresses 0x500200 and 0x501200 and the commands 19 and 2019.
SoundPart SectionPart(int section) {
    const uint32_t shift = uint32_t(section) * 0x100;
    return {{0x500000 + shift, 0x501000 + shift}, 17 + section, 2017 + section};
}

const Sysex* FindPartMessage(const BulkDump& dump, uint32_t address) {
    for (const Sysex& message : dump)
        if (HoldsAddress(message, address))
            return &message;
    return nullptr;
}

Sysex* FindPartMessage(BulkDump& dump, uint32_t address) {
    // Casting const away is allowed because the caller's dump is itself not const.
    return const_cast<Sysex*>(FindPartMessage(std::as_const(dump), address));
}

bool CopyPart(const BulkDump& dump, const SoundPart& part, std::span<Buffer> buffers) {
    if (buffers.size() != part.addresses.size() || !HoldsEveryMessage(dump, part))
        return false;
    for (size_t i = 0; i < part.addresses.size(); ++i) {
        buffers[i].clear();
        // The lookup cannot give null here, since HoldsEveryMessage() has already found each
        // address.
        FindPartMessage(dump, part.addresses[i])->toDataBuffer(buffers[i]);
    }
    return true;
}

bool PastePart(BulkDump& dump, const SoundPart& part, std::span<const Buffer> buffers) {
    if (buffers.size() != part.addresses.size() || !HoldsEveryMessage(dump, part))
        return false;
    for (size_t i = 0; i < part.addresses.size(); ++i)
        if (!buffers[i].empty())
            FindPartMessage(dump, part.addresses[i])->fromDataBuffer(buffers[i]);
    return true;
}
