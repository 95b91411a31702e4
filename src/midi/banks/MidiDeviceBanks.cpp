/*
 * Creates the device's banks and tables on first request, keeps them in maps by bank number and by
 * table name, and hands out plain pointers while the device stays the owner. It also builds the
 * paths of the user files, where an empty path means that there is no file to read or write.
 */
#include "core/files/Files.h"
#include "core/text/Format.h"
#include "midi/banks/BankSet.h"
#include "midi/device/MidiDevice.h"
#include "midi/device/MidiDeviceImpl.h"

// The device's banks, value tables and user files.

DeviceBank* MidiDevice::createBank(const std::string& name, uint16_t bank, int total) {
    std::unique_ptr<DeviceBank>& entry = m_impl->m_banks[bank];
    // The name and total count only for the first request. The new bank's constructor already
    // calls back into this device for its definitions and user file.
    if (!entry)
        entry = std::make_unique<DeviceBank>(this, name, bank, total);
    return entry.get();
}

void MidiDevice::deleteBank(uint16_t bank) {
    // Destroys the bank, so pointers from createBank or getBank end here.
    m_impl->m_banks.erase(bank);
}

DeviceBank* MidiDevice::getBank(uint16_t bank) const {
    const auto found = m_impl->m_banks.find(bank);
    return found == m_impl->m_banks.end() ? nullptr : found->second.get();
}

void MidiDevice::storePatchName(Patch patch, const std::string& name) {
    const uint32_t number = static_cast<uint32_t>(patch);
    // Patch 0x580105 splits into bank 0x5801 and program 5.
    DeviceBank* bank = getBank(static_cast<uint16_t>(number >> 8 & 0xFFFF));
    // DeviceBank::store passes over a program beyond the bank.
    if (bank)
        bank->store(static_cast<int>(number & 0xFF), name);
}

DeviceTable* MidiDevice::getTable(std::string_view name) const {
    const auto found = m_impl->m_tables.find(name);
    return found == m_impl->m_tables.end() ? nullptr : found->second.get();
}

DeviceTable* MidiDevice::createTable(const std::string& name) {
    std::unique_ptr<DeviceTable>& entry = m_impl->m_tables[name];
    if (!entry)
        entry = std::make_unique<DeviceTable>(this, name);
    return entry.get();
}

void MidiDevice::loadBankSet(std::string_view section) {
    // The temporary set is dropped at once; what remains are the banks it created in the device.
    BankSet(this, section);
}

void MidiDevice::deleteBankSet(std::string_view section) {
    BankSet::DeleteSet(this, section);
}

IniFile& MidiDevice::ini() {
    return m_impl->m_ini;
}

const IniFile& MidiDevice::ini() const {
    return m_impl->m_ini;
}

std::string MidiDevice::printData(int value, const std::string& table) {
    // The table is made on demand, so an inline name works too: value 1 with "Off|On" gives "On".
    const TableData* entry = createTable(table)->findValue(value);
    return entry ? entry->name : std::string();
}

int MidiDevice::getPrintedData(std::string_view text, const std::string& table) {
    const DeviceTable& entries = *createTable(table);
    // Matches the names as the user has changed them, and the first of equal names decides.
    const int index = entries.indexOf(text);
    return index < 0 ? -1 : entries[static_cast<size_t>(index)].value;
}

std::string MidiDevice::getUserBankFile(uint16_t bank) const {
    if (m_deviceFolder.empty())
        return {};
    // Named by number, so bank 0x5801 uses "5801.ini"; the section inside carries the bank's name.
    return qv::sprintf("%s/%04X.ini", m_deviceFolder, bank);
}

std::string MidiDevice::getUserTableFile(std::string_view table) const {
    // The name comes from the definitions; made file-safe so it can only name a file here.
    const std::string file = ValidFilename(table);
    if (m_deviceFolder.empty() || file.empty())
        return {};
    return qv::sprintf("%s/%s.ini", m_deviceFolder, file);
}

std::string MidiDevice::getMacroFile() const {
    if (m_deviceFolder.empty())
        return {};
    return qv::sprintf("%s/macro.dat", m_deviceFolder);
}
