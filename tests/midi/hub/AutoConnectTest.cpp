#include "RecordingPanel.h"
#include "core/values/Buffer.h"
#include "device_kv/KvSoundMap.h"
#include "device_kv/Vorel.h"
#include "midi/hub/MidiApp.h"
#include "midi/services/Progress.h"
#include "support/QueuePump.h"
#include "support/TestApp.h"
#include "support/midi/ScopedMidiService.h"
#include "support/piano/SimulatedPiano.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>

namespace {

using Log = std::vector<std::string>;
using Kind = kvtest::SimulatedPiano::Kind;
using kvtest::kAnswerMs;
using kvtest::PumpUntil;
using kvtest::WaitUntil;

std::vector<uint8_t> Bytes(const std::string& hex) {
    Buffer buffer;
    buffer.fromString(hex);
    return {buffer.begin(), buffer.end()};
}

// An instrument of another maker on a source and a destination of its own name. Asked for its
// identity, it plays a note (delivered before it goes on), runs the test's hook and answers
// with an identity that the KV device does not know.
class ForeignInstrument {
public:
    ForeignInstrument(LoopbackMidiService& service, const std::string& name) : m_service(service) {
        m_source = service.addSource(name);
        m_destination =
            service.addDestination(name, {}, [this](MidiPacketList packets) { receive(packets); });
    }
    ~ForeignInstrument() {
        m_service.removeEndpoint(m_destination);
        m_service.removeEndpoint(m_source);
    }
    ForeignInstrument(const ForeignInstrument&) = delete;
    ForeignInstrument& operator=(const ForeignInstrument&) = delete;

    int asked() const { return m_asked; }
    std::function<void()> onAsked; // runs on the thread that asked

private:
    void receive(MidiPacketList packets) {
        std::vector<uint8_t> bytes;
        for (const MidiPacket& packet : packets)
            bytes.insert(bytes.end(), packet.bytes.begin(), packet.bytes.end());
        if (bytes.size() != 6 || bytes[0] != 0xF0 || bytes[1] != 0x7E || bytes[3] != 0x06 ||
            bytes[4] != 0x01)
            return;
        ++m_asked;
        m_service.emit(m_source, Bytes("90 3C 64"));
        m_service.waitIdle();
        if (onAsked)
            onAsked();
        m_service.emit(m_source, Bytes("F0 7E 10 06 02 41 10 02 00 00 00 01 00 00 F7"));
    }

    LoopbackMidiService& m_service;
    MidiEndpointRef m_source = 0;
    MidiEndpointRef m_destination = 0;
    std::atomic<int> m_asked{0};
};

// The KV device owned by the program's hub, a panel on the hub, and the MIDI ports of the
// system on a loopback service that each test fills before it connects.
class AutoConnect : public testing::Test {
protected:
    AutoConnect() {
        device().m_settleTime = 5;
        // The piano's own 50 ms is too tight for a loaded test machine: a late answer would be
        // heard while the next output is asked.
        device().m_replyTimeout = kAnswerMs;
        hub.addPanel(&panel);
        SetProgressShowHandler([this](const std::shared_ptr<ProgressDlg>& shown) {
            std::lock_guard lock(m_mutex);
            m_dlg = shown;
            m_shown.notify_all();
        });
        connection = device().connectionChanged.connect([this](bool connected, bool first) {
            signals.push_back({connected, first});
        });
    }
    ~AutoConnect() override { SetProgressShowHandler({}); }

    Vorel& device() { return static_cast<Vorel&>(*hub.device()); }

    // The dialog of the scan, once shown; any thread.
    std::shared_ptr<ProgressDlg> dialog() {
        std::unique_lock lock(m_mutex);
        m_shown.wait_for(lock, std::chrono::seconds(5), [this] { return m_dlg != nullptr; });
        return m_dlg;
    }
    bool wasShown() {
        std::lock_guard lock(m_mutex);
        return m_dlg != nullptr;
    }
    // Pumps until the scan's dialog has closed and its done function has run.
    bool scanEnded() {
        auto dlg = dialog();
        return dlg && PumpUntil([&] { return dlg->isClosed(); }, 4 * kAnswerMs);
    }
    bool connect() {
        hub.autoConnect();
        return scanEnded();
    }

    kvtest::TestApp app;
    ScopedMidiService service;
    Log log;
    RecordingPanel panel{"P", log};
    MidiApp hub{std::make_unique<Vorel>()};
    qv::scoped_connection connection;
    std::vector<std::pair<bool, bool>> signals;

private:
    std::mutex m_mutex;
    std::condition_variable m_shown;
    std::shared_ptr<ProgressDlg> m_dlg;
};

TEST_F(AutoConnect, FindsThePianoOnTheThirdOutputAndConnectsItWhenTheRunHasEnded) {
    service->addDestination("Alpha Synth"); // silent
    ForeignInstrument foreign(*service, "Beta Keys");
    kvtest::SimulatedPiano piano(*service, "KV Piano");
    ASSERT_TRUE(connect());
    auto dlg = dialog();
    EXPECT_EQ(dlg->title(), "KV Connect");
    EXPECT_EQ(dlg->pos, 3);
    EXPECT_EQ(dlg->messages(), (Log{"KV Connect...", "Trying Alpha Synth...", "Trying Beta Keys...",
                                    "Trying KV Piano...", "DA88 connected!"}));
    EXPECT_EQ(foreign.asked(), 1);
    EXPECT_EQ(piano.count(Kind::Identity), 1); // no second probe after the scan

    EXPECT_EQ(device().MidiIn.name(), "KV Piano");
    EXPECT_EQ(device().MidiOut.name(), "KV Piano");
    EXPECT_TRUE(device().MidiIn.isOpen());
    EXPECT_TRUE(device().MidiOut.isOpen());
    EXPECT_EQ(app.app().readProfileString("", "MidiIn", ""), "KV Piano");
    EXPECT_EQ(app.app().readProfileString("", "MidiOut", ""), "KV Piano");
    EXPECT_EQ(device().m_connectedModel, "DA88");
    ASSERT_EQ(signals.size(), 1u);
    EXPECT_TRUE(signals[0].first);
    EXPECT_EQ(service->portCount(), 2); // the scan's own ports are gone
    // The settings of the connection reach the piano through the ports the scan found.
    ASSERT_TRUE(service->waitIdle());
    EXPECT_EQ(piano.systemValue(KV_TX_PARAMS), 1);
}

TEST_F(AutoConnect, SoftSynthAloneTakesItsOnlyStepWithoutBeingAsked) {
    ForeignInstrument synth(*service, "Microsoft GS Wavetable Synth");
    ASSERT_TRUE(connect());
    auto dlg = dialog();
    EXPECT_EQ(synth.asked(), 0);
    EXPECT_EQ(dlg->messages(), (Log{"KV Connect...", "KV not found..."}));
    EXPECT_EQ(dlg->pos, 1);
    EXPECT_TRUE(device().m_connectedModel.empty());
    EXPECT_TRUE(signals.empty());
}

TEST_F(AutoConnect, NoInstrumentOfTheDeviceAnsweringEndsWithNotFound) {
    service->addDestination("Alpha Synth");
    ForeignInstrument foreign(*service, "Beta Keys");
    ASSERT_TRUE(connect());
    auto dlg = dialog();
    EXPECT_EQ(dlg->messages(), (Log{"KV Connect...", "Trying Alpha Synth...", "Trying Beta Keys...",
                                    "KV not found..."}));
    EXPECT_TRUE(device().m_connectedModel.empty());
    EXPECT_FALSE(device().MidiOut.isOpen());
    EXPECT_EQ(app.app().readProfileString("", "MidiOut", "unset"), "unset");
    EXPECT_TRUE(signals.empty());
    EXPECT_EQ(service->portCount(), 0);
}

TEST_F(AutoConnect, NoOutputPortShowsNoDialog) {
    service->addSource("Only Input");
    hub.autoConnect();
    kvtest::PumpFor(20);
    EXPECT_FALSE(wasShown());
    EXPECT_EQ(service->portCount(), 0);
    EXPECT_TRUE(signals.empty());
}

// The calls the device posted for a message from a temporary input port name that port: it must
// still exist when they run, however late the main thread gets to them.
TEST_F(AutoConnect, CancelLeavesTheDeviceDisconnectedAndFreesTheScansPortsAfterTheirPostedCalls) {
    ForeignInstrument foreign(*service, "Beta Keys");
    kvtest::SimulatedPiano piano(*service, "KV Piano");
    foreign.onAsked = [this] { dialog()->cancel(); };
    device().setPorts("KV Piano", "KV Piano");
    device().openPorts();
    hub.autoConnect();
    auto dlg = dialog();
    ASSERT_NE(dlg, nullptr);
    // The main thread stays away from the queue until the worker is done with its ports.
    ASSERT_TRUE(WaitUntil([&] { return !dlg->isRunning(); }, 4 * kAnswerMs))
        << "the scan did not stop";
    ASSERT_TRUE(scanEnded());

    EXPECT_TRUE(dlg->wasCanceled());
    // Cancelled: no completion text.
    EXPECT_EQ(dlg->messages(), (Log{"KV Connect...", "Trying Beta Keys..."}));
    EXPECT_FALSE(dlg->isCompleted());
    EXPECT_EQ(piano.count(Kind::Identity), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "P got Beta Keys 643C90"), 1);
    EXPECT_TRUE(device().m_connectedModel.empty());
    EXPECT_FALSE(device().MidiIn.isOpen());
    EXPECT_FALSE(device().MidiOut.isOpen());
    EXPECT_EQ(service->portCount(), 0);
    EXPECT_TRUE(signals.empty());
}

TEST_F(AutoConnect, HubDyingDuringTheScanWaitsForTheWorkerToLeaveTheDevice) {
    ForeignInstrument foreign(*service, "Beta Keys");
    kvtest::SimulatedPiano piano(*service, "KV Piano");
    std::atomic<bool> asked{false};
    foreign.onAsked = [&] { asked = true; };
    auto other = std::make_unique<MidiApp>(std::make_unique<Vorel>());
    other->device()->m_settleTime = 0;
    other->autoConnect();
    ASSERT_TRUE(WaitUntil([&] { return asked.load(); })) << "the scan never asked";
    other.reset();
    // The worker may have passed its stop check before the hub died and asked the piano once;
    // once the hub is gone it must have left the device: nothing more is sent.
    const int askedBeforeDeath = piano.count(Kind::Identity);
    EXPECT_LE(askedBeforeDeath, 1);
    kvtest::PumpFor(10);
    EXPECT_EQ(piano.count(Kind::Identity), askedBeforeDeath);
    EXPECT_EQ(service->portCount(), 0);
}

} // namespace
