#include "midi/banks/BankSet.h"
#include "midi/banks/DeviceBank.h"
#include "midi/device/MidiDevice.h"
#include "midi/services/Prompts.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Reads any text as an instrument definition file into a device without a model, choosing the
// first instrument offered, and builds the bank set it describes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool installed = [] {
        PromptHandlers handlers;
        handlers.item = [](const std::string&, const std::string&,
                           const std::vector<std::string>& items,
                           int) { return items.empty() ? std::string() : items.front(); };
        SetPromptHandlers(std::move(handlers));
        return true;
    }();
    (void)installed;
    MidiDevice device("", "", 0);
    std::string instrument;
    device.loadInsString(std::string_view(reinterpret_cast<const char*>(data), size), instrument);
    const BankSet set(&device, "VOICES");
    for (const DeviceBank* bank : set.m_bankList)
        (void)device.printBank(bank->m_bank);
    return 0;
}
