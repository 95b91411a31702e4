#pragma once

#include "midi/device/MidiDevice.h"

#include <set>
#include <string>
#include <string_view>

namespace kvtest {

// A device whose definitions are the texts a test adds, with names it may ignore and banks it
// may call preset banks.
class BankTestDevice : public MidiDevice {
public:
    explicit BankTestDevice(std::string_view ini = {}, std::string model = "Test")
        : MidiDevice("Maker", std::move(model), 0) {
        addIni(ini);
    }
    bool isNameIgnored(const std::string& name) const override { return ignored.count(name) > 0; }
    bool isPresetBank(uint16_t bank) const override { return presets.count(bank) > 0; }

    std::set<std::string> ignored;
    std::set<uint16_t> presets;
};

} // namespace kvtest
