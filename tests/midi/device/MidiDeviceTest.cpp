#include "midi/device/MidiDevice.h"
#include "core/app/CoreApp.h"
#include "core/text/Format.h"
#include "core/values/Buffer.h"
#include "midi/hub/MidiApp.h"
#include "midi/ports/LoopbackMidiService.h"
#include "support/QueuePump.h"
#include "support/TestApp.h"
#include "support/midi/MidiPacketRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

namespace {

using namespace std::chrono_literals;

// The program's hub as the device sees it: records every item handed to it, in order.
class RecordingHub : public MidiApp {
public:
    std::vector<std::string> items() const {
        std::lock_guard lock(m_mutex);
        return m_items;
    }
    void onReceive(MidiInPort& port, MidiMessage message) override {
        add(qv::sprintf("%s msg %06X", port.name(), message.word()));
    }
    void onReceive(MidiInPort& port, const Sysex& message) override {
        add(qv::sprintf("%s sysex %s", port.name(), message.toString()));
    }
    void onReceive(MidiInPort& port, Patch patch, int& channel) override {
        add(qv::sprintf("%s patch %06X ch%d", port.name(), static_cast<uint32_t>(patch), channel));
    }
    void onSend(MidiOutPort&, MidiMessage message) override {
        add(qv::sprintf("sent msg %06X", message.word()));
    }
    void onSend(MidiOutPort&, Patch patch, int& channel) override {
        add(qv::sprintf("sent patch %06X ch%d", static_cast<uint32_t>(patch), channel));
    }

private:
    void add(std::string item) {
        std::lock_guard lock(m_mutex);
        m_items.push_back(std::move(item));
    }
    mutable std::mutex m_mutex;
    std::vector<std::string> m_items;
};

// A device that knows one instrument: identity replies with manufacturer 0x7D name "Test".
class TestDevice : public MidiDevice {
public:
    TestDevice() : MidiDevice("Maker", "Test", 0) {}
    ~TestDevice() override { closePorts(); }
    std::string checkId(std::span<const uint8_t> reply) const override {
        return reply.size() > 5 && reply[5] == 0x7D ? "Test" : "";
    }
    bool hasDeviceId() const override { return deviceNumbers; }
    bool deviceNumbers = false;
};

class RefusingFilter : public IMidiProcessor {
public:
    bool processMessage(MidiInPort&, MidiMessage message) override {
        ++asked;
        return (message.status() & 0xF0) != 0x90;
    }
    std::atomic<int> asked{0};
};

class DevicePorts : public testing::Test {
protected:
    DevicePorts() {
        UseMidiService(service);
        keys = service->addSource("Keys");
        aux = service->addSource("Aux");
        service->addDestination("Synth", {}, synth.proc());
        service->addDestination("AuxOut", {}, auxOut.proc());
        device.MidiIn.setName("Keys");
        device.MidiOut.setName("Synth");
        device.AuxIn.setName("Aux");
        device.AuxOut.setName("AuxOut");
        device.openPorts();
    }
    ~DevicePorts() override {
        device.closePorts();
        UseMidiService(nullptr);
    }

    void emit(MidiEndpointRef source, const std::string& hex) {
        Buffer bytes;
        bytes.fromString(hex);
        service->emit(source, bytes.subspan(0));
        ASSERT_TRUE(service->waitIdle());
        kvtest::PumpFor(5);
    }

    kvtest::TestApp app{"KV Test"};
    std::shared_ptr<LoopbackMidiService> service = std::make_shared<LoopbackMidiService>();
    RecordingHub hub;
    MidiPacketRecorder synth, auxOut;
    MidiEndpointRef keys = 0, aux = 0;
    TestDevice device;
};

TEST_F(DevicePorts, BankSelectAndProgramChangeAreReportedAsOnePatch) {
    emit(keys, "C0 05");             // no bank select yet: only remembered
    emit(keys, "B1 00 01 B1 20 02"); // a bank select alone is never reported
    emit(keys, "C1 03 90 3C 64");
    EXPECT_EQ(hub.items(), (std::vector<std::string>{"Keys patch 010203 ch1", "Keys msg 643C90"}));
}

TEST_F(DevicePorts, TrackingIsSharedByAllInputPorts) {
    emit(aux, "B2 00 3F B2 20 04");
    emit(keys, "C2 07");
    EXPECT_EQ(hub.items().back(), "Keys patch 3F0407 ch2");
}

// Every channel voice message played goes thru, on any channel, bank select and program change
// too (though they are only tracked), and so does the clock; active sensing goes nowhere, and a
// system common message only to the hook.
TEST_F(DevicePorts, LivePlayingFromTheMainInputGoesThruToTheAuxiliaryOutput) {
    emit(keys, "90 3C 64 80 3C 40 A0 3C 20 B0 07 64 B0 00 01 C0 05 D0 40 EF 00 40 F8 FE F3 01");
    EXPECT_EQ(auxOut.packets(),
              (std::vector<std::string>{"90 3C 64", "80 3C 40", "A0 3C 20", "B0 07 64", "B0 00 01",
                                        "C0 05", "D0 40", "EF 00 40", "F8"}));
    EXPECT_EQ(hub.items(),
              (std::vector<std::string>{"Keys msg 643C90", "Keys msg 403C80", "Keys msg 203CA0",
                                        "Keys msg 6407B0", "Keys msg 0040D0", "Keys msg 4000EF",
                                        "Keys msg 0001F3"}));

    const size_t passed = auxOut.packets().size();
    device.m_auxMode = 1; // remote: no thru
    emit(keys, "90 3E 64");
    EXPECT_EQ(auxOut.packets().size(), passed);
    EXPECT_EQ(hub.items().back(), "Keys msg 643E90");
}

TEST_F(DevicePorts, AuxiliaryInputReachesTheMainOutputOnEightChannelsInReceiveMode1) {
    device.m_receiveType = 1;
    emit(aux, "94 3C 64 F8");
    std::vector<std::string> expected;
    for (int ch = 0; ch < 8; ++ch)
        expected.push_back(qv::sprintf("%02X 3C 64", 0x90 + ch));
    expected.push_back("F8"); // not a channel message: passed on once
    EXPECT_EQ(synth.packets(), expected);
}

// The main output gets only what came in on the auxiliary input: playing on the keys, when the
// auxiliary output is not open, is not echoed back to the piano; nor is anything passed on from
// an auxiliary input named like the main input.
TEST_F(DevicePorts, OnlyTheAuxiliaryInputIsPassedOnToTheMainOutput) {
    device.AuxOut.close();
    emit(keys, "90 3C 64");
    EXPECT_EQ(synth.packets(), std::vector<std::string>{});

    device.AuxIn.setName("Keys");
    device.openPorts();
    synth.clear(); // the reopened output's All Notes Off
    emit(keys, "90 3C 64");
    EXPECT_TRUE(synth.packets().empty());
}

TEST_F(DevicePorts, RefusedMessageIsDroppedCompletely) {
    RefusingFilter filter;
    device.addMidiProcessor(&filter);
    device.addMidiProcessor(&filter); // once only
    emit(keys, "90 3C 64 B0 07 64");
    EXPECT_EQ(filter.asked, 2);
    EXPECT_TRUE(auxOut.packets() == std::vector<std::string>{"B0 07 64"});
    EXPECT_EQ(hub.items(), std::vector<std::string>{"Keys msg 6407B0"});
    device.removeMidiProcessor(&filter);
    emit(keys, "90 3C 64");
    EXPECT_EQ(filter.asked, 2);
}

TEST_F(DevicePorts, BankSelectsAreFoldedIntoOnePatchOnTheWayOut) {
    MidiMessage program(0xC0, 3, 0);
    EXPECT_FALSE(device.MidiOut.sendMidiMessage(program, SendMethod::Normal)); // no bank yet
    MidiMessage msb(0xB0, 0, 1), lsb(0xB0, 32, 2), volume(0xB0, 7, 100);
    device.MidiOut.sendMidiMessage(msb, SendMethod::Normal);
    device.MidiOut.sendMidiMessage(lsb, SendMethod::Normal);
    device.MidiOut.sendMidiMessage(program, SendMethod::Normal);
    device.MidiOut.sendMidiMessage(volume, SendMethod::Normal);
    EXPECT_EQ(synth.packets(),
              (std::vector<std::string>{"B0 00 01", "B0 20 02", "C0 03", "B0 07 64"}));
    EXPECT_EQ(hub.items(), (std::vector<std::string>{"sent patch 010203 ch0", "sent msg 6407B0"}));
}

TEST_F(DevicePorts, DeviceNumberIsStampedIntoSysexWithoutOne) {
    device.deviceNumbers = true;
    device.m_deviceId = 3;
    Buffer bytes;
    bytes.fromString("F0 43 10 7F 1C 08 20 00 0B 05 F7");
    Sysex plain(bytes.subspan(0));
    device.MidiOut.sendSysex(plain, SendMethod::Quiet);
    bytes.fromString("F0 43 11 7F 1C 08 20 00 0B 05 F7");
    Sysex numbered(bytes.subspan(0));
    device.MidiOut.sendSysex(numbered, SendMethod::Quiet);
    EXPECT_EQ(synth.packets(), (std::vector<std::string>{"F0 43 13 7F 1C 08 20 00 0B 05 F7",
                                                         "F0 43 11 7F 1C 08 20 00 0B 05 F7"}));
}

TEST_F(DevicePorts, ParameterWithoutAddressSendsNothing) {
    EXPECT_FALSE(device.paramChange(MidiParam(0xFFFFFFFF, 1, false), 5));
    EXPECT_FALSE(device.paramRequest(MidiParam(0xFFFFFFFF, 1, false)));
    EXPECT_FALSE(device.bulkRequest(0xFFFFFFFF));
    EXPECT_TRUE(synth.packets().empty());
}

TEST_F(DevicePorts, UnsolicitedIdentityReplyConnectsTheDevice) {
    std::vector<std::pair<bool, bool>> signals;
    qv::scoped_connection c = device.connectionChanged.connect([&](bool connected, bool first) {
        signals.push_back({connected, first});
    });
    emit(keys, "F0 7E 7F 06 02 41 00 00 00 00 F7"); // someone else's instrument
    EXPECT_TRUE(signals.empty());
    emit(keys, "F0 7E 7F 06 02 7D 00 00 00 00 F7");
    ASSERT_EQ(signals.size(), 1u);
    EXPECT_TRUE(signals[0].first);
    EXPECT_EQ(device.connectionStatus(), "Test connected");
    emit(keys, "F0 7E 7F 06 02 7D 00 00 00 00 F7"); // the same model again: nothing
    device.connectModel("Test");
    EXPECT_EQ(signals.size(), 1u);
    device.deviceDisconnect();
    device.deviceDisconnect();
    ASSERT_EQ(signals.size(), 2u);
    EXPECT_EQ(signals[1], std::make_pair(false, false));
    EXPECT_EQ(device.connectionStatus(), "Not connected");
}

TEST_F(DevicePorts, IdentityRequestTimesOutWithoutAReply) {
    device.m_replyTimeout = 20;
    EXPECT_EQ(device.syncIdRequest(), "");
    EXPECT_EQ(synth.packets(), std::vector<std::string>{"F0 7E 00 06 01 F7"});
}

TEST_F(DevicePorts, PostedWorkDoesNotOutliveTheDevice) {
    auto other = std::make_unique<TestDevice>();
    other->MidiIn.setName("Keys");
    other->openPorts();
    Buffer bytes;
    bytes.fromString("90 3C 64");
    service->emit(keys, bytes.subspan(0));
    ASSERT_TRUE(service->waitIdle());
    other.reset(); // its posted hand-offs are still queued
    kvtest::PumpFor(5);
    EXPECT_EQ(hub.items().size(), 1u); // only this fixture's device reported
}

// A device that counts the short messages its input ports handed it, without synchronising
// with anyone: the count tells the test that a delivery is done, yet orders nothing.
class CountingDevice : public TestDevice {
public:
    void drvReceive(MidiInPort& port, MidiMessage message) override {
        TestDevice::drvReceive(port, message);
        handled.fetch_add(1, std::memory_order_relaxed);
    }
    using TestDevice::drvReceive;
    std::atomic<int> handled{0};
};

// A keyboard that plays a note when an input port connects to it, and plays one while an
// output port opens (an output port lists the destinations just before it takes its handles)
// when an input port is connected then, waiting until that note has been handed on.
class EagerKeysService : public LoopbackMidiService {
public:
    bool connectSource(MidiPortRef port, MidiEndpointRef source) override {
        const bool connected = LoopbackMidiService::connectSource(port, source);
        play();
        return connected;
    }
    std::vector<MidiEndpoint> destinations() override {
        auto list = LoopbackMidiService::destinations();
        if (device && connectionCount(keys) > 0) {
            const int before = device->handled.load(std::memory_order_relaxed);
            play();
            // A relaxed spin, so that ThreadSanitizer sees no order between the receive thread's
            // look at the output and the handles the output is about to take.
            const auto deadline = std::chrono::steady_clock::now() + 10s;
            while (device->handled.load(std::memory_order_relaxed) == before &&
                   std::chrono::steady_clock::now() < deadline)
                std::this_thread::yield();
        }
        return list;
    }
    void play() {
        const uint8_t note[] = {0x90, 0x3C, 0x64};
        emit(keys, note);
    }
    MidiEndpointRef keys = 0;
    CountingDevice* device = nullptr;
};

// The thru runs on the receive thread: the output it sends on must not be opening meanwhile,
// neither at the first opening nor when the device opens its open ports again.
TEST(DevicePortOpening, PlayingThatArrivesWhileThePortsOpenGoesThru) {
    kvtest::TestApp app{"KV Test"};
    auto service = std::make_shared<EagerKeysService>();
    UseMidiService(service);
    service->keys = service->addSource("Keys");
    MidiPacketRecorder auxOut;
    service->addDestination("Synth");
    service->addDestination("AuxOut", {}, auxOut.proc());
    {
        CountingDevice device;
        device.MidiIn.setName("Keys");
        device.MidiOut.setName("Synth");
        device.AuxOut.setName("AuxOut");
        service->device = &device;
        for (int opening = 1; opening <= 2; ++opening) {
            auxOut.clear();
            device.openPorts();
            ASSERT_TRUE(service->waitIdle());
            const auto sent = auxOut.packets();
            EXPECT_NE(std::find(sent.begin(), sent.end(), "90 3C 64"), sent.end())
                << "opening " << opening;
        }
        device.closePorts();
        service->device = nullptr;
    }
    UseMidiService(nullptr);
}

// A device whose aux input can copy to eight channels, so "ReceiveType" is kept too.
class Rec8Device : public TestDevice {
public:
    bool hasRec8() const override { return rec8; }
    bool rec8 = true;
};

TEST(DeviceSettings, RestoresItsSettingsAndPortNamesInTheNextRun) {
    kvtest::TestApp test;
    {
        Rec8Device device;
        device.m_sysexDelay = 40;
        device.m_deviceId = 0x10;
        device.m_receiveType = 1;
        device.MidiIn.setName("Keys");
        device.AuxOut.setName("Sound Module");
        device.toRegistry();
    }
    test.restart();
    Rec8Device device;
    device.fromRegistry();
    EXPECT_EQ(device.m_sysexDelay, 40);
    EXPECT_EQ(device.m_deviceId, 0x10);
    EXPECT_EQ(device.m_receiveType, 1);
    EXPECT_EQ(device.MidiIn.name(), "Keys");
    EXPECT_EQ(device.AuxOut.name(), "Sound Module");
    EXPECT_FALSE(device.MidiOut.hasName());
    EXPECT_FALSE(device.MidiIn.isOpen()); // restoring opens nothing

    Rec8Device plain;
    plain.rec8 = false;
    plain.fromRegistry(); // "ReceiveType" is only read by a device that has the mode
    EXPECT_EQ(plain.m_receiveType, 0);
}

TEST(DeviceSettings, SettingBothMainPortsKeepsTheirNames) {
    kvtest::TestApp test;
    {
        TestDevice device;
        device.setPorts("Keys", "Synth");
    }
    test.restart();
    TestDevice device;
    device.fromRegistry();
    EXPECT_EQ(device.MidiIn.name(), "Keys");
    EXPECT_EQ(device.MidiOut.name(), "Synth");
}

} // namespace
