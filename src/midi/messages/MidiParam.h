#pragma once

#include <cstdint>
#include <string>

class Iter;

// One parameter of the device: where its value lies in the device's messages and how it is
// packed. A parameter whose effective address (address + offset, in 32 bits) is 0xFFFFFFFF has
// no address: no request or change is built for it and no message holds it.
struct MidiParam {
    static constexpr uint32_t kNoAddress = 0xFFFFFFFF;

    MidiParam() = default;
    MidiParam(uint32_t address_, uint8_t size_, bool nibbles_ = false)
        : address(address_), size(size_), nibbles(nibbles_) {}
    // Resolves the template with the iterator; an empty template leaves the address at none.
    MidiParam(std::string addressTemplate, const Iter& iter, uint8_t size_, bool nibbles_ = false);

    uint32_t effectiveAddress() const { return address + offset; }
    bool hasAddress() const { return effectiveAddress() != kNoAddress; }

    // Re-resolves addressText with the iterator and stores the result (-1 when it fails).
    uint32_t parseItAddress(const Iter& iter);

    // Takes the address of element index of the device's indexed block at base, when both are
    // given and the parameter has no address yet; otherwise nothing changes.
    template <class Device>
    void parseIndexedAddress(const Device& device, uint32_t base, int index) {
        if (index != -1 && base != kNoAddress && !hasAddress())
            address = device.getIndexedAddress(base, index);
    }

    uint32_t address = kNoAddress;
    uint8_t size = 1;        // message bytes of the value; the characters of a text
    uint8_t offset = 0;      // added to address
    bool nibbles = false;    // four bits per byte instead of seven
    int8_t controller = -1;  // carried along for the controls; not read by the MIDI layer
    int8_t channel = -1;     // carried along for the controls; not read by the MIDI layer
    bool reversed = false;   // a patch value is stored program, LSB, MSB
    std::string addressText; // the template the address was resolved from
};

// The same parameter with its address moved on by steps (a parameter without an address keeps
// none).
MidiParam operator+(const MidiParam& param, int steps);
