/*
 * Connects the generic MidiDevice to the piano's own numbering and messages. A sound has two patch
 * forms, the user bank with programs 0 to 159 and the piano's bank select with page and slot; the
 * static converters and getPatchAddress translate between them and the memory address. Messages in
 * both directions pass through trackRcvChannel, which keeps the receive channel current. On
 * connection the device reads that channel, turns on the transmit switches and, once per run,
 * checks the firmware version stored by checkVersion.
 */
#include "device_kv/Vorel.h"

#include "core/app/CoreApp.h"
#include "core/files/ResourceFiles.h"
#include "core/text/Format.h"
#include "device_kv/KvSoundMap.h"
#include "device_kv/VorelSysex.h"
#include "midi/dumps/BulkDump.h"
#include "midi/services/DeviceServices.h"

#include <cmath>

namespace {

// Set at the first connection of the run, whatever its outcome. Main thread.
bool g_version_checked = false;

constexpr float kMinimumFirmware = 1.5f;

bool HasAddress(const Sysex& message) {
    return message.address() != 0xFFFFFFFF;
}

} // namespace

Vorel::Vorel() : MidiDevice("Zelmar", "KV", 0), m_firmwareVersion(std::nanf("")) {
    InstallVorelSysex();
    m_replyTimeout = 50;
    // Maps the bank select of a page to its memory address: page 3 is bank 0x3F03 at 0x0300.
    // getPatchAddress adds the slot.
    for (uint16_t k = 0; k < KV_PAGES; ++k)
        m_bankMap[static_cast<uint16_t>(0x3F00 + k)] = uint32_t{k} << 8;
    addIni(LoadResourceString("data_KV.ini"));
    addIni(LoadResourceString("pre_KV.ini"));
    // The system settings panel lives with the device, so both programs can open it.
    addXml(LoadResourceString("system_KV.xml"));
}

Vorel::~Vorel() {
    // The MIDI thread calls this device's overrides; it must be done before they go.
    closePorts();
}

std::string Vorel::checkId(std::span<const uint8_t> reply) const {
    return CheckVorelId(reply);
}

std::string Vorel::checkVersion(std::span<const uint8_t> reply) const {
    const auto version = CheckVorelVersion(reply);
    // An unrecognised reply leaves the version stored earlier in place.
    if (!version)
        return {};
    m_firmwareVersion = *version;
    return qv::sprintf("%.1f", *version);
}

std::optional<float> Vorel::firmwareVersion() const {
    // The atomic is read once, so the NaN test and the result use the same value even if the MIDI
    // thread stores a new one in between.
    const float version = m_firmwareVersion;
    if (std::isnan(version))
        return std::nullopt;
    return version;
}

// The program splits into page * 8 + slot: 83 is page 10, slot 3, so 0x7F7F53 becomes 0x3F0A03.
// Patches of other banks come back unchanged.
Patch Vorel::decodePatch(Patch patch) {
    const uint32_t p = patch;
    if ((p >> 8) != USER_BANK)
        return patch;
    const uint32_t program = p & 0xFF;
    return Patch(0x3F0000 | ((program >> 3) & 0x1F) << 8 | (program & 7));
}

// The inverse of decodePatch: 0x3F0A03 gives 10 * 8 + 3 = 83, hence 0x7F7F53. A page or slot out
// of range returns the patch as it came.
Patch Vorel::encodePatch(Patch patch) {
    const uint32_t p = patch;
    const uint32_t msb = (p >> 16) & 0xFF, lsb = (p >> 8) & 0xFF, program = p & 0xFF;
    if (msb != 0x3F || lsb >= KV_PAGES || program >= KV_SLOTS)
        return patch;
    return Patch(0x7F7F00 | ((lsb * 8 + program) & 0xFF));
}

bool Vorel::canSend(MidiOutPort& port, Patch& patch, int& channel, SendMethod method) {
    // The patch is a reference, so the caller goes on with the decoded form as well.
    patch = decodePatch(patch);
    return MidiDevice::canSend(port, patch, channel, method);
}

void Vorel::trackRcvChannel(const Sysex& message) {
    // Requests for this address carry no data and are skipped. A bulk dump of the system block
    // does not match either, since its address is 0x200000.
    if (message.dataSize() <= 0 || message.address() != KV_RCV_CHANNEL)
        return;
    // Only a MIDI channel is taken: anything else would build status bytes of other kinds.
    const int channel = message.dataAt(0);
    if (channel >= 0 && channel <= 15)
        setRcvChannel(channel);
}

void Vorel::onSend(MidiOutPort& port, const Sysex& message) {
    // Outgoing changes count too: when the program itself moves the piano to another channel, the
    // device must follow.
    trackRcvChannel(message);
    MidiDevice::onSend(port, message);
}

void Vorel::onReceive(MidiInPort& port, const Sysex& message) {
    trackRcvChannel(message);
    MidiDevice::onReceive(port, message);
}

uint32_t Vorel::getPatchAddress(Patch patch) const {
    const uint32_t p = patch;
    uint16_t bank = static_cast<uint16_t>(p >> 8);
    uint32_t offset = p & 0xFF;
    // Both patch forms give the same address: 0x7F7F53 and 0x3F0A03 lead to 0x0A03. Program 160
    // would be page 20, which the map does not hold, so it gives 0xFFFFFFFF.
    if (bank == USER_BANK) {
        bank = static_cast<uint16_t>(0x3F00 | ((p >> 3) & 0x1F));
        offset = p & 7;
    }
    auto it = m_bankMap.find(bank);
    return it == m_bankMap.end() ? 0xFFFFFFFF : it->second + offset;
}

bool Vorel::setBulkAddress(BulkDump& dump, uint32_t destination) {
    if (destination == 0xFFFFFFFF || dump.empty())
        return false;
    const uint32_t header = kVorelDumpHeader | destination, footer = kVorelDumpFooter | destination;
    // The high address byte names a header (0x0E) or a footer (0x0F) exactly; a data block
    // whose address merely shares those bits keeps its address.
    Sysex& first = dump.front();
    if (HasAddress(first) && (first.address() >> 16) == 0x0E) {
        first.setAddress(header);
    } else {
        Sysex added;
        added.createBulkDump(header, {});
        dump.insert(dump.begin(), added);
    }
    // Looked up after the header step, so a dump of a single data block ends as three messages:
    // header, block, footer.
    Sysex& last = dump.back();
    if (dump.size() > 1 && HasAddress(last) && (last.address() >> 16) == 0x0F) {
        last.setAddress(footer);
    } else {
        Sysex added;
        added.createBulkDump(footer, {});
        dump.push_back(added);
    }
    return true;
}

void Vorel::waitSysex(const Buffer& sent) {
    // Parameter changes, requests and foreign messages, for which the kind is -1, go on without a
    // pause.
    if (VorelMessageKind(sent.subspan(0)) == kVorelBulkDump)
        MidiDevice::waitSysex(sent);
}

// A store command is a bulk dump without data whose address alone names the action. The call
// returns after the 250 ms wait.
void Vorel::sendStoreCommand(uint32_t address) {
    Sysex command;
    command.createBulkDump(address, {});
    MidiOut.drvSend(static_cast<const Buffer&>(command));
    RepeatProcessEvents(250);
}

void Vorel::storeAllPatches() {
    sendStoreCommand(kVorelStoreCommand);
}

void Vorel::storeGlobal() {
    sendStoreCommand(kVorelGlobalStore);
}

void Vorel::onDeviceConnect(bool first) {
    MidiDevice::onDeviceConnect(first);
    // An unanswered request keeps the channel the device had: 0xFF is no MIDI channel.
    const int channel = syncParamRequest(MidiParam(KV_RCV_CHANNEL, 1, false));
    if (channel >= 0 && channel <= 15)
        setRcvChannel(channel);
    // These switches start at 0 in the system block's table. They are set on every connection, so
    // this loop must stay above the return for a version already checked.
    for (uint32_t address : {KV_TX_PARAMS, KV_TX_PROGRAMS, KV_TX_CONTROLLERS})
        paramChange(MidiParam(address, 1, false), 1, SendMethod::Normal);
    if (g_version_checked)
        return;
    g_version_checked = true;
    const auto version = firmwareVersion();
    // Versions come in steps of 0.1, so the 0.01 absorbs float rounding without admitting 1.4. An
    // unknown version gives no warning.
    if (!version || *version >= kMinimumFirmware - 0.01f)
        return;
    // The warning is shown later from the application's timer. The lambda captures nothing, so it
    // does not depend on this device still existing.
    if (CoreApp* app = CoreApp::instance())
        app->shot(100, [] {
            ShowDeviceWarning(qv::sprintf("Incompatible %s version\r\nThis program requires %s "
                                          "v%.1f and above.\r\nPlease, update %s firmware.",
                                          "KV", "KV", 1.5, "KV"));
        });
}

std::string Vorel::printPatch(Patch patch) const {
    const uint32_t p = patch;
    // Page and slot are shown counting from one: program 83 prints as "11-4.".
    if ((p >> 8) == USER_BANK)
        return qv::sprintf("%d-%d.", (p & 0xFF) / 8 + 1, (p & 0xFF) % 8 + 1);
    return MidiDevice::printPatch(patch);
}

std::string Vorel::printProgram(Patch patch) const {
    const uint32_t p = patch;
    if ((p >> 8) == USER_BANK)
        return qv::sprintf("%d-%d", (p & 0xFF) / 8 + 1, (p & 0xFF) % 8 + 1);
    return qv::sprintf("%03d", (p & 0xFF) + 1);
}

std::string Vorel::printPatchNumber(Patch patch) const {
    const uint32_t p = patch;
    if ((p >> 8) == USER_BANK)
        return printProgram(patch);
    return MidiDevice::printPatchNumber(patch);
}

std::string Vorel::printBank(uint16_t bank) const {
    return bank == USER_BANK ? "Sounds" : MidiDevice::printBank(bank);
}

std::string Vorel::printBankNumber(uint16_t bank) const {
    return bank == USER_BANK ? std::string() : MidiDevice::printBankNumber(bank);
}

// Ignores the bank, unlike printProgram: program 83 of the user bank prints as "084" here and as
// "11-4" there.
std::string Vorel::printProgramNumber(Patch patch) const {
    return qv::sprintf("%03d", (static_cast<uint32_t>(patch) & 0xFF) + 1);
}
