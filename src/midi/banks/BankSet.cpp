/*
 * Finds neighbouring patches and banks by their position in m_bankList, so the order of that list,
 * not the bank numbers, decides what comes next. Patch steps stay inside a bank while they can,
 * then cross over through nextBank or prevBank. The same list serves the name searches, the patch
 * total and the prompt from which selectBanks builds a smaller set.
 */
#include "midi/banks/BankSet.h"
#include "midi/banks/DeviceBank.h"
#include "midi/device/MidiDevice.h"
#include "midi/services/Prompts.h"

#include <algorithm>

// Navigation of a bank set: patches and banks in set order, wrapping round at both ends.

namespace {

Patch MakePatch(uint16_t bank, int program) {
    // The bank sits above the low byte: bank 0x0102 with program 5 gives 0x010205. The mask keeps
    // a program from spilling into the bank bits.
    return Patch(uint32_t{bank} << 8 | (static_cast<uint32_t>(program) & 0xFF));
}

} // namespace

Patch BankSet::firstPatch() const {
    return m_bankList.empty() ? Patch(Patch::kNone) : m_bankList.front()->patchOf(0);
}

Patch BankSet::lastPatch() const {
    return m_bankList.empty() ? Patch(Patch::kNone) : lastPatchOfBank(m_bankList.back()->m_bank);
}

Patch BankSet::lastPatchOf(const DeviceBank* bank, uint16_t number) const {
    // A bank that is not in the set is taken to have 128 programs, so its last one is 127.
    return MakePatch(number, bank ? (bank->count() - 1) & 0xFF : 0x7F);
}

Patch BankSet::lastPatchOfBank(uint16_t bank) const {
    return lastPatchOf(find(bank), bank);
}

Patch BankSet::nextPatch(Patch patch) const {
    const uint16_t number = patch.bank();
    const DeviceBank* bank = find(number);
    // A patch whose bank is not in the set has no neighbours, so stepping either way restarts at
    // the first patch.
    if (!bank)
        return firstPatch();
    // A program at or past the bank's end goes on to the next bank, never further out.
    if (patch.program() + 1 < bank->count())
        return MakePatch(number, patch.program() + 1);
    // In a set of one bank, nextBank returns the same bank, so the step wraps to its own start.
    return firstPatchOfBank(nextBank(number));
}

Patch BankSet::prevPatch(Patch patch) const {
    const uint16_t number = patch.bank();
    const DeviceBank* bank = find(number);
    if (!bank)
        return firstPatch();
    if (patch.program() > 0)
        return MakePatch(number, std::min(patch.program() - 1, bank->count() - 1));
    return lastPatchOfBank(prevBank(number));
}

uint16_t BankSet::nextBank(uint16_t bank) const {
    const int index = indexOf(bank);
    const int n = static_cast<int>(m_bankList.size());
    // An unknown bank, or one with no other to go to, stays as it is; this also keeps the modulo
    // below from dividing by zero.
    if (n < 2 || index < 0)
        return bank;
    return m_bankList[static_cast<size_t>((index + 1) % n)]->m_bank;
}

uint16_t BankSet::prevBank(uint16_t bank) const {
    const int index = indexOf(bank);
    const int n = static_cast<int>(m_bankList.size());
    if (n < 2 || index < 0)
        return bank;
    // Adding n first keeps the left side from going negative: index 0 of 3 banks gives 2, the last
    // one.
    return m_bankList[static_cast<size_t>((index + n - 1) % n)]->m_bank;
}

uint16_t BankSet::nextBank(uint16_t bank, bool forward) const {
    return forward ? nextBank(bank) : prevBank(bank);
}

Patch BankSet::patchOfNextBank(Patch patch) const {
    return patchOfNextBank(patch, true);
}

Patch BankSet::patchOfPrevBank(Patch patch) const {
    return patchOfNextBank(patch, false);
}

Patch BankSet::patchOfNextBank(Patch patch, bool forward) const {
    const uint16_t number = nextBank(patch.bank(), forward);
    const int last = lastPatchOfBank(number).program();
    // The program number is kept where the new bank has it: 100 stays 100 in a bank of 128, but
    // becomes 63 in one of 64.
    return MakePatch(number, std::min(int{patch.program()}, last));
}

std::string BankSet::patchName(Patch patch) const {
    const DeviceBank* bank = find(patch.bank());
    if (!bank)
        return {};
    std::string name = bank->programName(patch.program());
    // The placeholder for a nameless program becomes an empty text, the same answer as for an
    // unknown bank.
    return name == DeviceBank::kNoName ? std::string() : name;
}

Patch BankSet::findPatch(std::string_view name) const {
    // Banks are searched in set order, so the first bank with a match wins.
    for (const DeviceBank* bank : m_bankList)
        if (const Patch found = bank->findPatch(name); found != Patch::kNone)
            return found;
    return Patch(Patch::kNone);
}

int BankSet::totalPatchesCount() const {
    int total = 0;
    for (const DeviceBank* bank : m_bankList)
        total += bank->count();
    return total;
}

BankSet BankSet::selectBanks(const std::string& icon, const std::string& title,
                             const std::string& message, const std::string& key) const {
    std::vector<std::pair<std::string, std::string>> items;
    items.reserve(m_bankList.size());
    // One item is added per bank, in list order, so that a position returned by the prompt is also
    // an index into m_bankList.
    for (const DeviceBank* bank : m_bankList) {
        const MidiDevice* device = bank->device();
        items.emplace_back(text(bank), device ? device->printBank(bank->m_bank)
                                              : Bank(bank->m_bank).toString());
    }
    // The chosen set holds the same DeviceBank pointers as this one, not copies of the banks.
    BankSet chosen;
    for (int position : PromptPathItems(icon, items, title, message, true, key))
        if (position >= 0 && static_cast<size_t>(position) < m_bankList.size())
            chosen.m_bankList.push_back(m_bankList[static_cast<size_t>(position)]);
    return chosen;
}

void BankSet::sync() {
    for (DeviceBank* bank : m_bankList)
        bank->sync();
}
