/*
 * Creates the KV library objects by kind and names the programs of the memory-page banks from the
 * user bank's sounds. Each successful factory call answers a newly allocated object, any other
 * null. The page lookup needs a group of USER_BANK in the All_Library tree and falls back to the
 * base's names without one.
 */
#include "library/kv/KvLibraries.h"

#include "device_kv/Vorel.h"
#include "midi/banks/DeviceBank.h"

namespace {

constexpr uint16_t kFirstPage = 0x3F00, kLastPage = 0x3F13;
constexpr int kSoundsPerPage = 8;

} // namespace

All_Library::All_Library(MidiDevice* device) : LibraryFolder(device, "Live Set Library") {
    addBankSet("SOUNDS_ALL");
}

qv::vector<std::string> All_Library::getBankNames(const DeviceBank& bank) const {
    const BankPatchGroup* group = getBankPatchGroup(Vorel::USER_BANK);
    if (bank.m_bank < kFirstPage || bank.m_bank > kLastPage || !group)
        return LibraryFolder::getBankNames(bank);
    // Bank 0x3F02 gives 2 * 8 = 16, so rows 16 to 23; the last page, 0x3F13, ends at row 159.
    const int first = (bank.m_bank - kFirstPage) * kSoundsPerPage;
    qv::vector<std::string> names;
    for (int i = first; i < first + kSoundsPerPage; ++i) {
        const PatchDump* patch = group->patchDumpAt(i);
        names.push_back(patch ? patch->fullName() : "(empty)");
    }
    return names;
}

Sound_Library::Sound_Library(MidiDevice* device) : SoundTypeGroup(device, "Sound Library") {}

Library* Vorel_Libraries::createLibrary(MidiDevice& device, int kind) {
    switch (kind) {
    case LiveSetLibrary:
        return new All_Library(&device);
    case SoundLibrary:
        return new Sound_Library(&device);
    default:
        return nullptr;
    }
}

BankPatchGroup* Vorel_Libraries::createBankPatchGroup(MidiDevice& device, uint16_t bank) {
    if (bank == Vorel::USER_BANK)
        return new SoundPatchGroup(&device);
    return nullptr;
}
