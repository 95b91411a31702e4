#pragma once

#include "core/text/StringUtils.h"
#include "midi/messages/MidiClient.h"
#include "midi/messages/MidiMessage.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

class IniFile;

// A 14-bit bank number MSB * 128 + LSB, as definitions and instrument files write it, as a bank
// number MSB * 256 + LSB; bits above the 14 are dropped.
uint16_t BankOfEntry(int value);

// One bank of the device: its number (MSB * 256 + LSB), its name (also the name of its
// definitions section) and one name per program, "---" for no name. The names come from the
// definitions and then from the user bank file. Missing sections, keys or files leave names at
// "---"; a user bank file that cannot be written is not written, and the old one stays whole.
class DeviceBank : public MidiDeviceClient {
public:
    static constexpr const char* kNoName = "---";
    // A patch names its program in one byte, so no bank holds more programs than this; a larger
    // count in the definitions is cut to it rather than allocated.
    static constexpr int kMaxPrograms = 256;

    // A bank of total programs (128 when total is below 1, at most kMaxPrograms), read from the
    // device's definitions and, unless the device calls it a preset bank, from the user file.
    DeviceBank(MidiDevice* device, std::string name, uint16_t bank, int total);
    ~DeviceBank() override = default;

    int count() const { return static_cast<int>(m_names.size()); }
    // The name of the program; empty beyond the bank.
    std::string programName(int program) const;
    Patch patchOf(int program) const { return Patch(uint32_t{m_bank} << 8 | (program & 0xFF)); }

    // Takes the "Total" and the items of the section named like the bank from the INI.
    void loadIniFile(const IniFile& ini);
    // Lays the user bank file's names over the programs; its "Total" is not read, so a damaged
    // file never resizes the bank.
    void loadUserFile();
    // "(empty)" changes nothing; an empty or ignored text makes the name "---".
    void setName(int program, std::string_view text);
    // setName, then the user bank file is rewritten; nothing for a program beyond the bank.
    void store(int program, std::string_view text);
    // setName for each text at its position (those beyond the bank skipped), then one rewrite.
    void store(const qv::vector<std::string>& texts);
    // Writes every program's name to the user bank file; false when it could not be written.
    bool storeUserData() const;
    // Deletes the user bank file and reads the names again.
    void deleteUserData();
    // All names back to "---", then the definitions and (unless a preset bank) the user file.
    void sync();
    // The first program with exactly that name as a patch; Patch::kNone when none.
    Patch findPatch(std::string_view name) const;

    qv::vector<std::string> m_names;
    uint16_t m_bank;
    std::string m_name;

private:
    void loadNames(const qv::vector<std::string>& items);
    bool isPreset() const;
};
