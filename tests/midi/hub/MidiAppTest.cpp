/*
 * Exercises the hub as the point where traffic fans out to panels: registration, order, removal in
 * mid-call, hand-over from other threads, and ownership of the device. The HubPanels tests share
 * one log that the panels write into, so the expected lines spell out who heard what and in which
 * order. The lifetime tests build their own hubs, because theMidiApp() follows construction and
 * destruction. The queue is pumped by hand, so a call posted from another thread stays unseen
 * until the test lets it run.
 */
#include "midi/hub/MidiApp.h"
#include "RecordingPanel.h"
#include "core/values/Buffer.h"
#include "midi/device/MidiDevice.h"
#include "midi/hub/ColorNames.h"
#include "midi/services/MidiSetupHook.h"
#include "support/QueuePump.h"
#include "support/TestApp.h"
#include "support/midi/MidiPacketRecorder.h"
#include "support/midi/ScopedMidiService.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

using Log = std::vector<std::string>;

// A hub without a device, the panels of a window and two loose ports to report items on.
class HubPanels : public testing::Test {
protected:
    kvtest::TestApp app;
    Log log;
    RecordingPanel a{"A", log}, b{"B", log}, c{"C", log};
    RecordingPanel blank{"Blank", log, true};
    MidiInPort in{nullptr};
    MidiOutPort out{nullptr};
    // Declared last so that it is destroyed first: it holds plain pointers to the panels, which in
    // turn write into the log by reference.
    MidiApp hub;
};

// A repeat, a null and a panel whose isEmpty() is true are all turned away, so five calls leave
// two entries and the first panel keeps its place.
TEST_F(HubPanels, PanelIsRegisteredOnceAndEmptyOrNullPanelsNever) {
    hub.addPanel(&a);
    hub.addPanel(&b);
    hub.addPanel(&a);
    hub.addPanel(&blank);
    hub.addPanel(nullptr);
    EXPECT_EQ(hub.panels(), (std::vector<IPanel*>{&a, &b}));
}

// Removing a null, a stranger or a panel that was refused earlier changes nothing; taking the
// middle one of three leaves the outer two in order.
TEST_F(HubPanels, RemovingKeepsTheOrderAndIgnoresUnknownPanels) {
    for (RecordingPanel* panel : {&a, &b, &c})
        hub.addPanel(panel);
    RecordingPanel stranger{"S", log};
    hub.removePanel(&stranger);
    hub.removePanel(nullptr);
    hub.removePanel(&blank);
    EXPECT_EQ(hub.panels().size(), 3u);
    hub.removePanel(&b);
    EXPECT_EQ(hub.panels(), (std::vector<IPanel*>{&a, &c}));
}

TEST_F(HubPanels, EveryHookReachesEachPanelInRegistrationOrder) {
    out.setName("Out");
    in.setName("In");
    // B goes in before A, so an order taken from names instead of registration would fail the
    // test.
    hub.addPanel(&b);
    hub.addPanel(&a);
    Buffer raw;
    raw.fromString("F0 43 10 F7");
    const Sysex sysex(raw.subspan(0));
    int channel = 3;
    // The short message prints with its status in the lowest byte: 0x90, 0x3C, 0x64 becomes
    // 643C90.
    hub.onSend(out, MidiMessage(0x90, 0x3C, 0x64));
    hub.onSend(out, sysex);
    hub.onSend(out, Patch(0x010203), channel);
    hub.onReceive(in, MidiMessage(0xB0, 0x07, 0x10));
    hub.onReceive(in, sysex);
    hub.onReceive(in, Patch(0x7F7F05), channel);
    hub.onSynthParamChanged(12, 34);
    hub.setAddressItems(0x460012, "Zones");
    EXPECT_EQ(log, (Log{"B sent Out 643C90", "A sent Out 643C90", "B sent Out F0 43 10 F7",
                        "A sent Out F0 43 10 F7", "B sent Out patch 010203 ch3",
                        "A sent Out patch 010203 ch3", "B got In 1007B0", "A got In 1007B0",
                        "B got In F0 43 10 F7", "A got In F0 43 10 F7", "B got In patch 7F7F05 ch3",
                        "A got In patch 7F7F05 ch3", "B param 12=34", "A param 12=34",
                        "B items 460012 Zones", "A items 460012 Zones"}));
}

// Unregisters another panel from its own hook, as a panel cleared by a received value would.
class UnregisteringPanel : public RecordingPanel {
public:
    UnregisteringPanel(Log& log, MidiApp& hub, IPanel& victim)
        : RecordingPanel("U", log), m_hub(hub), m_victim(victim) {}
    void onSynthParamChanged(int param, int value) override {
        RecordingPanel::onSynthParamChanged(param, value);
        // Runs while the hub is still going through its panels, so the hub must cope with its list
        // shrinking during the call. The entry above is logged first and survives either way.
        m_hub.removePanel(&m_victim);
    }

private:
    MidiApp& m_hub;
    IPanel& m_victim;
};

// The victim is registered second, so it is gone before its turn comes. A hub that walked a plain
// copy of its list would still call it and add a B line to the log.
TEST_F(HubPanels, PanelUnregisteredByAnEarlierPanelsHookHearsNothingMore) {
    UnregisteringPanel u(log, hub, b);
    hub.addPanel(&u);
    hub.addPanel(&b);
    hub.onSynthParamChanged(1, 2);
    EXPECT_EQ(log, Log{"U param 1=2"});
}

TEST_F(HubPanels, ItemsReportedOnAnotherThreadReachThePanelsOnTheMainThread) {
    out.setName("Out");
    hub.addPanel(&a);
    std::thread([&] {
        hub.onSend(out, MidiMessage(0x80, 0x3C, 0x00));
        // Lives only inside the thread's function and is gone when the posted call runs, so "ch2"
        // in the log shows that the value was carried along.
        int channel = 2;
        hub.onSend(out, Patch(0x000001), channel);
        hub.onSynthParamChanged(5, 6);
    }).join();
    // The thread has been joined, so an empty log means that the calls wait in the queue, not that
    // they have yet to be made.
    EXPECT_TRUE(log.empty());
    kvtest::PumpOnce();
    EXPECT_EQ(log, (Log{"A sent Out 003C80", "A sent Out patch 000001 ch2", "A param 5=6"}));
}

TEST_F(HubPanels, CallsPostedFromAnotherThreadAreDroppedWhenTheHubDiesFirst) {
    auto other = std::make_unique<MidiApp>();
    other->addPanel(&a);
    std::thread([&] { other->onSynthParamChanged(5, 6); }).join();
    // The hub goes with a call still queued, while the panel and the log live on to show whether
    // that call was delivered after all.
    other.reset();
    kvtest::PumpOnce();
    EXPECT_TRUE(log.empty());
}

TEST_F(HubPanels, ColourProviderReadsColourNamesThroughTheInstalledLookupAsOpaqueColours) {
    EXPECT_EQ(hub.colorProvider("")("Coral"), Color::fromRgb(0, 0, 0, 255)) << "no lookup yet";
    // 0xFF7F50 splits into red FF, green 7F and blue 50, with alpha 255 added. The 0 for an
    // unknown name comes out as opaque black, the same answer as with no lookup at all.
    SetColorNameLookup(
        [](std::string_view name) -> uint32_t { return name == "Coral" ? 0xFF7F50 : 0; });
    for (std::string_view set : {"", "zones"}) {
        auto colour = hub.colorProvider(set);
        EXPECT_EQ(colour("Coral"), Color::fromRgb(0xFF, 0x7F, 0x50, 255));
        EXPECT_EQ(colour("no such colour"), Color::fromRgb(0, 0, 0, 255));
    }
    // The lookup is not tied to this hub and would stay installed; the first check of this test
    // counts on there being none.
    SetColorNameLookup(nullptr);
}

// Null controls are accepted, and the registered panel hears of none of these events.
TEST_F(HubPanels, PanelEventsDoNothingAndParamMenusMayBeExtended) {
    hub.addPanel(&a);
    hub.onValueChanged(nullptr, 1, 0);
    hub.onPanelFocused(&a);
    hub.onPanelDrop(nullptr, {1, 2}, 0);
    EXPECT_TRUE(hub.canAppendParamMenu(nullptr, {"x"}));
    EXPECT_TRUE(log.empty());
}

TEST(MidiAppLifetime, LastHubBuiltIsTheProgramsHubUntilItDies) {
    auto first = std::make_unique<MidiApp>();
    EXPECT_EQ(theMidiApp(), first.get());
    auto second = std::make_unique<MidiApp>();
    EXPECT_EQ(theMidiApp(), second.get());
    // The older hub goes while a newer one is current, so its destructor must leave the newer
    // hub's registration alone.
    first.reset();
    EXPECT_EQ(theMidiApp(), second.get());
    second.reset();
    EXPECT_EQ(theMidiApp(), nullptr);
}

// A device that notes which hub its send hooks would reach while it closes its ports.
class ClosingDevice : public MidiDevice {
public:
    explicit ClosingDevice(std::vector<MidiApp*>& seen)
        : MidiDevice("Maker", "Test", 0), m_seen(seen) {}
    // Closes the ports here because in the base destructor virtual calls no longer reach the
    // override below, and the messages sent on closing would go unrecorded.
    ~ClosingDevice() override { closePorts(); }
    void onSend(MidiOutPort& port, MidiMessage message) override {
        m_seen.push_back(theMidiApp());
        MidiDevice::onSend(port, message);
    }
    using MidiDevice::onSend;

private:
    std::vector<MidiApp*>& m_seen;
};

TEST(MidiAppLifetime, DeviceDeletedWithTheHubClosesItsPortsWithoutReachingTheDeadHub) {
    kvtest::TestApp app;
    ScopedMidiService service;
    MidiPacketRecorder synth;
    service->addDestination("Synth", {}, synth.proc());
    // Declared outside the inner block because the device still writes into it from its
    // destructor.
    std::vector<MidiApp*> seen;
    {
        auto device = std::make_unique<ClosingDevice>(seen);
        device->MidiOut.setName("Synth");
        device->openPorts();
        MidiApp hub(std::move(device));
        ASSERT_TRUE(hub.device()->MidiOut.isOpen());
    }
    EXPECT_EQ(synth.packets().size(), 16u); // All Notes Off on every channel
    // One null for each of the sixteen messages: the hub had already stopped being the program's
    // hub when its device closed the ports.
    EXPECT_EQ(seen, std::vector<MidiApp*>(16, nullptr));
}

// A device that counts its deaths.
class CountedDevice : public MidiDevice {
public:
    explicit CountedDevice(int& deaths) : MidiDevice("Maker", "Test", 0), m_deaths(deaths) {}
    ~CountedDevice() override { ++m_deaths; }

private:
    int& m_deaths;
};

// The second install deletes the first device, which makes 1; the end of the hub deletes the
// second, which makes 2.
TEST(MidiAppLifetime, InstallingADeviceDeletesThePreviousOne) {
    int deaths = 0;
    {
        MidiApp hub;
        EXPECT_EQ(hub.device(), nullptr);
        hub.setDevice(std::make_unique<CountedDevice>(deaths));
        hub.setDevice(std::make_unique<CountedDevice>(deaths));
        EXPECT_EQ(deaths, 1);
        EXPECT_NE(hub.device(), nullptr);
    }
    EXPECT_EQ(deaths, 2);
}

TEST(MidiAppSetup, ShowsTheInstalledDialogForTheDevice) {
    MidiApp bare;
    MidiApp hub(std::make_unique<MidiDevice>("Maker", "Test", 0));
    hub.midiSetup(); // nothing installed: nothing happens
    std::vector<MidiDevice*> shown;
    SetMidiSetupHandler([&](MidiDevice& device) { shown.push_back(&device); });
    // This hub has no device to show, so the handler is not called and only the other hub's device
    // is recorded.
    bare.midiSetup();
    hub.midiSetup();
    // The handler refers to the local vector, so it must be removed before that vector goes out of
    // scope.
    SetMidiSetupHandler({});
    EXPECT_EQ(shown, std::vector<MidiDevice*>{hub.device()});
}

// The device's receive path ends at the hub, which hands each item to every panel.
TEST(MidiAppTraffic, ReceivedPatchReachesEveryPanelOnce) {
    kvtest::TestApp app;
    ScopedMidiService service;
    const MidiEndpointRef keys = service->addSource("Keys");
    MidiApp hub(std::make_unique<MidiDevice>("Maker", "Test", 0));
    Log log;
    RecordingPanel a{"A", log}, b{"B", log};
    hub.addPanel(&a);
    hub.addPanel(&b);
    hub.device()->MidiIn.setName("Keys");
    hub.device()->openPorts();
    Buffer bytes;
    // Controller 0 carries bank byte 01, controller 32 (0x20) bank byte 02 and C0 program 03;
    // together they make the single patch 010203 on channel 0.
    bytes.fromString("B0 00 01 B0 20 02 C0 03");
    service->emit(keys, bytes.subspan(0));
    ASSERT_TRUE(service->waitIdle());
    ASSERT_TRUE(kvtest::PumpUntil([&] { return log.size() >= 2; })) << "nothing reached the panels";
    // One more pump after both lines have arrived, so that a second delivery would show up in the
    // log.
    kvtest::PumpOnce();
    EXPECT_EQ(log, (Log{"A got Keys patch 010203 ch0", "B got Keys patch 010203 ch0"}));
}

} // namespace
