/*
 * Turns address templates into numbers through an iterator and moves a parameter along the address
 * space without touching its offset, size or packing.
 */
#include "midi/messages/MidiParam.h"

#include "midi/messages/Iter.h"

MidiParam::MidiParam(std::string addressTemplate, const Iter& iter, uint8_t size_, bool nibbles_)
    : size(size_), nibbles(nibbles_), addressText(std::move(addressTemplate)) {
    if (!addressText.empty())
        address = iter.parseAddress(addressText);
}

uint32_t MidiParam::parseItAddress(const Iter& iter) {
    address = iter.parseAddress(addressText);
    return address;
}

MidiParam operator+(const MidiParam& param, int steps) {
    // The copy keeps addressText, so a later parseItAddress on it discards the steps.
    MidiParam moved = param;
    if (param.hasAddress())
        moved.address = param.address + static_cast<uint32_t>(steps);
    return moved;
}
