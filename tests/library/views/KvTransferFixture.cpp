/*
 * Connects a KV device to a simulated piano and gives the transfer tests their shared steps. SetUp
 * connects and then empties the piano's log, so received() starts with the test's own traffic.
 * Tests open a window, start a run and compare the log with SelectAndRequest, or the stored sounds
 * through holds. The destructor waits for runs before the window goes.
 */
#include "KvTransferFixture.h"

#include "device_kv/KvSoundMap.h"
#include "device_kv/VorelSysex.h"
#include "library/kv/KvLibraries.h"
#include "library/tree/PatchGroup.h"
#include "midi/banks/UserNamesFile.h"
#include "midi/dumps/PatchDump.h"

#include <cstdio>

namespace kvtest {

// The hook runs first, so a refused message never reaches the base class or the port.
bool TestVorel::canSend(MidiOutPort& port, Sysex& message, SendMethod method) {
    if (beforeSysex && !beforeSysex(message))
        return false;
    return Vorel::canSend(port, message, method);
}

// The high half of the third byte gives the kind and the low half is ignored: F0 43 20 matches, F0
// 43 00 does not. The size test keeps the indexing in range.
bool IsBulkRequest(const Sysex& message) {
    return message.size() > 3 && message[1] == 0x43 && (message[2] & 0xF0) == 0x20;
}

// Byte 8 tells a header (0E) from the footer (0F) and the store command (0D), so each dump counts
// once.
bool IsBulkHeader(const Sysex& message) {
    return message.size() > 9 && message[1] == 0x43 && (message[2] & 0xF0) == 0x00 &&
           message[8] == 0x0E;
}

KvTransfers::KvTransfers() {
    InstallVorelSysex();
    device.setLibraryFactory(std::make_shared<Vorel_Libraries>());
    device.m_settleTime = 5;
    device.m_replyTimeout = kAnswerMs;
    device.m_bulkTimeout = kAnswerMs;
    device.m_selectWait = 0;
}

KvTransfers::~KvTransfers() {
    // A run still going would outlive the window and the device.
    EXPECT_TRUE(watcher.waitAll(device));
    host.reset();
}

void KvTransfers::SetUp() {
    rig.piano.edit(KV_RCV_CHANNEL, 3);
    device.setPorts(rig.piano.name(), rig.piano.name());
    device.deviceConnect();
    ASSERT_TRUE(PumpUntil([this] { return !device.m_connectedModel.empty(); }, 4 * kAnswerMs));
    // Connection traffic must have ended before the log is cleared, or late lines would turn up in
    // received().
    ASSERT_TRUE(rig.piano.waitIdle());
    rig.piano.clearLog();
}

std::unique_ptr<TestHost> KvTransfers::makeHost(int kind) {
    return std::make_unique<TestHost>(device, std::unique_ptr<Library>(device.createLibrary(kind)),
                                      kind);
}

TestHost& KvTransfers::open(int kind) {
    host = makeHost(kind);
    return *host;
}

PatchGroup& KvTransfers::userGroup(TestHost& window) const {
    auto* group = dynamic_cast<PatchGroup*>(window.library()->getBankPatchGroup(Vorel::USER_BANK));
    EXPECT_NE(group, nullptr);
    return *group;
}

std::unique_ptr<PatchDump> KvTransfers::sound(int factory, const std::string& name) {
    std::unique_ptr<PatchDump> dump = device.createPatchDump(0);
    const auto bytes = KvPianoSound::Factory(factory).dump(Vorel::EDIT_BUFFER);
    dump->fromBuffer(Buffer(ByteSpan(bytes.data(), bytes.size())));
    if (!name.empty())
        dump->setName(name);
    return dump;
}

std::vector<std::string> KvTransfers::received() const {
    std::vector<std::string> lines;
    // Cutting three characters removes the "in " mark and leaves the bare hex text.
    for (const std::string& line : rig.piano.log())
        if (line.rfind("in ", 0) == 0 && line.rfind("in F0 7E", 0) != 0)
            lines.push_back(line.substr(3));
    return lines;
}

std::vector<std::string> KvTransfers::userBankNames() const {
    return ReadUserNames(device.getUserBankFile(Vorel::USER_BANK), "Sounds");
}

bool KvTransfers::holds(const PatchDump& dump, const KvPianoSound& sound) {
    Buffer bytes;
    dump.toBuffer(bytes);
    const auto expected = sound.dump(Vorel::EDIT_BUFFER);
    // Compares whole dumps byte for byte, so a different length also fails.
    return std::vector<uint8_t>(bytes.begin(), bytes.end()) == expected;
}

// Eight programs to a bank: sound 159 gives bank 19 and program 7, so "B3 20 13" and "C3 07".
std::vector<std::string> SelectAndRequest(int sound) {
    char bank[16], program[16];
    std::snprintf(bank, sizeof bank, "B3 20 %02X", sound / 8);
    std::snprintf(program, sizeof program, "C3 %02X", sound % 8);
    return {"B3 00 3F", bank, program, "F0 43 20 7F 1C 08 0E 7F 00 F7"};
}

} // namespace kvtest
