#pragma once

#include <cstdint>

class BankPatchGroup;
class Library;
class MidiDevice;

// The library kinds of a device: the tree of each kind of library document and the group of
// each bank. The library classes live above the device framework, so a device does not make
// them itself; the program installs the factory of its device's kinds (MidiDevice::
// setLibraryFactory). The caller owns what it makes.
class LibraryFactory {
public:
    virtual ~LibraryFactory() = default;
    // A new tree for the document kind, or null for a kind the device does not make.
    virtual Library* createLibrary(MidiDevice& device, int kind) = 0;
    // A new group for the bank, or null for the plain group of the library.
    virtual BankPatchGroup* createBankPatchGroup(MidiDevice& device, uint16_t bank) = 0;
};
