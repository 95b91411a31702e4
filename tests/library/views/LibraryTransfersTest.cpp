#include "library/views/LibraryTransfers.h"
#include "AnsweringPrompts.h"
#include "KvTransferFixture.h"
#include "library/tree/PatchGroup.h"
#include "library/views/BankChoice.h"
#include "library/views/EditBufferTransfers.h"
#include "midi/banks/BankSet.h"
#include "midi/dumps/PatchDump.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>

namespace {

using kvtest::KvPianoSound;
using Kind = kvtest::SimulatedPiano::Kind;

constexpr uint32_t kUser = 0x7F7F00;
constexpr const char* kStoreCommand = "F0 43 00 7F 1C 00 04 08 0D 00 00 6B F7";

class ReceiveAndTransmit : public kvtest::KvTransfers {
protected:
    // Waits for the runs while a main-thread reader walks every patch of the group, as a
    // repaint would: the worker must never change what it reads.
    bool waitWalking(const PatchGroup& group) {
        return kvtest::PumpUntil(
            [&] {
                size_t length = 0;
                for (int row = 0; row < group.itemCount(); ++row)
                    if (const PatchDump* dump = group.patchDumpAt(row))
                        length += dump->fullName().size() + dump->size();
                return watcher.waitAll(device, 0) && length > 0;
            },
            8 * kvtest::kAnswerMs);
    }
};

TEST_F(ReceiveAndTransmit, ReceiveAllIntoALiveSetLibrarySelectsAndRequestsEveryProgramInOrder) {
    kvtest::TestHost& window = open(0);
    KvPianoSound renamed = KvPianoSound::Factory(3);
    renamed.setName("Renamed 159");
    rig.piano.setSound(159, renamed);
    BankSet banks;
    banks.load(window.library());
    ASSERT_EQ(banks.totalPatchesCount(), 160);

    ReceiveAll(window, banks);
    ASSERT_TRUE(waitWalking(userGroup(window)));

    std::vector<std::string> expected;
    for (int sound = 0; sound < 160; ++sound)
        for (const std::string& line : kvtest::SelectAndRequest(sound))
            expected.push_back(line);
    std::vector<std::string> requests;
    for (const std::string& line : received())
        if (line.rfind("F0 43 00", 0) != 0) // the replies' messages are the piano's own
            requests.push_back(line);
    EXPECT_EQ(requests, expected);

    const PatchGroup& group = userGroup(window);
    const auto names = userBankNames();
    ASSERT_EQ(names.size(), 160u);
    for (int sound : {0, 15, 16, 159}) {
        EXPECT_TRUE(holds(*group.patchDumpAt(sound), rig.piano.sound(sound))) << sound;
        EXPECT_EQ(names[static_cast<size_t>(sound)], rig.piano.sound(sound).name()) << sound;
    }
    EXPECT_EQ(names[159], "Renamed 159");
    EXPECT_EQ(window.log, (std::vector<std::string>{"refresh", "modified", "snapshot"}));
    EXPECT_EQ(watcher.runs.at(0)->title(), "Receive All");
    EXPECT_EQ(watcher.messages(0).at(1), "Receiving 160 patches...");
}

TEST_F(ReceiveAndTransmit, ReceiveAllIntoASoundLibraryAppendsInProgramOrderWithoutIgnoredNames) {
    kvtest::TestHost& window = open(1);
    device.ignored = {"Init Sound"}; // sounds 16 to 159
    const BankSet banks(&device, "SOUNDS_ALL");

    ReceiveAll(window, banks);
    auto& group = dynamic_cast<PatchGroup&>(*window.library());
    ASSERT_TRUE(waitWalking(group));

    ASSERT_EQ(group.itemCount(), 16);
    for (int row = 0; row < 16; ++row)
        EXPECT_TRUE(holds(*group.patchDumpAt(row), KvPianoSound::Factory(row))) << row;
    EXPECT_EQ(watcher.runs.at(0)->pos, 160) << "an ignored sound still takes its step";
    EXPECT_EQ(window.log, (std::vector<std::string>{"rebuild", "modified", "snapshot"}));
}

// A Receive All that ends before its first sound has changed nothing: the document stays
// unmarked, with no undo step, so closing the window asks nothing.
TEST_F(ReceiveAndTransmit, AReceiveAllRefusedAtItsFirstSoundLeavesTheDocumentUnmarked) {
    kvtest::TestHost& window = open(0);
    BankSet banks;
    banks.load(window.library());
    device.beforeSysex = [](const Sysex& message) { return !kvtest::IsBulkRequest(message); };

    ReceiveAll(window, banks);
    ASSERT_TRUE(watcher.waitAll(device));
    device.beforeSysex = nullptr;

    EXPECT_EQ(watcher.runs.at(0)->label(), "Receive timeout!");
    EXPECT_EQ(watcher.runs.at(0)->pos, 0);
    EXPECT_EQ(window.log, std::vector<std::string>{});
}

// Three of the first five slots hold sounds; the rest of the bank is empty.
class TransmitThreeOfFive : public ReceiveAndTransmit {
protected:
    void SetUp() override {
        ReceiveAndTransmit::SetUp();
        kvtest::TestHost& window = open(0);
        PatchGroup& group = userGroup(window);
        for (int slot : {0, 2, 4})
            group.patchDumpAt(slot)->copyPatchDump(
                *sound(slot + 1, "Sent " + std::to_string(slot)));
        banks.load(window.library());
    }

    // The destinations of the dumps the piano received, then the store commands, in order.
    std::vector<std::string> dumpsAndStores() const {
        std::vector<std::string> seen;
        for (const std::string& line : received()) {
            if (line == kStoreCommand)
                seen.push_back("store");
            else if (line.rfind("F0 43 00 7F 1C 00 04 08 0E", 0) == 0)
                seen.push_back(line.substr(27, 5));
        }
        return seen;
    }

    BankSet banks;
};

TEST_F(TransmitThreeOfFive, SendsEachSoundToItsSlotThenStoresOnce) {
    TransmitAll(*host, banks);
    ASSERT_TRUE(watcher.waitAll(device));

    EXPECT_EQ(dumpsAndStores(), (std::vector<std::string>{"00 00", "00 02", "00 04", "store"}));
    for (int slot : {0, 2, 4})
        EXPECT_EQ(rig.piano.sound(slot).name(), "Sent " + std::to_string(slot));
    EXPECT_EQ(rig.piano.sound(1), KvPianoSound::Factory(1)) << "an empty slot is not sent";
    EXPECT_EQ(userBankNames().at(2), "Sent 2");
    EXPECT_EQ(watcher.runs.at(0)->count, 0) << "closed";
    EXPECT_EQ(watcher.runs.at(0)->pos, 3);
    EXPECT_TRUE(host->log.empty()) << "a transmit leaves the document as it was";
}

// Where a run ends early decides whether the piano is told to store: never before a step.
TEST_F(TransmitThreeOfFive, StoresAfterACancelWithStepsButNeverAtPositionZero) {
    struct Case {
        const char* what;
        bool cancel; // cancel at the second sound, else refuse the first
        std::vector<std::string> traffic;
        int position;
    };
    const std::vector<Case> cases = {
        {"cancel during the second", true, {"00 00", "00 02", "store"}, 2},
        {"first send refused", false, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rig.piano.clearLog();
        watcher.runs.clear();
        std::atomic<int> headers{0};
        device.beforeSysex = [&](const Sysex& message) {
            if (!kvtest::IsBulkHeader(message) || ++headers != (c.cancel ? 2 : 1))
                return true;
            if (!c.cancel)
                return false;
            watcher.runs.at(0)->cancel();
            return true;
        };
        TransmitAll(*host, banks);
        ASSERT_TRUE(watcher.waitAll(device));
        device.beforeSysex = nullptr;
        EXPECT_EQ(dumpsAndStores(), c.traffic);
        EXPECT_EQ(watcher.runs.at(0)->pos, c.position);
        if (!c.cancel)
            EXPECT_EQ(watcher.runs.at(0)->label(), "Error transmitting patches!");
    }
}

// A fault at the second of three patches ends the run with its text; the first stays received
// or sent, the failed one and those after it stay as they were. A reply that is not the whole
// sound fails as a damaged one does, on Receive All's road too.
TEST_F(ReceiveAndTransmit, AFaultAtTheSecondPatchEndsTheRunAndKeepsTheFirst) {
    enum Road { Receive, ReceiveEveryPatch, Transmit };
    struct Case {
        const char* what;
        Road road;
        // At the second request (receive) or dump (transmit): false refuses the send.
        std::function<bool(kvtest::SimulatedPiano&)> fault;
        const char* text;
    };
    const std::vector<Case> cases = {
        {"silence", Receive, [](auto& p) { return p.silence(Kind::Bulk, 1), true; },
         "Receive timeout!"},
        {"truncate", Receive, [](auto& p) { return p.truncate(5), true; }, "Receive timeout!"},
        {"corrupt", Receive, [](auto& p) { return p.corrupt(2), true; }, "Receive timeout!"},
        // A reply framed right from header to footer that is not the whole sound.
        {"block left out", Receive, [](auto& p) { return p.dropBlock(3), true; },
         "Receive timeout!"},
        {"block cut short", Receive, [](auto& p) { return p.resizeBlock(1, 8), true; },
         "Receive timeout!"},
        {"block too long", Receive, [](auto& p) { return p.resizeBlock(11, 28), true; },
         "Receive timeout!"},
        {"block repeated", Receive, [](auto& p) { return p.repeatBlock(4), true; },
         "Receive timeout!"},
        {"block left out, Receive All", ReceiveEveryPatch,
         [](auto& p) { return p.dropBlock(9), true; }, "Receive timeout!"},
        {"request refused", Receive, [](auto&) { return false; }, "Receive timeout!"},
        {"dump refused", Transmit, [](auto&) { return false; }, "Error transmitting patches!"},
    };
    const std::set<Patch> patches = {kUser | 0, kUser | 1, kUser | 2};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        kvtest::TestHost& window = open(0);
        PatchGroup& group = userGroup(window);
        for (int slot = 0; slot < 3; ++slot)
            group.patchDumpAt(slot)->copyPatchDump(
                *sound(8 + slot, "Before " + std::to_string(slot)));
        const std::vector<KvPianoSound> pianoBefore = {rig.piano.sound(0), rig.piano.sound(1)};
        watcher.runs.clear();
        rig.piano.clearLog();
        std::atomic<int> seen{0};
        const bool transmit = c.road == Transmit;
        device.beforeSysex = [&](const Sysex& message) {
            const bool counted =
                transmit ? kvtest::IsBulkHeader(message) : kvtest::IsBulkRequest(message);
            return !counted || ++seen != 2 || c.fault(rig.piano);
        };
        if (transmit) {
            TransmitPatches(window, patches, "Transmit Patches");
        } else if (c.road == Receive) {
            ReceivePatches(window, patches, "Receive Patches");
        } else {
            BankSet banks;
            banks.load(window.library());
            ReceiveAll(window, banks);
        }
        ASSERT_TRUE(watcher.waitAll(device));
        device.beforeSysex = nullptr;

        EXPECT_EQ(watcher.runs.at(0)->label(), c.text);
        EXPECT_EQ(watcher.runs.at(0)->pos, 1);
        if (transmit) {
            EXPECT_EQ(rig.piano.sound(0).name(), "Before 0");
            EXPECT_EQ(rig.piano.sound(1), pianoBefore[1]);
            EXPECT_EQ(received().back(), kStoreCommand) << "the one sent is stored";
        } else {
            EXPECT_TRUE(holds(*group.patchDumpAt(0), pianoBefore[0]));
            EXPECT_EQ(group.patchDumpAt(1)->name(), "Before 1");
            EXPECT_EQ(group.patchDumpAt(2)->name(), "Before 2");
            EXPECT_EQ(window.log, (std::vector<std::string>{"refresh", "modified", "snapshot"}));
        }
    }
}

TEST_F(ReceiveAndTransmit, CancelAfterThreeOfTenKeepsThree) {
    kvtest::TestHost& window = open(0);
    std::set<Patch> patches;
    for (uint32_t program = 0; program < 10; ++program)
        patches.insert(kUser | program);
    const int before = rig.piano.count(Kind::Bulk);
    std::atomic<int> requests{0};
    // The third request's reply waits until the test has cancelled.
    device.beforeSysex = [&](const Sysex& message) {
        if (kvtest::IsBulkRequest(message) && ++requests == 3)
            rig.piano.holdReplies();
        return true;
    };
    ReceivePatches(window, patches, "Receive Patches");
    ASSERT_TRUE(rig.piano.waitForRequests(Kind::Bulk, before + 3));
    watcher.runs.at(0)->cancel();
    rig.piano.releaseReplies();
    ASSERT_TRUE(watcher.waitAll(device));
    device.beforeSysex = nullptr;

    const PatchGroup& group = userGroup(window);
    for (int slot = 0; slot < 10; ++slot)
        EXPECT_EQ(group.patchDumpAt(slot)->empty(), slot >= 3) << slot;
    EXPECT_EQ(watcher.runs.at(0)->pos, 3);
    EXPECT_EQ(rig.piano.count(Kind::Bulk), before + 3);
    EXPECT_EQ(window.log, (std::vector<std::string>{"refresh", "modified", "snapshot"}));
}

// The window comes to show another document while a receive runs (at the request of the case):
// what the run brings from then on goes nowhere, the run stops, neither document is marked and
// the window says so. The window counts as in use until the run has ended.
TEST_F(ReceiveAndTransmit, AReceiveWhoseWindowShowsAnotherDocumentStopsAndSaysSo) {
    struct Case {
        const char* title;
        int kind;
        int replaceAt;
        int steps;
        std::function<void(kvtest::TestHost&)> start;
    };
    const std::vector<Case> cases = {
        {"Receive All", 1, 3, 160,
         [this](kvtest::TestHost& window) { ReceiveAll(window, BankSet(&device, "SOUNDS_ALL")); }},
        {"Receive Patches", 0, 2, 4,
         [](kvtest::TestHost& window) {
             ReceivePatches(window, {kUser | 0, kUser | 1, kUser | 2, kUser | 3},
                            "Receive Patches");
         }},
        {"Receive from Edit Buffer", 1, 1, 1,
         [](kvtest::TestHost& window) {
             auto& group = dynamic_cast<PatchGroup&>(*window.library());
             group.addPatchDump(nullptr);
             window.shown = &group;
             window.row = 0;
             ReceiveFromEditBuffer(window);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        kvtest::TestHost& window = open(c.kind);
        watcher.runs.clear();
        std::atomic<int> requests{0};
        std::atomic<bool> inUse{false};
        device.beforeSysex = [&](const Sysex& message) {
            if (!kvtest::IsBulkRequest(message))
                return true;
            const int request = ++requests;
            if (request == c.replaceAt) {
                CoreApp::instance()->send([&] {
                    inUse = !window.inUse.expired();
                    window.replaceDocument(std::unique_ptr<Library>(device.createLibrary(c.kind)));
                });
            } else if (request == c.replaceAt + 1) {
                // The next request waits until the run has been told to stop.
                EXPECT_TRUE(kvtest::WaitUntil([&] { return watcher.runs.at(0)->wasCanceled(); },
                                              kvtest::kAnswerMs));
            }
            return true;
        };
        c.start(window);
        ASSERT_TRUE(watcher.waitAll(device));
        device.beforeSysex = nullptr;

        EXPECT_TRUE(inUse) << "in use while the run went on";
        EXPECT_TRUE(window.inUse.expired()) << "no longer in use once the run has ended";
        EXPECT_EQ(window.library()->nonEmptyPatchesCount(), 0);
        EXPECT_EQ(window.log,
                  (std::vector<std::string>{"new document",
                                            std::string("error ") + c.title +
                                                " stopped\nThe window shows another library "
                                                "now, so the patches received were not kept."}));
        ASSERT_EQ(watcher.runs.size(), 1u);
        if (c.steps > 1)
            EXPECT_LT(watcher.runs.at(0)->pos, c.steps) << "stopped early";
    }
}

TEST_F(ReceiveAndTransmit, NothingToTransferStartsNoRun) {
    kvtest::TestHost& window = open(0);
    BankSet banks;
    banks.load(window.library());
    TransmitAll(window, banks); // every slot empty
    ReceiveAll(window, BankSet());
    ReceivePatches(window, {}, "Receive Patches");
    EXPECT_TRUE(watcher.runs.empty());
    EXPECT_FALSE(device.isRunActive());
    EXPECT_TRUE(window.log.empty());
}

// Two windows on one device: the second run is refused while the first holds the piano, and
// so are a sysex file and a reconnection.
TEST_F(ReceiveAndTransmit, ASecondRunOnTheSameDeviceIsRefused) {
    kvtest::TestHost& first = open(0);
    const auto second = makeHost(0);
    const int before = rig.piano.count(Kind::Bulk);
    const int identities = rig.piano.count(Kind::Identity);
    // The first run waits for its first sound until the test lets it go on.
    device.beforeSysex = [this](const Sysex& message) {
        if (kvtest::IsBulkRequest(message))
            rig.piano.holdReplies();
        return true;
    };
    ReceivePatches(first, {kUser | 0, kUser | 1}, "Receive Patches");
    ASSERT_TRUE(rig.piano.waitForRequests(Kind::Bulk, before + 1));

    BankSet banks;
    banks.load(second->library());
    ReceiveAll(*second, banks);
    device.deviceConnect();
    EXPECT_EQ(watcher.runs.size(), 1u);
    device.beforeSysex = nullptr;
    rig.piano.releaseReplies();
    ASSERT_TRUE(watcher.waitAll(device));

    EXPECT_EQ(rig.warnings(),
              (std::vector<std::string>{
                  "Receive All cannot start while another transfer with the KV is running.",
                  "Connecting cannot start while another transfer with the KV is running."}));
    EXPECT_EQ(rig.piano.count(Kind::Bulk), before + 2) << "the piano saw one run";
    EXPECT_EQ(rig.piano.count(Kind::Identity), identities + 1) << "one connection check";
    EXPECT_FALSE(device.m_connectedModel.empty());
    EXPECT_TRUE(second->log.empty());

    ReceiveAll(*second, banks); // free again
    EXPECT_EQ(watcher.runs.size(), 2u);
    watcher.runs.at(1)->cancel();
}

} // namespace

namespace {

// A live-set library offers its own banks under "all" for both commands; a sound library
// offers the piano's sounds under "live" for Receive All and has no Transmit All.
TEST_F(ReceiveAndTransmit, TheCommandsOfferTheBanksOfTheLibraryKind) {
    struct Case {
        int kind;
        bool transmit;
        std::vector<std::string> asked;
    };
    // Listed under the folder that holds them, or the device's text of its bank set.
    const std::string library = " | Live Set Library: Sounds";
    const std::string piano = " | Sound Memory: Sounds";
    const std::vector<Case> cases = {
        {0, false, {"banks down.png | Receive All | Select banks to receive: | all" + library}},
        {0, true, {"banks up.png | Transmit All | Select banks to transmit: | all" + library}},
        {1, false, {"banks down.png | Receive All | Select banks to receive: | live" + piano}},
        {1, true, {}},
    };
    kvtest::AnsweringPrompts prompts; // nothing ticked
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + (c.transmit ? " transmit" : " receive"));
        kvtest::TestHost& window = open(c.kind);
        prompts.asked.clear();
        if (c.transmit)
            TransmitAllCommand(window);
        else
            ReceiveAllCommand(window);
        EXPECT_EQ(prompts.asked, c.asked);
        EXPECT_TRUE(watcher.runs.empty());
    }

    // The ticked bank is transferred.
    kvtest::TestHost& window = open(0);
    userGroup(window).patchDumpAt(9)->copyPatchDump(*sound(4, "Ticked"));
    prompts.ticks = {0};
    TransmitAllCommand(window);
    ASSERT_TRUE(watcher.waitAll(device));
    EXPECT_EQ(rig.piano.sound(9).name(), "Ticked");
}

} // namespace
