/*
 * Checks that a device client returns the pointer it was built with, null included, and that a
 * client overriding nothing can be created and called.
 */
#include "midi/MidiClient.h"

#include <gtest/gtest.h>

namespace {

TEST(MidiDeviceClientBinding, AnswersTheDeviceItWasBuiltWith) {
    const MidiDeviceClient unbound(nullptr);
    EXPECT_EQ(unbound.device(), nullptr);
    // The pointer is only compared, so no device has to exist at this address.
    MidiDevice* device = reinterpret_cast<MidiDevice*>(uintptr_t(0x1000));
    const MidiDeviceClient bound(device);
    EXPECT_EQ(static_cast<const IMidiDeviceClient&>(bound).device(), device);
}

TEST(MidiClientDefaults, AClientThatOverridesNothingCanBeMade) {
    struct Quiet : MidiClient, SynthClient {};
    Quiet client;
    client.MidiReceive();
    client.onSynthParamChanged(1, 2);
    SUCCEED();
}

} // namespace
