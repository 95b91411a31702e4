/*
 * Builds the patch-name files as text in memory and hands each finished text to
 * WriteFileAtomically. The export functions prompt for a path, then call the writers with the name
 * that the prompt step may have filled in. The script and name-document writers walk the "VOICES"
 * bank set, fetch the names of each bank and pass every name through ExportProgramName, while the
 * device-types file needs no banks. Script text is kept to one line per entry; XML text is escaped
 * as well.
 */
#include "midi/exports/PatchNameExport.h"
#include "midi/banks/BankSet.h"

#include "core/files/AtomicWrite.h"
#include "core/files/Files.h"
#include "core/text/Format.h"
#include "core/text/TextConv.h"
#include "midi/banks/DeviceBank.h"
#include "midi/device/MidiDevice.h"
#include "midi/exports/InsFile.h"
#include "midi/services/Prompts.h"

namespace {

// MidnamHeader writes this name both where the channels are assigned and where the set is defined,
// and the two must agree for the reference to resolve.
constexpr const char* kNameSet = "Name Set 1";

// Text for XML character data and attribute values. Unlike Webify, "%" stays as it is: nothing
// formats these texts again, and standard XML readers keep "%%" as two characters.
constexpr XmlEscapes kStandardXml{.quotes = true, .controls = true};

// A name from the device's definitions or the library in the document, which is declared
// UTF-8: readable (a name stored in Latin-1 as its letters), on one line, then escaped.
std::string XmlName(std::string_view name) {
    return XmlEscaped(ShownOnOneLine(name), kStandardXml);
}

// The document type line of both XML files, with the address at which the MIDI Manufacturers
// Association publishes its name document type.
constexpr std::string_view kXmlHead =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE MIDINameDocument PUBLIC \"-//MIDI Manufacturers Association//DTD "
    "MIDINameDocument 0.7//EN\" \"http://www.midi.org/dtds/MIDINameDocument10.dtd\">\n\n";

// The save prompt of an export; the proposed name is the device's model when none is given.
// Empty when cancelled.
std::string AskExportPath(const MidiDevice& device, const char* filter, std::string& name) {
    // The name is taken by reference so that the default reaches the caller too, which then writes
    // it into the file as the device name.
    if (name.empty())
        name = device.modelName();
    return PromptFileSave(filter, "Save", name, "");
}

// Leaves ChannelNameSet, MasterDeviceNames and MIDINameDocument open: the banks from MidnamBank go
// inside the set, and generateMidnamFile closes all three afterwards. Text added here has to keep
// that nesting.
std::string MidnamHeader(const MidiDevice& device, const std::string& name) {
    std::string text(kXmlHead);
    text += qv::sprintf("<MIDINameDocument>\n\t<Author>%s</Author>\n\t<MasterDeviceNames>\n"
                        "\t\t<Manufacturer>%s</Manufacturer>\n\t\t<Model>%s</Model>\n",
                        XmlEscaped(ExportAuthor(), kStandardXml),
                        XmlEscaped(ExportManufacturer(device), kStandardXml), XmlName(name));
    text += "\t\t<CustomDeviceMode Name=\"Mode 1\" >\n\t\t\t<ChannelNameSetAssignments>\n";
    // All 16 channels point to the single name set, and the second loop below marks the same 16 as
    // available for it.
    for (int channel = 1; channel <= 16; ++channel)
        text += qv::sprintf("\t\t\t\t<ChannelNameSetAssign Channel=\"%d\" NameSet=\"%s\" />\n",
                            channel, kNameSet);
    text += qv::sprintf("\t\t\t</ChannelNameSetAssignments>\n\t\t</CustomDeviceMode>\n"
                        "\t\t<ChannelNameSet Name=\"%s\" >\n\t\t\t<AvailableForChannels>\n",
                        kNameSet);
    for (int channel = 1; channel <= 16; ++channel)
        text += qv::sprintf("\t\t\t\t<AvailableChannel Channel=\"%d\" Available=\"true\" />\n",
                            channel);
    text += "\t\t\t</AvailableForChannels>\n";
    return text;
}

std::string MidnamBank(const MidiDevice& device, const DeviceBank& bank,
                       const qv::vector<std::string>& names) {
    // The bank number holds the MSB in its high byte and the LSB in its low byte, sent as
    // controllers 0 and 32. Bank 0x5701 gives the values 87 and 1.
    std::string text = qv::sprintf("\t\t\t<PatchBank Name=\"%s\" >\n\t\t\t\t<MIDICommands>\n"
                                   "\t\t\t\t\t<ControlChange Control=\"0\" Value=\"%d\" />\n"
                                   "\t\t\t\t\t<ControlChange Control=\"32\" Value=\"%d\" />\n"
                                   "\t\t\t\t</MIDICommands>\n\t\t\t\t<PatchNameList>\n",
                                   XmlName(bank.m_name), bank.m_bank >> 8, bank.m_bank & 0xFF);
    for (size_t program = 0; program < names.size(); ++program) {
        const int number = static_cast<int>(program);
        // Number counts from 1 and is padded to three digits, while ProgramChange carries the
        // value sent, from 0: the first program gets "001" and 0, the 128th "128" and 127.
        text += qv::sprintf(
            "\t\t\t\t\t<Patch Number=\"%03d\" Name=\"%s\" ProgramChange=\"%d\" />\n", number + 1,
            XmlName(ExportProgramName(device, bank, number, names[program])), number);
    }
    text += "\t\t\t\t</PatchNameList>\n\t\t\t</PatchBank>\n";
    return text;
}

} // namespace

// The device must not be null, since it is dereferenced before the prompt opens; the same holds
// for the two exports below.
void exportSonar(MidiDevice* device, const PatchNamesFunction& names, std::string name) {
    const std::string path = AskExportPath(*device, "Instrument Definition Files (*.ins)", name);
    if (!path.empty())
        generateInsFile(device, path, names, name);
}

void exportCubase(MidiDevice* device, const PatchNamesFunction& names, std::string name) {
    const std::string path = AskExportPath(*device, "Patch Script Files (*.txt)", name);
    if (!path.empty())
        generatePatchScriptFile(device, path, names, name);
}

// One prompt leads to two files. The chosen path is used for the name document, and the
// device-types file goes to the same folder under the manufacturer's name, "Generic.middev" for a
// device without one. The user isn't asked about that second name, so an existing file of that
// name is replaced.
void exportDP(MidiDevice* device, const PatchNamesFunction& names, std::string name) {
    const std::string path = AskExportPath(*device, "Midnam Files (*.midnam)", name);
    if (path.empty())
        return;
    generateMidnamFile(device, path, names, name);
    // Written whether or not the name document could be.
    generateMiddevFile(
        device, qv::sprintf("%s/%s.middev", GetParentPath(path), ExportManufacturer(*device)),
        name);
}

bool generatePatchScriptFile(MidiDevice* device, const std::string& path,
                             const PatchNamesFunction& names, const std::string& name) {
    // Cubase reads one entry a line, in the bytes the names hold.
    const std::string nameLine = BytesOnOneLine(name);
    // The name serves twice, as the device name and, with " Voices" after it, as the script name.
    std::string text = qv::sprintf(
        "[cubase parse file]\n[parser version 0001]\n[comment] Generated by %s\n\n"
        "[creators first name]Edrin\n[creators last name]Talvo\n[device manufacturer]%s\n"
        "[device name]%s\n[script name]%s Voices\n[script version]version 1.0\n\n"
        "[define patchnames]\n\n[mode] VOICE MODE\n\n",
        ExportAuthor(), ExportManufacturer(*device), nameLine, nameLine);
    const BankSet set(device, "VOICES");
    for (const DeviceBank* bank : set.m_bankList) {
        text += qv::sprintf("[g1] %s\n", BytesOnOneLine(bank->m_name));
        // An empty names function gives an empty list, so the bank still gets its heading but no
        // entries.
        const qv::vector<std::string> list = BankNames(names, bank);
        for (size_t program = 0; program < list.size(); ++program) {
            const int number = static_cast<int>(program);
            // The numbers are program, MSB and LSB, with the program counted from 0: program 4 of
            // bank 0x5701 starts "[p2, 4, 87, 1]". The last argument puts the bank text before the
            // printed text of a nameless program. BytesOnOneLine is applied last so that it covers
            // this device text as well.
            text += qv::sprintf(
                "[p2, %d, %d, %d] %s\n", number, bank->m_bank >> 8, bank->m_bank & 0xFF,
                BytesOnOneLine(ExportProgramName(*device, *bank, number, list[program], true)));
        }
        text += "\n";
    }
    text += "[end]\n";
    return WriteFileAtomically(path, text);
}

bool generateMidnamFile(MidiDevice* device, const std::string& path,
                        const PatchNamesFunction& names, const std::string& name) {
    std::string text = MidnamHeader(*device, name);
    const BankSet set(device, "VOICES");
    // Bank elements are added in the order of the set, between the open tags of the header and the
    // closing tags below.
    for (const DeviceBank* bank : set.m_bankList)
        text += MidnamBank(*device, *bank, BankNames(names, bank));
    // Closes what MidnamHeader left open, innermost element first.
    text += "\t\t</ChannelNameSet>\n\t</MasterDeviceNames>\n</MIDINameDocument>\n";
    return WriteFileAtomically(path, text);
}

// Describes the device itself, so it takes no names function. Manufacturer and model are prepared
// by the same calls as in MidnamHeader, which gives both files of one exportDP call the same text
// for them; a change to one should be made to the other.
bool generateMiddevFile(MidiDevice* device, const std::string& path, const std::string& name) {
    std::string text(kXmlHead);
    text += qv::sprintf(
        "<MIDIDeviceTypes>\n\t<Author>%s</Author>\n\t<MIDIDeviceType Manufacturer=\"%s\" "
        "Model=\"%s\" SupportsGeneralMIDI=\"true\" SupportsMMC=\"false\" IsSampler=\"false\" "
        "IsDrumMachine=\"false\" IsMixer=\"false\" IsEffectUnit=\"false\" >\n"
        "\t\t<DeviceID Min=\"1\" Max=\"16\" Default=\"1\" Base=\"1\" />\n"
        "\t\t<Receives MaxChannels=\"16\" MTC=\"false\" Clock=\"true\" Notes=\"true\" "
        "ProgramChanges=\"true\" BankSelectMSB=\"true\" BankSelectLSB=\"true\" "
        "PanDisruptsStereo=\"false\" />\n"
        "\t\t<Transmits MaxChannels=\"1\" MTC=\"false\" Clock=\"true\" Notes=\"true\" "
        "ProgramChanges=\"true\" BankSelectMSB=\"true\" BankSelectLSB=\"true\" />\n"
        "\t</MIDIDeviceType>\n</MIDIDeviceTypes>\n",
        XmlEscaped(ExportAuthor(), kStandardXml),
        XmlEscaped(ExportManufacturer(*device), kStandardXml), XmlName(name));
    return WriteFileAtomically(path, text);
}
