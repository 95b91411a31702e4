#include "midi/exports/InsFile.h"
#include "core/text/NaturalSorter.h"
#include "midi/banks/BankSet.h"

#include "core/app/CoreApp.h"
#include "core/files/AtomicWrite.h"
#include "core/ini/IniFile.h"
#include "core/text/Format.h"
#include "core/text/StringUtils.h"
#include "core/text/TextConv.h"
#include "midi/banks/DeviceBank.h"
#include "midi/device/MidiDevice.h"
#include "midi/services/Prompts.h"

#include <algorithm>
#include <memory>
#include <string_view>
#include <tuple>

namespace {

constexpr std::string_view kRule =
    "; -----------------------------------------------------------\n";
constexpr const char* kFilter = "Instrument Definition Files (*.ins)";

// One bank of the instrument being read: its number (MSB high, LSB low) and its list's name.
struct BankInfo {
    uint16_t bank;
    std::string list;
};

// The instrument of the file: the only one, or the user's choice among several (empty when
// the file has none or the choice was cancelled).
std::string ChooseInstrument(const IniFile& ins) {
    qv::vector<std::string> names = ins.getSectionNames("Instrument Definitions");
    if (names.size() < 2)
        return names.empty() ? std::string() : names.front();
    // The map holds the sections in no stable order; the user gets them sorted.
    const NaturalSorter sorter;
    std::sort(names.begin(), names.end(),
              [&](const std::string& a, const std::string& b) { return sorter.compare(a, b); });
    return PromptItem("Select model", "Instrument model:", names, 0);
}

// The bank number of a "Patch[N]" key; -1 for other keys, "Patch[*]" and anything in the
// brackets that is not a number of zero or more.
int BankNumberOfKey(std::string_view key) {
    constexpr std::string_view prefix = "Patch[";
    if (key.size() <= prefix.size() || !key.starts_with(prefix) || key.back() != ']')
        return -1;
    const int number =
        StringToInt(key.substr(prefix.size(), key.size() - prefix.size() - 1), false, -1);
    return number < 0 ? -1 : number;
}

// The banks the instrument section maps, sorted by MSB, then LSB.
qv::vector<BankInfo> ReadBanks(const IniSection& instrument) {
    qv::vector<BankInfo> banks;
    for (const auto& [key, value] : instrument.values()) {
        const int number = BankNumberOfKey(key);
        if (number < 0)
            continue;
        banks.push_back({BankOfEntry(number), value});
    }
    // The key map has no order of its own: a bank named twice is ordered by its list's name.
    std::sort(banks.begin(), banks.end(), [](const BankInfo& a, const BankInfo& b) {
        return std::tie(a.bank, a.list) < std::tie(b.bank, b.list);
    });
    return banks;
}

} // namespace

void MidiDevice::loadIns(const IniFile& ins, std::string& instrument) {
    if (!m_noModel)
        return;
    if (instrument.empty())
        instrument = ChooseInstrument(ins);
    if (instrument.empty())
        return;
    // The old banks go, so that the next bank set is built from the new definitions.
    BankSet::DeleteSet(this, "VOICES");
    std::string model = instrument;
    m_model = vx<char>::trim(model);
    const IniSection* section = ins.section(instrument);
    if (section == nullptr)
        return;
    const qv::vector<BankInfo> banks = ReadBanks(*section);
    auto voices = std::make_unique<IniSection>("VOICES", "");
    voices->addValue("Total", std::to_string(banks.size()));
    voices->addValue("Size", "2");
    IniFile& definitions = ini();
    for (const BankInfo& info : banks) {
        voices->addItem(qv::sprintf("%d,%d,%s", info.bank >> 8, info.bank & 0xFF, info.list));
        if (const IniSection* list = ins.section(info.list))
            definitions.m_sections.insert_or_assign(info.list, std::make_unique<IniSection>(*list));
    }
    definitions.m_sections.insert_or_assign("VOICES", std::move(voices));
}

void MidiDevice::loadInsFile(const std::string& path, std::string instrument) {
    IniFile ins;
    if (!ins.addFile(path))
        return;
    loadIns(ins, instrument);
    if (CoreApp* app = CoreApp::instance()) {
        app->writeProfileString("MidiDevice", "InsFile", path);
        app->writeProfileString("MidiDevice", "InsModel", instrument);
    }
}

void MidiDevice::loadInsFile() {
    if (!m_noModel)
        return;
    const std::string path = PromptFileOpen(kFilter, "Select Instrument Definition File", "ins");
    if (!path.empty())
        loadInsFile(path, std::string());
}

void MidiDevice::loadInsString(std::string_view text, std::string& instrument) {
    IniFile ins;
    if (ins.addString(text))
        loadIns(ins, instrument);
}

bool generateInsFile(MidiDevice* device, const std::string& path, const PatchNamesFunction& names,
                     const std::string& instrument) {
    // The file is bytes as the names hold them, one entry a line: a stored line end or tab must
    // not break an entry.
    const std::string instrumentLine = BytesOnOneLine(instrument);
    std::string text(kRule);
    text += qv::sprintf("; Cakewalk Instrument Definition File for %s\n; Generated by %s\n",
                        instrumentLine, ExportAuthor());
    text += kRule;
    text += "\n.Patch Names\n\n";
    const BankSet set(device, "VOICES");
    for (const DeviceBank* bank : set.m_bankList) {
        text += qv::sprintf("[%s]\n", BytesOnOneLine(bank->m_name));
        const qv::vector<std::string> list = BankNames(names, bank);
        for (size_t program = 0; program < list.size(); ++program) {
            const int number = static_cast<int>(program);
            text += qv::sprintf(
                "%d=%s\n", number,
                BytesOnOneLine(ExportProgramName(*device, *bank, number, list[program])));
        }
        text += "\n";
    }
    text += kRule;
    text += qv::sprintf(".Instrument Definitions\n\n[%s]\n", instrumentLine);
    for (const DeviceBank* bank : set.m_bankList)
        text += qv::sprintf("Patch[%d]=%s\n", (bank->m_bank >> 8) * 128 + (bank->m_bank & 0xFF),
                            BytesOnOneLine(bank->m_name));
    text += "Patch[*]=1..128\n";
    return WriteFileAtomically(path, text);
}
