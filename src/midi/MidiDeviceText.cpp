/*
 * Builds the texts for a patch address by joining a bank text and a program text with a colon, and
 * supplies the base bank file path and dump factory.
 */
#include "core/Format.h"
#include "midi/MidiDevice.h"
#include "midi/PatchDump.h"

// The base patch and bank texts. Devices with their own numbering override them.

std::string MidiDevice::printPatch(Patch patch) const {
    if (!patch.isValid())
        return {};
    return qv::sprintf("%s:%s", printBank(patch.bank()), printProgram(patch));
}

std::string MidiDevice::printBank(uint16_t bank) const {
    return Bank(bank).toString();
}

std::string MidiDevice::printProgram(Patch patch) const {
    // Programs count from 0 in the address and from 1 in the text: program 0 prints as 001.
    return qv::sprintf("%03d", patch.program() + 1);
}

std::string MidiDevice::printPatchNumber(Patch patch) const {
    return qv::sprintf("%s:%s", printBank(patch.bank()), printProgramNumber(patch));
}

std::string MidiDevice::printBankNumber(uint16_t bank) const {
    return Bank(bank).toString();
}

std::string MidiDevice::printProgramNumber(Patch patch) const {
    return qv::sprintf("%03d", patch.program() + 1);
}

std::string MidiDevice::getUserBankFile(uint16_t bank) const {
    // The file is named by four hex digits: bank 0x1A gives 001A.ini.
    return qv::sprintf("%s/%04X.ini", m_deviceFolder, bank);
}

// The base makes no dump of any kind, so callers must test for null.
std::unique_ptr<PatchDump> MidiDevice::createPatchDump(int /*kind*/) {
    return nullptr;
}
