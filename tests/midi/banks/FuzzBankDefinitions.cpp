#include "core/ini/IniFile.h"
#include "midi/banks/BankSet.h"
#include "midi/banks/DeviceBank.h"
#include "midi/banks/DeviceTable.h"
#include "midi/device/MidiDevice.h"

#include <cstdlib>

// Device definitions from outside (an instrument definition, a damaged resource): reading bank
// sets and tables must never crash, and no bank may grow past what a patch can name.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    MidiDevice device("Maker", "Fuzz", 0);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    device.addIni(text);
    for (const auto& [name, section] : device.ini().m_sections) {
        BankSet set(&device, name);
        for (const DeviceBank* bank : set.banks())
            if (bank->count() > DeviceBank::kMaxPrograms)
                std::abort();
        (void)set.nextPatch(set.lastPatch());
        (void)set.prevPatch(set.firstPatch());
        (void)set.patchOfNextBank(set.firstPatch());
        (void)set.totalPatchesCount();
        const DeviceTable* table = device.createTable(name);
        if (!table->empty())
            (void)device.printData(table->front().value, name);
    }
    for (const auto& [name, section] : device.ini().m_sections)
        device.deleteBankSet(name);
    return 0;
}
