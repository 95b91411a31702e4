#pragma once

#include "core/text/StringUtils.h"

#include <functional>
#include <string>

class DeviceBank;
class MidiDevice;

// What every patch-name export asks of its caller: the names of one bank's programs, in
// program order from program 0.
using PatchNamesFunction = std::function<qv::vector<std::string>(const DeviceBank*)>;

// The names that names gives for the bank; none when names is empty.
qv::vector<std::string> BankNames(const PatchNamesFunction& names, const DeviceBank* bank);
// The name an export writes for a program: the name itself, or, for the placeholders
// "(empty)" and "---" of a program without a name, the device's printed program text
// (with the printed bank text and a colon before it when withBank is set).
std::string ExportProgramName(const MidiDevice& device, const DeviceBank& bank, int program,
                              const std::string& name, bool withBank = false);
// The manufacturer an export writes: the device's, or "Generic" when it has none.
std::string ExportManufacturer(const MidiDevice& device);
// The author an export writes: the program's full name; empty without an application core.
std::string ExportAuthor();
