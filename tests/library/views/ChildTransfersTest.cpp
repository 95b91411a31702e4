#include "FakeLibraryDevice.h"
#include "TestHost.h"
#include "core/text/Format.h"
#include "library/tree/BankPatchGroup.h"
#include "library/tree/LibraryFolder.h"
#include "library/views/LibraryTransfers.h"
#include "library/views/PatchListRequests.h"
#include "support/piano/PianoRig.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <mutex>
#include <tuple>

namespace {

using kvtest::FakePatch;

// The fake device whose patches play other patches, connected through the simulated piano's
// identity reply; its patches come from and go to a table instead of MIDI traffic.
class PartsDevice : public kvtest::FakeLibraryDevice {
public:
    struct Content {
        std::string name;
        Patch part0 = 0x7F7F7F;
        Patch part1 = 0x7F7F7F;
    };

    std::unique_ptr<PatchDump> createPatchDump(int kind) override;
    // -1: the mode cannot be read, and no transfer starts its traffic.
    int getMode() const override { return mode; }
    std::string checkId(std::span<const uint8_t> reply) const override {
        return reply.size() > 4 && reply[3] == 0x06 && reply[4] == 0x02 ? "Fake" : "";
    }
    void storeAllPatches() override { ++stores; }

    std::vector<Patch> transferred() const {
        std::lock_guard lock(m_mutex);
        return m_transferred;
    }
    void note(Patch patch) {
        std::lock_guard lock(m_mutex);
        m_transferred.push_back(patch);
    }

    // What the instrument holds; set before a run.
    std::map<Patch, Content> memory;
    int mode = 0;
    int stores = 0;

private:
    mutable std::mutex m_mutex;
    std::vector<Patch> m_transferred;
};

class PartsPatch : public FakePatch {
public:
    using FakePatch::FakePatch;
    bool fromPatch(Patch patch, bool) override {
        auto& owner = static_cast<PartsDevice&>(*device());
        const PartsDevice::Content& content = owner.memory.at(patch);
        make(content.name, content.part0, content.part1);
        owner.note(patch);
        return true;
    }
    bool toPatch(Patch patch) override {
        static_cast<PartsDevice&>(*device()).note(patch);
        return true;
    }
};

std::unique_ptr<PatchDump> PartsDevice::createPatchDump(int kind) {
    return kind == 7 ? std::make_unique<PartsPatch>(this) : nullptr;
}

constexpr Patch kA0 = 0x010000, kA1 = 0x010001;
constexpr Patch kB1 = 0x020001, kB2 = 0x020002, kB3 = 0x020003;

class ChildPatches : public testing::Test {
protected:
    ChildPatches() { SetSysexFormat(&format); }
    ~ChildPatches() override {
        EXPECT_TRUE(watcher.waitAll(device));
        SetSysexFormat(nullptr);
    }
    void SetUp() override {
        device.m_settleTime = 5;
        device.m_replyTimeout = kvtest::kAnswerMs;
        device.setPorts(rig.piano.name(), rig.piano.name());
        device.deviceConnect();
        ASSERT_TRUE(kvtest::PumpUntil([this] { return device.m_connectedModel == "Fake"; },
                                      4 * kvtest::kAnswerMs));
        // A0 plays B1 and B2, A1 plays B3.
        device.memory = {{kA0, {"Parent", kB1, kB2}},
                         {kA1, {"Other", kB3}},
                         {kB1, {"Child 1"}},
                         {kB2, {"Child 2"}},
                         {kB3, {"Child 3"}}};
        for (const auto& [patch, content] : device.memory)
            slot(patch).copyPatchDump(
                *kvtest::MakePatch(device, content.name, content.part0, content.part1));
    }
    PatchDump& slot(Patch patch) { return *window.library()->getPatchDump(patch); }

    kvtest::PianoRig rig;
    kvtest::LibraryTestFormat format;
    PartsDevice device;
    kvtest::RunWatcher watcher;
    kvtest::TestHost window{device, std::unique_ptr<Library>(device.createLibrary(0))};
};

// The children are offered once the parents are through. A receive marks what each run
// brought as it ends; a transmit's chain ends with its store only after the children, or at
// once when the user declines.
TEST_F(ChildPatches, TheChildrenAreOfferedAsASecondRunAndTheChainEndsOnce) {
    struct Case {
        bool transmit;
        bool ok;
        std::vector<Patch> transferred;
        std::vector<std::string> log;
        int stores;
    };
    const std::string receiveAsk = "ask Receive Child Patches: Receive 3 Child Patches?";
    const std::string transmitAsk = "ask Transmit Child Patches: Transmit 3 Child Patches?";
    const std::vector<Case> cases = {
        {false,
         true,
         {kA0, kA1, kB1, kB2, kB3},
         {"refresh", "modified", "snapshot", receiveAsk, "refresh", "modified", "snapshot"},
         0},
        {false, false, {kA0, kA1}, {"refresh", "modified", "snapshot", receiveAsk}, 0},
        {true, true, {kA0, kA1, kB1, kB2, kB3}, {transmitAsk}, 1},
        {true, false, {kA0, kA1}, {transmitAsk}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.transmit ? "transmit" : "receive") + (c.ok ? " OK" : " Cancel"));
        window.log.clear();
        window.okAnswer = c.ok;
        device.stores = 0;
        const size_t before = device.transferred().size();
        // The maps are made by the receive's completion; a transmit reads them as they stand.
        window.doc->dependencies().calculate();
        if (c.transmit)
            TransmitPatches(window, {kA0, kA1}, "Transmit Patches");
        else
            ReceivePatches(window, {kA0, kA1}, "Receive Patches");
        ASSERT_TRUE(watcher.waitAll(device));

        const auto all = device.transferred();
        EXPECT_EQ(std::vector<Patch>(all.begin() + static_cast<long>(before), all.end()),
                  c.transferred);
        EXPECT_EQ(window.log, c.log);
        EXPECT_EQ(device.stores, c.stores);
    }
    EXPECT_EQ(watcher.runs.back()->title(), "Transmit Patches");
    EXPECT_EQ(watcher.runs.at(1)->title(), "Receive Child Patches");
}

// What the parents' run received is marked and taken as an undo step whatever becomes of the
// children's run, so that a close still asks to save it.
TEST_F(ChildPatches, TheParentsAreMarkedWhenTheChildrenRunNeverStartsOrTakesNoStep) {
    struct Case {
        const char* what;
        // Runs inside the question, as the user's other doings would.
        std::function<void()> meanwhile;
        std::vector<std::string> log;
    };
    const std::string ask = "ask Receive Child Patches: Receive 3 Child Patches?";
    const std::vector<Case> cases = {
        {"the children's run cannot read the mode",
         [this] { device.mode = -1; },
         {"refresh", "modified", "snapshot", ask, "refresh"}},
        // Last: the failed check leaves the device disconnected.
        {"the piano no longer answers the connection check",
         [this] {
             device.m_replyTimeout = 20; // no answer is expected
             rig.piano.silence(kvtest::SimulatedPiano::Kind::Identity, 2);
         },
         {"refresh", "modified", "snapshot", ask}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        window.log.clear();
        device.mode = 0;
        window.whileAsking = c.meanwhile;
        ReceivePatches(window, {kA0, kA1}, "Receive Patches");
        ASSERT_TRUE(watcher.waitAll(device));
        EXPECT_EQ(window.log, c.log);
    }
    EXPECT_EQ(rig.warnings(), std::vector<std::string>{"Fake is not connected!"});
    window.whileAsking = nullptr;
}

// A run on a device whose mode cannot be read ends before its first patch, with the text of
// its direction and the noun of its count.
TEST_F(ChildPatches, AnUnreadableModeEndsTheRunBeforeAnyPatch) {
    struct Case {
        bool transmit;
        std::set<Patch> patches;
        const char* text;
    };
    const std::vector<Case> cases = {
        {false, {kA0, kA1}, "Receive timeout!"},
        {true, {kA0, kA1}, "Error transmitting patches!"},
        {true, {kB1}, "Error transmitting patch!"},
    };
    device.mode = -1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        watcher.runs.clear();
        window.log.clear();
        if (c.transmit)
            TransmitPatches(window, c.patches, "Transmit Patches");
        else
            ReceivePatches(window, c.patches, "Receive Patches");
        ASSERT_TRUE(watcher.waitAll(device));
        EXPECT_EQ(watcher.runs.at(0)->label(), c.text);
        EXPECT_EQ(watcher.runs.at(0)->pos, 0);
        EXPECT_EQ(window.log,
                  c.transmit ? std::vector<std::string>{} : std::vector<std::string>{"refresh"});
    }
    EXPECT_TRUE(device.transferred().empty());
    EXPECT_EQ(device.stores, 0);
}

TEST_F(ChildPatches, TheListAsksForTheSelectedPatchesOrTheirChildren) {
    PatchListRequests list(window);
    std::vector<std::string> requests;
    const auto record = [&](const char* kind) {
        return [&requests, kind](const std::set<Patch>& patches, const std::string& title) {
            std::string line = std::string(kind) + " " + title + ":";
            for (const Patch patch : patches)
                line += qv::sprintf(" %06X", static_cast<uint32_t>(patch));
            requests.push_back(line);
        };
    };
    list.receiveRequest.connect(record("receive"));
    list.transmitRequest.connect(record("transmit"));
    window.doc->dependencies().calculate();
    window.shown = window.library()->getBankPatchGroup(0x0100);
    window.rows = {0, 1, 2}; // A2 is empty

    list.receiveSelectedPatches();
    list.transmitSelectedPatches();
    list.receiveChildren();
    window.okAnswer = false;
    list.transmitChildren();
    window.shown = window.library()->getBankPatchGroup(0x0200);
    window.okAnswer = true;
    list.transmitChildren(); // B patches play nothing

    EXPECT_EQ(requests, (std::vector<std::string>{
                            "receive Receive Patches: 010000 010001 010002",
                            "transmit Transmit Patches: 010000 010001",
                            "receive Receive Child Patches: 020001 020002 020003",
                        }));
    EXPECT_EQ(window.log, (std::vector<std::string>{
                              "ask Receive Child Patches: Receive 3 patches?",
                              "ask Transmit Child Patches: Transmit 3 patches?",
                          }));
}

} // namespace
