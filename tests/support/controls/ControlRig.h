#pragma once

#include "device_kv/Vorel.h"
#include "support/controls/FakePanel.h"
#include "support/controls/RecordingHub.h"
#include "support/midi/MidiPacketRecorder.h"
#include "support/midi/ScopedMidiService.h"
#include "support/ui/FakePainting.h"
#include "support/ui/UiTestApp.h"
#include "ui/TestWindows.h"

#include <cstdint>
#include <string>
#include <vector>

class IMidiCtrl;

namespace kvtest {

// What a control test needs: the toolkit on the fake platform, a window with a UI unit of 1,
// the KV device with its main output on a loopback destination, owned by a recording hub, and
// a fake panel working for that device. The device starts with no connected model.
class ControlRig {
public:
    ControlRig();
    ~ControlRig();
    ControlRig(const ControlRig&) = delete;
    ControlRig& operator=(const ControlRig&) = delete;

    Vorel& device() { return static_cast<Vorel&>(*hub.device()); }
    // Switches the device's connected model on ("DA88") or off.
    void setConnected(bool connected);
    // What the device sent so far, emptied.
    std::vector<std::string> sent() { return hub.take(); }
    // Hands the control a parameter message as if the piano had sent it: a KV parameter
    // change of the address with the data in size bytes.
    void receive(IMidiCtrl& ctrl, uint32_t address, int data, int size = 1);
    // Hands the control a controller message as if it came in on the device's input.
    void receiveController(IMidiCtrl& ctrl, int channel, int controller, int value);

    ScopedFakePainting painting;
    UiTestApp app;
    MidiPacketRecorder piano; // outlives the service's destination that feeds it
    ScopedMidiService service;
    UnitWindow window;
    RecordingHub hub;
    FakePanel panel;
};

} // namespace kvtest
