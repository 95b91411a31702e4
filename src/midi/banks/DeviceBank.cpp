/*
 * Keeps the program names of the device's banks and the ordered sets that list those banks. A bank
 * builds its names in layers, "---" first, then the definitions, then the user bank file, and
 * store changes names in memory before it rewrites that whole file. A set reads entries from a
 * definitions section, lets the device create or return the bank for each one, and keeps only raw
 * pointers to them beside their texts.
 */
#include "midi/banks/DeviceBank.h"
#include "midi/banks/BankSet.h"

#include "core/files/Files.h"
#include "core/ini/IniFile.h"
#include "midi/banks/DeviceTable.h"
#include "midi/banks/UserNamesFile.h"
#include "midi/device/MidiDevice.h"
#include "midi/services/Prompts.h"

#include <algorithm>

namespace {

// The text an empty patch dump calls itself: storing it must not rename the program.
constexpr std::string_view kEmptyDumpName = "(empty)";

// A name the bank keeps: not empty, and not one the device ignores.
bool IsUsableName(const MidiDevice* device, const std::string& name) {
    return !name.empty() && !(device && device->isNameIgnored(name));
}

} // namespace

// The two 7-bit halves move to byte positions: 11265 is 88 * 128 + 1 and becomes 0x5801.
uint16_t BankOfEntry(int value) {
    return static_cast<uint16_t>(((value >> 7) & 0x7F) << 8 | (value & 0x7F));
}

// The names get their size before sync runs, because sync fills and overlays the slots that exist.
DeviceBank::DeviceBank(MidiDevice* device, std::string name, uint16_t bank, int total)
    : MidiDeviceClient(device), m_names(total < 1 ? 128 : std::min(total, kMaxPrograms), kNoName),
      m_bank(bank), m_name(std::move(name)) {
    sync();
}

bool DeviceBank::isPreset() const {
    return device() && device()->isPresetBank(m_bank);
}

std::string DeviceBank::programName(int program) const {
    if (program < 0 || program >= count())
        return {};
    return m_names[static_cast<size_t>(program)];
}

void DeviceBank::loadNames(const qv::vector<std::string>& items) {
    // An unusable item leaves the name already there, so a gap in the user file keeps the name
    // from the definitions.
    for (size_t i = 0; i < m_names.size() && i < items.size(); ++i)
        if (IsUsableName(device(), items[i]))
            m_names[i] = items[i];
}

void DeviceBank::loadIniFile(const IniFile& ini) {
    const IniSection* section = ini.section(m_name);
    if (!section)
        return;
    // A missing or unreadable "Total" arrives here as 0 and also leaves the size alone; 300
    // becomes 256.
    const int total = std::min(IniWholeNumber(section->stringValue("Total")), kMaxPrograms);
    // A negative count is no size; the bank keeps its own.
    if (total > 0 && static_cast<size_t>(total) != m_names.size())
        m_names.resize(static_cast<size_t>(total));
    // This must follow the resize, since loadNames stops at the current number of programs.
    loadNames(section->items());
}

void DeviceBank::loadUserFile() {
    if (device())
        loadNames(ReadUserNames(device()->getUserBankFile(m_bank), m_name));
}

void DeviceBank::setName(int program, std::string_view text) {
    if (program < 0 || program >= count() || text == kEmptyDumpName)
        return;
    const std::string name(text);
    // Unlike loadNames, an unusable text here replaces the old name.
    m_names[static_cast<size_t>(program)] = IsUsableName(device(), name) ? name : kNoName;
}

void DeviceBank::store(int program, std::string_view text) {
    // Checked here as well as in setName, which reports nothing back; otherwise a program beyond
    // the bank would still cause a rewrite of the file.
    if (program < 0 || program >= count())
        return;
    setName(program, text);
    storeUserData();
}

void DeviceBank::store(const qv::vector<std::string>& texts) {
    for (size_t i = 0; i < texts.size() && i < m_names.size(); ++i)
        setName(static_cast<int>(i), texts[i]);
    storeUserData();
}

bool DeviceBank::storeUserData() const {
    if (!device())
        return false;
    // Works on a copy: slots added by a resize start out empty and are written as "---", while the
    // bank itself stays unchanged.
    qv::vector<std::string> names = m_names;
    for (std::string& name : names)
        if (name.empty())
            name = kNoName;
    return WriteUserNames(device()->getUserBankFile(m_bank), m_name, names);
}

void DeviceBank::deleteUserData() {
    if (device())
        if (const std::string path = device()->getUserBankFile(m_bank); !path.empty())
            DeleteFile(path);
    // Without this the names of the deleted file would stay in memory.
    sync();
}

void DeviceBank::sync() {
    std::fill(m_names.begin(), m_names.end(), std::string(kNoName));
    // The definitions go first: they may resize the bank, and the user's names have to land on top
    // of theirs.
    if (device())
        loadIniFile(device()->ini());
    if (!isPreset())
        loadUserFile();
}

Patch DeviceBank::findPatch(std::string_view name) const {
    for (size_t i = 0; i < m_names.size(); ++i)
        if (m_names[i] == name)
            return patchOf(static_cast<int>(i));
    return Patch(Patch::kNone);
}

BankSet::BankSet(MidiDevice* device, std::string_view section) {
    load(device, section);
}

void BankSet::load(MidiDevice* device, std::string_view section) {
    // Cleared before the device is tested, so a null device leaves an empty set and not the old
    // one.
    clear();
    if (!device)
        return;
    const IniFile& ini = device->ini();
    for (const TableData& entry : TableData::parseInts(ini.section(section), 2)) {
        // The entry's name is also the title of the bank's own section. Without "Hex", the item
        // "88,1,Synth|Pads" lists bank 0x5801 as "Pads" under "Synth".
        const IniSection* bankSection = ini.section(entry.name);
        const int total = bankSection ? IniWholeNumber(bankSection->stringValue("Total")) : 0;
        addBank(device, BankOfEntry(entry.value), entry.name, entry.group, total);
    }
}

void BankSet::clear() {
    m_bankList.clear();
    m_texts.clear();
}

void BankSet::addBank(MidiDevice* device, uint16_t bank, const std::string& name,
                      const std::string& text, int total) {
    if (!device)
        return;
    // For a bank the device already has, name and total have no effect; only the text is taken,
    // and it replaces an earlier one in this set.
    DeviceBank* added = device->createBank(name, bank, total);
    m_bankList.push_back(added);
    m_texts[added] = text;
}

void BankSet::DeleteSet(MidiDevice* device, std::string_view section) {
    if (!device)
        return;
    // This destroys the bank objects, so a set that still lists them must be cleared or reloaded
    // before its pointers are used. User bank files stay on disk.
    for (const TableData& entry : TableData::parseInts(device->ini().section(section), 2))
        device->deleteBank(BankOfEntry(entry.value));
}

std::string BankSet::text(const DeviceBank* bank) const {
    const auto found = m_texts.find(bank);
    return found == m_texts.end() ? std::string() : found->second;
}

int BankSet::indexOf(uint16_t bank) const {
    for (size_t i = 0; i < m_bankList.size(); ++i)
        if (m_bankList[i]->m_bank == bank)
            return static_cast<int>(i);
    return -1;
}

DeviceBank* BankSet::find(uint16_t bank) const {
    const int index = indexOf(bank);
    return index < 0 ? nullptr : m_bankList[static_cast<size_t>(index)];
}
