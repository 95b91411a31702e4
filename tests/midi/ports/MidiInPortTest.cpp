/*
 * Exercises the input port as the program uses it, on top of the loopback service. A port is given
 * a name, open looks for the source of that name and connects to it, and the packets emitted there
 * reach the device as whole messages. The fixture installs a service with two sources and then
 * calls InitMidiPorts. Further tests let single steps of opening fail and check that the chosen
 * name survives a restart.
 */
#include "midi/ports/MidiInPort.h"

#include "support/TestApp.h"
#include "support/midi/FakePortDevice.h"
#include "support/midi/MidiBytes.h"
#include "support/midi/ScopedMidiService.h"

#include <gtest/gtest.h>

namespace {

using Texts = std::vector<std::string>;

class MidiInPortTest : public testing::Test {
protected:
    void SetUp() override {
        // The port's name for this source is the model, a space and the source name, "DA88 Port
        // 1"; a source without a model goes by its name alone.
        piano = service->addSource("Port 1", "DA88");
        service->addSource("Keyboard");
        InitMidiPorts();
    }

    // The ports are locals of the tests, so they are destroyed before the device and the service
    // they refer to.
    ScopedMidiService service;
    MidiEndpointRef piano = 0;
    FakePortDevice device;
};

TEST_F(MidiInPortTest, OpensThePortOfItsNameAsTheProgramsClient) {
    MidiInPort port(&device);
    // Three names that cannot be opened: no name yet, the entry for no port, and one that matches
    // no source.
    EXPECT_FALSE(port.open());
    port.setName("(none)");
    EXPECT_FALSE(port.open());
    port.setName("USB MIDI");
    EXPECT_FALSE(port.open());
    EXPECT_FALSE(port.isOpen());

    port.setName("DA88 Port 1");
    EXPECT_TRUE(port.open());
    EXPECT_TRUE(port.isOpen());
    EXPECT_EQ(service->clientName(), "REDAR");
    EXPECT_EQ(service->connectionCount(piano), 1);
    // Opening again reopens: still one connection.
    EXPECT_TRUE(port.open());
    EXPECT_EQ(service->connectionCount(piano), 1);
}

TEST_F(MidiInPortTest, HandsEachMessageToTheDevice) {
    MidiInPort port(&device);
    port.setName("DA88 Port 1");
    ASSERT_TRUE(port.open());
    service->emit(piano, HexBytes("F0 43 10 7F 1C 00 F7"));
    service->emit(piano, HexBytes("90 3C 64 3E 64"));
    // The packets go out in a single list. The clock byte, alone in its packet, is skipped and
    // does not break the message around it, so four messages arrive in total.
    service->emitPackets(piano, {HexBytes("F0 43 10"), HexBytes("F8"), HexBytes("7F 1C 00 F7")});
    ASSERT_TRUE(service->waitIdle());
    EXPECT_EQ(device.received(),
              (Texts{"F0 43 10 7F 1C 00 F7", "90 3C 64", "90 3E 64", "F0 43 10 7F 1C 00 F7"}));
}

TEST_F(MidiInPortTest, JoinsADumpCutIntoSmallPackets) {
    std::vector<uint8_t> dump(1000, 0x15);
    dump.front() = 0xF0;
    dump.back() = 0xF7;
    MidiInPort port(&device);
    port.setName("DA88 Port 1");
    ASSERT_TRUE(port.open());
    // 1000 bytes cut at seven make 142 full packets and a last one of six, which have to come out
    // as a single message.
    service->emit(piano, dump, 7);
    ASSERT_TRUE(service->waitIdle());
    EXPECT_EQ(device.received(), Texts{HexText(dump)});
}

TEST_F(MidiInPortTest, DeliversNothingOnceClosed) {
    MidiInPort port(&device);
    port.setName("DA88 Port 1");
    ASSERT_TRUE(port.open());
    port.close();
    EXPECT_FALSE(port.isOpen());
    // Closing must undo both steps of opening: the connection to the source and the port in the
    // service.
    EXPECT_EQ(service->connectionCount(piano), 0);
    EXPECT_EQ(service->portCount(), 0);
    service->emit(piano, HexBytes("C0 05"));
    ASSERT_TRUE(service->waitIdle());
    EXPECT_TRUE(device.received().empty());
}

TEST_F(MidiInPortTest, NamingClosesThePort) {
    MidiInPort port(&device);
    port.setName("DA88 Port 1");
    ASSERT_TRUE(port.open());
    // The new name belongs to an existing source, yet the port stays closed until it is opened
    // again.
    port.setName("Keyboard");
    EXPECT_FALSE(port.isOpen());
    EXPECT_EQ(service->connectionCount(piano), 0);
}

TEST_F(MidiInPortTest, WithoutADeviceReceivesButDeliversNothing) {
    MidiInPort port(nullptr);
    port.setName("DA88 Port 1");
    ASSERT_TRUE(port.open());
    // The bytes are still parsed with nobody to receive them; the test is passed if this gets
    // through without harm.
    service->emit(piano, HexBytes("F0 43 F7 90 3C 64"));
    EXPECT_TRUE(service->waitIdle());
}

TEST_F(MidiInPortTest, ComparesByServicePort) {
    MidiInPort a(&device);
    MidiInPort b(&device);
    // Neither has a port in the service yet, so they count as equal. Once open, each has its own,
    // even though both carry the same name.
    EXPECT_TRUE(a == b);
    a.setName("DA88 Port 1");
    b.setName("DA88 Port 1");
    ASSERT_TRUE(a.open());
    EXPECT_FALSE(a == b);
    ASSERT_TRUE(b.open());
    EXPECT_FALSE(a == b);
    EXPECT_TRUE(a == a);
}

// A service that refuses one step of opening a port.
class RefusingService : public LoopbackMidiService {
public:
    enum class Step { Client, Port, Connect };
    explicit RefusingService(Step step) : m_step(step) {}
    bool createClient(const std::string& name) override {
        return m_step != Step::Client && LoopbackMidiService::createClient(name);
    }
    MidiPortRef createInputPort(const std::string& name, MidiReadProc read) override {
        // 0 is the service's sign for a port that was not made.
        return m_step == Step::Port ? 0 : LoopbackMidiService::createInputPort(name, read);
    }
    bool connectSource(MidiPortRef port, MidiEndpointRef source) override {
        return m_step != Step::Connect && LoopbackMidiService::connectSource(port, source);
    }

private:
    Step m_step;
};

TEST(MidiInPortFailure, EveryRefusedStepLeavesThePortClosed) {
    // Refusing the connection is the case that matters most for the count below: by then the
    // service has already made the port, so it must be disposed again.
    for (auto step : {RefusingService::Step::Client, RefusingService::Step::Port,
                      RefusingService::Step::Connect}) {
        auto service = std::make_shared<RefusingService>(step);
        service->addSource("Port 1");
        UseMidiService(service);
        InitMidiPorts();
        {
            // The inner scope destroys the port before the ports are counted and before the
            // service is replaced.
            MidiInPort port(nullptr);
            port.setName("Port 1");
            EXPECT_FALSE(port.open());
            EXPECT_FALSE(port.isOpen());
        }
        EXPECT_EQ(service->portCount(), 0);
        // The service is global, so it is taken out again for the tests that follow.
        UseMidiService(nullptr);
    }
}

TEST(MidiPortSettings, KeepsTheChosenNameUnderItsKeyAcrossRuns) {
    kvtest::TestApp test;
    FakePortDevice device;
    {
        MidiInPort port(&device);
        port.setName("DA88 Port 1");
        port.toRegistry("MidiIn");
    }
    test.restart();
    MidiInPort port(&device);
    // Another name is set first, so the check can only pass if fromRegistry really replaces it.
    port.setName("Keyboard");
    port.fromRegistry("MidiIn");
    EXPECT_EQ(port.name(), "DA88 Port 1");
    port.fromRegistry("MidiIn2"); // nothing stored: unnamed
    EXPECT_FALSE(port.hasName());
}

} // namespace
