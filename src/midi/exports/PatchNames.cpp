/*
 * Supplies the shared fallbacks of the exports, so that a missing names function, program name,
 * manufacturer or application core each has one defined result.
 */
#include "midi/exports/PatchNames.h"

#include "core/app/CoreApp.h"
#include "midi/banks/DeviceBank.h"
#include "midi/device/MidiDevice.h"

qv::vector<std::string> BankNames(const PatchNamesFunction& names, const DeviceBank* bank) {
    // Calling an empty std::function would throw, hence the test.
    return names ? names(bank) : qv::vector<std::string>{};
}

std::string ExportProgramName(const MidiDevice& device, const DeviceBank& bank, int program,
                              const std::string& name, bool withBank) {
    // Only these two exact placeholders are replaced; an empty name is returned as it is.
    if (name != "(empty)" && name != DeviceBank::kNoName)
        return name;
    const std::string text = device.printProgram(bank.patchOf(program));
    // The bank text is asked for only when wanted, and goes before the colon.
    return withBank ? device.printBank(bank.m_bank) + ":" + text : text;
}

std::string ExportManufacturer(const MidiDevice& device) {
    return device.m_manufacturer.empty() ? std::string("Generic") : device.m_manufacturer;
}

std::string ExportAuthor() {
    const CoreApp* app = CoreApp::instance();
    return app ? app->fullName() : std::string();
}
