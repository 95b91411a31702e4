#pragma once

#include "library/kv/SoundGroups.h"
#include "library/tree/LibraryFolder.h"
#include "midi/device/LibraryFactory.h"

// The KV piano's library kinds.

// The live-set library: a folder of the bank groups of the bank set "SOUNDS_ALL" (the user
// bank 0x7F7F becomes a SoundPatchGroup when the device makes its groups through
// Vorel_Libraries).
class All_Library : public LibraryFolder {
public:
    explicit All_Library(MidiDevice* device);

    bool hasDepends() const override { return false; }
    // Banks 0x3F00 to 0x3F13 are the memory pages: the full names of the eight user sounds of
    // the page ("(empty)" for an empty one and for a slot the user group does not have). Other
    // banks as the base.
    qv::vector<std::string> getBankNames(const DeviceBank& bank) const override;
};

// The sound library: one group of sounds by type, "Sound Library".
class Sound_Library : public SoundTypeGroup {
public:
    explicit Sound_Library(MidiDevice* device);

    bool hasDepends() const override { return false; }
};

// The factory of the KV library kinds, installed on the KV device by the program
// (MidiDevice::setLibraryFactory).
class Vorel_Libraries : public LibraryFactory {
public:
    enum LibraryTypes { LiveSetLibrary = 0, SoundLibrary = 1 };

    // Kind 0 an All_Library, kind 1 a Sound_Library, other kinds null.
    Library* createLibrary(MidiDevice& device, int kind) override;
    // The user bank a SoundPatchGroup; null (the plain group) for other banks.
    BankPatchGroup* createBankPatchGroup(MidiDevice& device, uint16_t bank) override;
};
