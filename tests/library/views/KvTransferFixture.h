#pragma once

#include "TestHost.h"
#include "device_kv/Vorel.h"
#include "support/piano/PianoRig.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

class BankSet;
class PatchDump;
class PatchGroup;

namespace kvtest {

// The KV device with two test seams: a hook that sees every system-exclusive message before it
// leaves (false refuses the send) and names it treats as placeholders.
class TestVorel : public Vorel {
public:
    using Vorel::canSend;
    bool canSend(MidiOutPort& port, Sysex& message, SendMethod method) override;
    bool isNameIgnored(const std::string& name) const override { return ignored.count(name) > 0; }

    // Called on the sending thread; set before a run starts.
    std::function<bool(const Sysex&)> beforeSysex;
    std::set<std::string> ignored;
};

// What a message is, from its kind byte.
bool IsBulkRequest(const Sysex& message);
bool IsBulkHeader(const Sysex& message);

// The KV device connected to the simulated piano (receive channel 4), with the library kinds,
// the pause after a selection shortened to nothing, and seconds for every expected reply.
class KvTransfers : public testing::Test {
protected:
    KvTransfers();
    ~KvTransfers() override;
    void SetUp() override;

    // A window with a new document of the kind (0 live set, 1 sound library).
    TestHost& open(int kind);
    std::unique_ptr<TestHost> makeHost(int kind);
    // The user bank group of a live-set library.
    PatchGroup& userGroup(TestHost& window) const;
    // A sound dump of the device holding the piano's factory sound, renamed when a name is
    // given.
    std::unique_ptr<PatchDump> sound(int factory, const std::string& name = {});
    // The short and system-exclusive messages the piano received, identity requests left out.
    std::vector<std::string> received() const;
    // The program's names of the user bank, as its user file holds them.
    std::vector<std::string> userBankNames() const;
    // True when the dump holds the sound, as the edit buffer sends it.
    static bool holds(const PatchDump& dump, const KvPianoSound& sound);

    PianoRig rig;
    TestVorel device;
    RunWatcher watcher;
    std::unique_ptr<TestHost> host;
};

// The selection, bank select and program change of a user sound on channel 4, and the bulk
// request of the edit buffer.
std::vector<std::string> SelectAndRequest(int sound);

} // namespace kvtest
