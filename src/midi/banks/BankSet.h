#pragma once

#include "midi/banks/DeviceBank.h"
#include "midi/messages/MidiMessage.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

class Library;
class MidiDevice;

// An ordered selection of the device's banks, each listed under a text (its group in the bank
// dialog). The banks belong to the device: a set must not outlive them. Banks and patches the
// set does not hold give Patch::kNone, bank << 8 | 0x7F or the empty text.
class BankSet {
public:
    BankSet() = default;
    // Reads the bank-set section of the device's definitions; no section gives an empty set.
    BankSet(MidiDevice* device, std::string_view section);
    BankSet(BankSet&&) = default;
    BankSet& operator=(BankSet&&) = default;

    // Clears the set, then registers and lists every bank that the section names.
    void load(MidiDevice* device, std::string_view section);
    // Clears the set, then lists one bank for each bank group of the library tree, depth first,
    // each with as many programs as the group has slots (a bank the device already has is taken
    // unchanged) and listed under the name of the folder that holds it. Defined with the library
    // classes: only code that links the library calls these.
    void load(Library* library);
    // Adds the bank groups of the subtree, listed under the text; nothing for no library.
    void loadLibrary(Library* library, const std::string& text);
    void clear();
    // Registers the bank with the device (an existing one is taken unchanged) and appends it.
    void addBank(MidiDevice* device, uint16_t bank, const std::string& name,
                 const std::string& text, int total);
    // Removes every bank that the section names from the device.
    static void DeleteSet(MidiDevice* device, std::string_view section);

    const qv::vector<DeviceBank*>& banks() const { return m_bankList; }
    bool empty() const { return m_bankList.empty(); }
    // The text the bank is listed under; empty when none.
    std::string text(const DeviceBank* bank) const;
    // The first bank of the set with that number, or null.
    DeviceBank* find(uint16_t bank) const;

    Patch firstPatch() const;
    Patch lastPatch() const;
    Patch firstPatchOfBank(uint16_t bank) const { return Patch(uint32_t{bank} << 8); }
    Patch lastPatchOfBank(uint16_t bank) const;
    // The next (previous) program in set order, wrapping round; firstPatch for a foreign bank.
    Patch nextPatch(Patch patch) const;
    Patch prevPatch(Patch patch) const;
    // The bank after (before) it in set order, wrapping round; the bank itself when the set
    // holds fewer than two banks or not this one.
    uint16_t nextBank(uint16_t bank) const;
    uint16_t prevBank(uint16_t bank) const;
    uint16_t nextBank(uint16_t bank, bool forward) const;
    // The same program in the next (previous) bank, at most that bank's last program.
    Patch patchOfNextBank(Patch patch) const;
    Patch patchOfPrevBank(Patch patch) const;
    Patch patchOfNextBank(Patch patch, bool forward) const;
    // The program's name; empty for a bank not in the set, a program beyond it, or "---".
    std::string patchName(Patch patch) const;
    // The first bank in set order that holds the name decides; Patch::kNone when none does.
    Patch findPatch(std::string_view name) const;
    int totalPatchesCount() const;
    // Asks the user to tick banks (a check tree grouped by the banks' texts); the ticked banks
    // in the order returned, without texts. A cancelled dialog gives an empty set.
    BankSet selectBanks(const std::string& icon, const std::string& title,
                        const std::string& message, const std::string& key) const;
    void sync();

    qv::vector<DeviceBank*> m_bankList;
    std::unordered_map<const DeviceBank*, std::string> m_texts;

private:
    int indexOf(uint16_t bank) const;
    Patch lastPatchOf(const DeviceBank* bank, uint16_t number) const;
};
