/*
 * Checks the defaults a client inherits: the device binding returns the pointer it was given, null
 * included, and the send hooks allow everything and alter nothing.
 */
#include "midi/messages/MidiClient.h"
#include "midi/ports/MidiOutPort.h"

#include <gtest/gtest.h>

namespace {

TEST(MidiDeviceClientBinding, AnswersTheDeviceItWasBuiltWith) {
    const MidiDeviceClient unbound(nullptr);
    EXPECT_EQ(unbound.device(), nullptr);
    // A made-up address that is only compared and never dereferenced, so no real device is needed.
    MidiDevice* device = reinterpret_cast<MidiDevice*>(uintptr_t(0x1000));
    const MidiDeviceClient bound(device);
    EXPECT_EQ(static_cast<const IMidiDeviceClient&>(bound).device(), device);
}

TEST(MidiClientDefaults, AClientThatOverridesNothingLetsEverySendThroughUnchanged) {
    // Compiles with an empty body only because neither base leaves a pure virtual method to
    // implement.
    struct Quiet : MidiClient, SynthClient {};
    Quiet client;
    MidiOutPort port(nullptr);
    MidiMessage message(0x90, 60, 100);
    Sysex sysex;
    Patch patch = Patch::fromBytes(1, 2, 3);
    int channel = 4;
    EXPECT_TRUE(client.canSend(port, message, SendMethod::Normal));
    EXPECT_TRUE(client.canSend(port, sysex, SendMethod::Quiet));
    EXPECT_TRUE(client.canSend(port, patch, channel, SendMethod::Normal));
    EXPECT_EQ(message, MidiMessage(0x90, 60, 100));
    EXPECT_EQ(patch, Patch::fromBytes(1, 2, 3));
    EXPECT_EQ(channel, 4);
    client.onSend(port, patch, channel);
    client.MidiReceive();
    client.onSynthParamChanged(1, 2);
    EXPECT_EQ(channel, 4);
}

} // namespace
