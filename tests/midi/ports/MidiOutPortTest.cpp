/*
 * Checks what an output port puts on the wire, in which order, and when it pauses or tells its
 * device. The fixture lists a recorded destination, opens a port on it and collects sends, device
 * calls and pauses as strings in one log, so that a test can compare how they interleave. Sending
 * is tested at two levels: drvSend goes to the wire without asking the device, while the calls
 * above it log canSend first and, on a normal send, onSend afterwards. The later tests close the
 * port, unplug its destination, hold traffic in a queue and send from several threads.
 */
#include "midi/ports/MidiOutPort.h"

#include "support/midi/FakePortDevice.h"
#include "support/midi/MidiBytes.h"
#include "support/midi/ScopedMidiService.h"

#include <gtest/gtest.h>

#include <future>

namespace {

using namespace std::chrono_literals;
using Texts = std::vector<std::string>;
using Lists = std::vector<Texts>;

// The size must be at least 2: at 1 the F7 would overwrite the F0, and at 0 the last index would
// lie outside the buffer. The filler 11 is below 80, so it counts as a data byte.
Buffer SysexOfSize(int size) {
    Buffer message;
    message.resize(size, 0x11);
    message[0] = 0xF0;
    message[size_t(size - 1)] = 0xF7;
    return message;
}

// An open output port to a recorded destination, with a fake device whose calls, the
// destination's packet lists and the port's pauses all go into one log.
class MidiOutPortTest : public testing::Test {
protected:
    // The recorder is given the device's log, so device has to be declared before recorder:
    // members are built in the order of their declaration.
    MidiOutPortTest() : recorder(&device.log()) {}

    void SetUp() override {
        // The destination must exist before InitMidiPorts builds the port lists, and the lists
        // before open() looks up the port's name. Model and name are joined there, which is why
        // makePort asks for "DA88 Port 1".
        service->addDestination("Port 1", "DA88", recorder.proc());
        InitMidiPorts();
        port = makePort();
        ASSERT_TRUE(port->open());
    }

    std::unique_ptr<MidiOutPort> makePort() {
        MidiOutPauses pauses;
        // Logs the length in milliseconds instead of sleeping, so pauses cost no time and their
        // place among the sends can be compared.
        pauses.sleep = [this](int ms) { device.log().add("pause " + std::to_string(ms)); };
        auto made = std::make_unique<MidiOutPort>(&device, pauses);
        made->setName("DA88 Port 1");
        return made;
    }

    Texts events() { return device.log().events(); }
    // The log and the recorder's packet lists are separate stores; clearing just one would leave
    // older sends in the other.
    void clear() {
        device.log().clear();
        recorder.clear();
    }

    ScopedMidiService service;
    FakePortDevice device;
    MidiPacketRecorder recorder;
    // Declared last and so destroyed first: an open port sends notes off while it is destroyed and
    // still needs the recorder, the device and the service.
    std::unique_ptr<MidiOutPort> port;
};

TEST_F(MidiOutPortTest, SendsAShortMessageWithTheBytesItsStatusTakes) {
    struct Case {
        MidiMessage message;
        const char* sent;
    };
    // The program change C3 is given a second data byte, 7F, which must not reach the wire because
    // that status takes only one.
    const Case cases[] = {
        {MidiMessage(0x90, 0x3C, 0x64), "90 3C 64"}, {MidiMessage(0xC3, 0x05, 0x7F), "C3 05"},
        {MidiMessage(0xF1, 0x20, 0x00), "F1 20"},    {MidiMessage(0xF3, 0x02, 0x00), "F3 02"},
        {MidiMessage(0xF6, 0x00, 0x00), "F6"},       {MidiMessage(0xF8, 0x00, 0x00), "F8"},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(port->drvSend(c.message));
    // Each message is expected as a list of its own with one packet in it, so six sends give six
    // lists.
    Lists expected;
    for (const Case& c : cases)
        expected.push_back({c.sent});
    EXPECT_EQ(recorder.lists(), expected);
    EXPECT_TRUE(events().size() == expected.size()); // the driver send asks nothing
}

TEST_F(MidiOutPortTest, RefusesAMessageThatWouldCarryAStatusByteInside) {
    // Data bytes have the top bit clear. FF would be read as a new status in the middle of the
    // controller message, so nothing of it may go out.
    EXPECT_FALSE(port->drvSend(MidiMessage(0xB0, 0x00, 0xFF)));
    // Here the fault is in the first byte: 3C is below 80 and cannot be a status.
    EXPECT_FALSE(port->drvSend(MidiMessage(0x3C, 0x64, 0x00)));
    EXPECT_FALSE(port->drvSend(Patch(0xFFFFFF), 0));
    EXPECT_TRUE(port->drvSend(MidiMessage(0xC0, 0x05, 0xFF))); // byte 3 is not sent
    EXPECT_EQ(recorder.packets(), Texts{"C0 05"});
}

TEST_F(MidiOutPortTest, SendsASysexOfOnePacketThenTheDevicePause) {
    // 256 bytes is the largest message that still fits one packet; the next test adds one byte and
    // gets two.
    Buffer message = SysexOfSize(256);
    EXPECT_TRUE(port->drvSend(message));
    ASSERT_EQ(recorder.lists().size(), 1u);
    EXPECT_EQ(recorder.lists()[0], Texts{HexText(message.subspan(0))});
    // The wait entry shows only the first eight bytes of the message, however long it is.
    EXPECT_EQ(events().back(), "wait F0 11 11 11 11 11 11 11");
    EXPECT_EQ(events().size(), 2u); // no pause of its own
}

TEST_F(MidiOutPortTest, CutsALongerSysexIntoOneListOfPacketsThenPauses) {
    // 257 bytes are cut as 256 + 1, which leaves the F7 alone in the second packet.
    Buffer message = SysexOfSize(257);
    EXPECT_TRUE(port->drvSend(message));
    ASSERT_EQ(recorder.lists().size(), 1u);
    ASSERT_EQ(recorder.lists()[0].size(), 2u);
    EXPECT_EQ(recorder.lists()[0][0], HexText(message.subspan(0, 256)));
    EXPECT_EQ(recorder.lists()[0][1], "F7");
    const Texts log = events();
    // Both packets go out in a single list and so leave one send entry. The port's own pause of 10
    // follows, and the device's wait comes last.
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[1], "pause 10");
    EXPECT_EQ(log[2], "wait F0 11 11 11 11 11 11 11");
}

TEST_F(MidiOutPortTest, SendsAPatchOnTheReceiveChannelAndPausesOnANormalSend) {
    device.receiveChannel = 2;
    Patch patch = Patch::fromBytes(0x3F, 0x02, 0x05);
    // With -1 the send takes the device's receive channel and writes it back through the
    // reference, so the caller learns that 2 was used.
    int channel = -1;
    EXPECT_TRUE(port->sendPatch(patch, channel, SendMethod::Normal));
    EXPECT_EQ(channel, 2);
    // The patch bytes 3F 02 05 become bank select high (controller 00), bank select low
    // (controller 20) and a program change. Channel 2 is in the low half of each status byte.
    EXPECT_EQ(recorder.packets(), (Texts{"B2 00 3F", "B2 20 02", "C2 05"}));
    // The device is asked once for the whole patch, not once per message, and hears of the send
    // only after the pause of 50.
    EXPECT_EQ(events(), (Texts{"canSend patch 2 3F 02 05", "send B2 00 3F", "send B2 20 02",
                               "send C2 05", "pause 50", "onSend patch 2 3F 02 05"}));

    clear();
    // The first send left 2 here, so it is set back to have the channel looked up again.
    channel = -1;
    // A quiet send leaves out both the pause and the onSend report, but still asks canSend.
    EXPECT_TRUE(port->sendPatch(patch, channel, SendMethod::Quiet));
    EXPECT_EQ(events(),
              (Texts{"canSend patch 2 3F 02 05", "send B2 00 3F", "send B2 20 02", "send C2 05"}));
}

TEST_F(MidiOutPortTest, SendsThePatchTheDeviceMakesOfIt) {
    // The device may change patch and channel in place before anything is sent. Here 00 00 07 on
    // channel 0 becomes 3F 01 07 on channel 4, and only the program number is kept.
    device.rewritePatch = [](Patch& patch, int& channel) {
        patch = Patch::fromBytes(0x3F, 0x01, patch.program());
        channel = 4;
    };
    Patch patch = Patch::fromBytes(0, 0, 7);
    int channel = 0;
    EXPECT_TRUE(port->sendPatch(patch, channel, SendMethod::Quiet));
    EXPECT_EQ(recorder.packets(), (Texts{"B4 00 3F", "B4 20 01", "C4 07"}));
    EXPECT_EQ(channel, 4);
}

TEST_F(MidiOutPortTest, SendsTheIdentityRequestWithTheDeviceNumber) {
    // The device number is the third byte of the request, between 7E and 06.
    device.id = 0x10;
    EXPECT_TRUE(port->idRequest());
    EXPECT_EQ(recorder.packets(), Texts{"F0 7E 10 06 01 F7"});
    // The request is neither asked about nor reported, but as a sysex it still gets the device's
    // wait.
    EXPECT_EQ(events(), (Texts{"send F0 7E 10 06 01 F7", "wait F0 7E 10 06 01 F7"}));
}

TEST_F(MidiOutPortTest, AsksTheDeviceAndReportsOnlyANormalSend) {
    MidiMessage note(0x90, 0x3C, 0x64);
    EXPECT_TRUE(port->sendMidiMessage(note, SendMethod::Normal));
    Sysex sysex(HexBytes("F0 43 10 F7"));
    EXPECT_TRUE(port->sendSysex(sysex, SendMethod::Quiet));
    // The quiet sysex is still asked about and still waited for; only its onSend is missing.
    EXPECT_EQ(events(), (Texts{"canSend 90 3C 64", "send 90 3C 64", "onSend 90 3C 64",
                               "canSend F0 43 10 F7", "send F0 43 10 F7", "wait F0 43 10 F7"}));
}

TEST_F(MidiOutPortTest, SendsWhatTheDeviceChangedAndNothingItRefused) {
    // The hook runs before the send and replaces the second data byte, so the value 100 (hex 64)
    // goes out as 20.
    device.rewrite = [](MidiMessage& m) { m = MidiMessage(m.status(), m.data1(), 0x20); };
    port->sendController(7, 100, 0);
    EXPECT_EQ(recorder.packets(), Texts{"B0 07 20"});

    // From here on the device says no, and a note, a sysex and a patch must each return false
    // without a packet.
    device.refuse = true;
    clear();
    MidiMessage note(0x90, 0x3C, 0x64);
    EXPECT_FALSE(port->sendMidiMessage(note, SendMethod::Normal));
    Sysex sysex(HexBytes("F0 43 10 F7"));
    EXPECT_FALSE(port->sendSysex(sysex, SendMethod::Normal));
    Patch patch = Patch::fromBytes(0, 0, 1);
    int channel = 0;
    EXPECT_FALSE(port->sendPatch(patch, channel, SendMethod::Normal));
    EXPECT_TRUE(recorder.lists().empty());
}

TEST_F(MidiOutPortTest, ConvenienceSendsBuildTheirMessages) {
    struct Case {
        std::function<void(MidiOutPort&)> send;
        Texts sent;
    };
    // Some rows hide a rule. A velocity of -5 goes out as 0, and a note off is a note on with
    // velocity 0, hence 93 and not 83. sendSoundsOff sends all notes off (7B) before all sound off
    // (78). The pitch bend centre, 8192, travels low seven bits first as 00 40.
    const Case cases[] = {
        {[](MidiOutPort& p) { p.sendController(7, 100, 1); }, {"B1 07 64"}},
        {[](MidiOutPort& p) { p.sendLocalControl(true, 0); }, {"B0 7A 7F"}},
        {[](MidiOutPort& p) { p.sendLocalControl(false, 15); }, {"BF 7A 00"}},
        {[](MidiOutPort& p) { p.sendNote(60, -5, 0); }, {"90 3C 00"}},
        {[](MidiOutPort& p) { p.sendNoteOn(60, 100, 2); }, {"92 3C 64"}},
        {[](MidiOutPort& p) { p.sendNoteOff(60, 3); }, {"93 3C 00"}},
        {[](MidiOutPort& p) { p.songSelect(4); }, {"F3 04"}},
        {[](MidiOutPort& p) { p.midiStart(); }, {"FA"}},
        {[](MidiOutPort& p) { p.midiStop(); }, {"FC"}},
        {[](MidiOutPort& p) { p.sendNotesOff(5); }, {"B5 7B 00"}},
        {[](MidiOutPort& p) { p.sendSoundsOff(5); }, {"B5 7B 00", "B5 78 00"}},
        {[](MidiOutPort& p) { p.resetControllers(6); }, {"B6 79 00"}},
        {[](MidiOutPort& p) { p.resetPitchBend(7); }, {"E7 00 40"}},
    };
    for (const Case& c : cases) {
        clear();
        c.send(*port);
        EXPECT_EQ(recorder.packets(), c.sent);
        Texts expected;
        // Each message is asked about, sent and reported before the next one starts, so the two
        // messages of sendSoundsOff give six entries in two groups of three.
        for (const auto& m : c.sent)
            expected.insert(expected.end(), {"canSend " + m, "send " + m, "onSend " + m});
        EXPECT_EQ(events(), expected);
    }
}

TEST_F(MidiOutPortTest, ResetsTheControllersThatHaveAResetValue) {
    // Both channel numbers are included in the range, and channel 1 is finished before channel 2
    // starts.
    port->resetControllersManually(1, 2);
    Texts expected;
    for (const char* ch : {"B1", "B2"}) {
        // Pairs of controller and value in sending order: volume 07, for example, goes to 64, pan
        // 0A to its centre 40 and expression 0B to 7F.
        for (const char* rest : {"01 00", "07 64", "0A 40", "0B 7F", "47 40", "48 40", "49 40",
                                 "4A 40", "4B 40", "5B 0C", "5D 00"})
            expected.push_back(std::string(ch) + " " + rest);
    }
    EXPECT_EQ(recorder.packets(), expected);
    clear();
    // A first channel above the last is an empty range, so nothing is sent.
    port->resetControllersManually(3, 2);
    EXPECT_TRUE(recorder.packets().empty());
}

TEST_F(MidiOutPortTest, ClosingSendsAllNotesOffOnEveryChannel) {
    port->close();
    Texts expected;
    for (const char* ch : {"B0", "B1", "B2", "B3", "B4", "B5", "B6", "B7", "B8", "B9", "BA", "BB",
                           "BC", "BD", "BE", "BF"})
        expected.push_back(std::string(ch) + " 7B 00");
    EXPECT_EQ(recorder.packets(), expected);
    // Entry 1 is the send itself: notes off at closing takes the same ask, send and report path as
    // any other normal message.
    EXPECT_EQ(events()[0], "canSend B0 7B 00");
    EXPECT_EQ(events()[2], "onSend B0 7B 00");
    EXPECT_EQ(service->portCount(), 0);

    clear();
    // A second close, and then destroying the closed port, must not send the sixteen messages
    // again.
    port->close();
    port.reset();
    EXPECT_TRUE(recorder.lists().empty());
}

TEST_F(MidiOutPortTest, DestroyingAnOpenPortClosesIt) {
    port.reset();
    // One notes off for each of the 16 channels, the same as an explicit close.
    EXPECT_EQ(recorder.packets().size(), 16u);
    EXPECT_EQ(service->portCount(), 0);
}

TEST_F(MidiOutPortTest, AClosedPortSendsNothingAndReportsNothing) {
    port->close();
    clear();
    MidiMessage note(0x90, 0x3C, 0x64);
    EXPECT_FALSE(port->sendMidiMessage(note, SendMethod::Normal));
    Sysex sysex(HexBytes("F0 43 10 F7"));
    EXPECT_FALSE(port->sendSysex(sysex, SendMethod::Normal));
    EXPECT_FALSE(port->idRequest());
    port->resetControllersManually(0, 15);
    EXPECT_TRUE(recorder.lists().empty());
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    // Only onSend is ruled out; a closed port may still ask canSend.
    for (const auto& event : events())
        EXPECT_EQ(event.rfind("onSend", 0), std::string::npos) << event;
}

TEST_F(MidiOutPortTest, ASendToAnUnpluggedDestinationFailsWithoutPausesOrReports) {
    // The port itself stays open; only the endpoint it sends to disappears from the service.
    service->removeEndpoint(service->destinations().at(0).ref);
    MidiMessage note(0x90, 0x3C, 0x64);
    EXPECT_FALSE(port->drvSend(note));
    EXPECT_FALSE(port->sendMidiMessage(note, SendMethod::Normal));
    EXPECT_FALSE(port->drvSend(SysexOfSize(10)));
    // 300 bytes need two packets, which would bring the port's pause of 10 on success. The 10-byte
    // dump above covers the case of one packet.
    EXPECT_FALSE(port->drvSend(SysexOfSize(300)));
    Sysex sysex(HexBytes("F0 43 10 F7"));
    EXPECT_FALSE(port->sendSysex(sysex, SendMethod::Normal));
    EXPECT_FALSE(port->idRequest());
    Patch patch = Patch::fromBytes(0, 0, 1);
    int channel = 0;
    EXPECT_FALSE(port->sendPatch(patch, channel, SendMethod::Normal));
    // The device was asked, but told of no send, and nothing paused.
    EXPECT_EQ(events(),
              (Texts{"canSend 90 3C 64", "canSend F0 43 10 F7", "canSend patch 0 00 00 01"}));
}

TEST_F(MidiOutPortTest, OpenFailsWithoutAListedDestination) {
    // Each attempt fails for another reason: first no name is set, then the name is in no list,
    // and at last the list still has the name but the service has lost the endpoint.
    MidiOutPort other(&device);
    EXPECT_FALSE(other.open());
    other.setName("Synth");
    EXPECT_FALSE(other.open());
    // Listed once, gone from the service since.
    MidiEndpointRef synth = service->addDestination("Synth");
    InitMidiPorts();
    service->removeEndpoint(synth);
    EXPECT_FALSE(other.open());
    // The failed opens must not leave a port behind in the service.
    EXPECT_EQ(service->portCount(), 1); // only the fixture's port
}

TEST_F(MidiOutPortTest, QueueHoldsTrafficUntilFlushed) {
    port->useQueue(true);
    // While the queue is on, drvSend returns false even though the message is kept: false here
    // means not sent yet.
    EXPECT_FALSE(port->drvSend(MidiMessage(0x90, 0x3C, 0x64)));
    EXPECT_FALSE(port->drvSend(MidiMessage(0xB0, 0x07, 0x10)));
    EXPECT_FALSE(port->drvSend(Buffer{0xF0, 0x01, 0xF7}));
    EXPECT_TRUE(recorder.lists().empty());
    port->flush();
    // Everything held goes out as one packet in one list, ordered by kind and not by arrival: the
    // sysex, then the controller, then the note, the reverse of the pushes above.
    EXPECT_EQ(recorder.lists(), (Lists{{"F0 01 F7 B0 07 10 90 3C 64"}}));
    port->useQueue(false);
    EXPECT_TRUE(port->drvSend(MidiMessage(0xC0, 0x01, 0x00)));
}

// Two threads send dumps on one port while a third plays notes: no message begins before the
// previous one's device pause has ended, and notes are not held back by that pause.
TEST_F(MidiOutPortTest, SerialisesSysexMessagesButNotShortMessages) {
    std::promise<void> waiting;
    std::promise<void> release;
    auto released = release.get_future().share();
    std::atomic<bool> first{true};
    // Blocks only the first wait: exchange(false) returns true once. Without that, the second wait
    // would set the promise again, which throws.
    device.onWait = [&](const Buffer&) {
        if (first.exchange(false)) {
            waiting.set_value();
            released.wait();
        }
    };
    auto sendDumps = [&](uint8_t tag) {
        for (int i = 0; i < 20; ++i) {
            // Sizes alternate between 300 and 20 bytes, so dumps of two packets and of one are
            // mixed.
            Buffer dump = SysexOfSize(i % 2 ? 300 : 20);
            // The tag in the second byte tells the threads' dumps apart in the log.
            dump[1] = tag;
            port->drvSend(dump);
        }
    };
    std::thread a(sendDumps, 0x0A);
    // Thread b starts only when a is known to be inside its device pause, so b's dumps have to
    // queue up behind it.
    waiting.get_future().wait();
    std::thread b(sendDumps, 0x0B);
    // While a dump's pause holds the lock, a note still goes out at once.
    EXPECT_TRUE(port->drvSend(MidiMessage(0x90, 0x3C, 0x64)));
    // The note can be the last packet only if b has sent nothing while a's pause is held.
    EXPECT_EQ(recorder.packets().back(), "90 3C 64");
    release.set_value();
    a.join();
    b.join();

    // Each dump's packets are followed by its own pause before another dump's packets.
    std::string open;
    // Both "send F0 0A ..." and "wait F0 0A ..." give "F0 0A" from position 5, so a wait can be
    // matched to the dump it belongs to. The variable is empty whenever no dump is under way.
    for (const auto& event : events()) {
        if (event.rfind("send F0", 0) == 0) {
            EXPECT_EQ(open, "") << "a dump began inside another";
            open = event.substr(5, 5);
        } else if (event.rfind("wait", 0) == 0) {
            EXPECT_EQ(event.substr(5, 5), open);
            open.clear();
        }
    }
    // 20 dumps from each thread and one note make 41 lists; a cut dump still counts as one.
    EXPECT_EQ(recorder.lists().size(), 41u);
}

} // namespace
