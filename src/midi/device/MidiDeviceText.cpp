/*
 * Builds the texts that show patches, banks and programs, and hands the making of libraries and
 * patch groups to an exchangeable factory. printPatch joins a bank text and a program text, so
 * overriding either part changes the whole. PrintProgram stands apart: it formats a zero-based
 * number purely by the numbering style passed in.
 */
#include "core/text/Format.h"
#include "core/text/StringUtils.h"
#include "midi/banks/DeviceBank.h"
#include "midi/device/LibraryFactory.h"
#include "midi/device/MidiDevice.h"
#include "midi/dumps/PatchDump.h"

// The base patch and bank texts. Devices with their own numbering override them.

std::string MidiDevice::printPatch(Patch patch) const {
    if (!patch.isValid())
        return {};
    return qv::sprintf("%s:%s", printBank(patch.bank()), printProgram(patch));
}

std::string MidiDevice::printBank(uint16_t bank) const {
    const DeviceBank* registered = getBank(bank);
    if (!registered)
        return Bank(bank).toString();
    // A bank named after the model family ("KV User") shows without it ("User").
    const std::string key = modelName();
    std::string name = registered->m_name;
    if (name.find(key) == std::string::npos)
        return name;
    // With the model name "KV", "KV User" becomes " User" here, and the trim then removes the
    // leading space.
    vx<char>::replace(name, key, "");
    return vx<char>::trim(name);
}

std::string MidiDevice::printProgram(Patch patch) const {
    return qv::sprintf("%03d", patch.program() + 1);
}

// The bank part still goes through printBank, so a registered bank shows its name here too.
std::string MidiDevice::printPatchNumber(Patch patch) const {
    return qv::sprintf("%s:%s", printBank(patch.bank()), printProgramNumber(patch));
}

std::string MidiDevice::printBankNumber(uint16_t bank) const {
    return Bank(bank).toString();
}

std::string MidiDevice::printProgramNumber(Patch patch) const {
    return qv::sprintf("%03d", patch.program() + 1);
}

std::unique_ptr<PatchDump> MidiDevice::createPatchDump(int /*kind*/) {
    return nullptr;
}

// Gives null until a factory is set, so callers must check the result; createBankPatchGroup
// follows the same rule.
Library* MidiDevice::createLibrary(int kind) {
    return m_libraryFactory ? m_libraryFactory->createLibrary(*this, kind) : nullptr;
}

BankPatchGroup* MidiDevice::createBankPatchGroup(uint16_t bank) {
    return m_libraryFactory ? m_libraryFactory->createBankPatchGroup(*this, bank) : nullptr;
}

void MidiDevice::setLibraryFactory(std::shared_ptr<LibraryFactory> factory) {
    m_libraryFactory = std::move(factory);
}

std::string MidiDevice::PrintProgram(int n, ProgramNumberType type) {
    const auto letter = [](int k) { return static_cast<char>('A' + k); };
    switch (type) {
    case ProgramNumberType::ZeroBased:
        return qv::sprintf("%03d", n);
    case ProgramNumberType::OneBased:
        return qv::sprintf("%03d", n + 1);
    case ProgramNumberType::TwoDigits:
        return qv::sprintf("%02d", n + 1);
    case ProgramNumberType::Letter16:
        // Letters count groups of 16: n = 17 gives 17 / 16 = 1 (B) and 17 % 16 + 1 = 2, so "B02".
        return qv::sprintf("%c%02d", letter(n / 16), n % 16 + 1);
    case ProgramNumberType::OneBasedLetter16:
        return qv::sprintf("%03d (%c%02d)", n + 1, letter(n / 16), n % 16 + 1);
    case ProgramNumberType::Letter8x8:
        // Bank letter, then row and column from 1 to 8: n = 75 gives B, 9 % 8 + 1 = 2 and 3 + 1 =
        // 4, so "B24".
        return qv::sprintf("%c%d%d", letter(n / 64), (n / 8) % 8 + 1, n % 8 + 1);
    case ProgramNumberType::OneBasedLetter8x8:
        return qv::sprintf("%03d (%c%d%d)", n + 1, letter(n / 64), (n / 8) % 8 + 1, n % 8 + 1);
    }
    return qv::sprintf("%d", n);
}
