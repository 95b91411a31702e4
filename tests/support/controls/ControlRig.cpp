/*
 * Wires a device to a loopback destination and a fake panel, and feeds controls messages as if
 * they came from the device's input.
 */
#include "support/controls/ControlRig.h"

#include "editor/controls/ctrls/IMidiCtrl.h"
#include "midi/messages/MidiParam.h"

namespace kvtest {

namespace {

constexpr const char* kPianoPort = "KV Piano";

} // namespace

ControlRig::ControlRig() : hub(std::make_unique<Vorel>()), panel(hub.device()) {
    service->addDestination(kPianoPort, {}, piano.proc());
    // The output is found by name, so the destination is added and named before the ports open.
    device().MidiOut.setName(kPianoPort);
    device().openPorts();
}

ControlRig::~ControlRig() = default;

void ControlRig::setConnected(bool connected) {
    device().m_connectedModel = connected ? "DA88" : "";
}

void ControlRig::receive(IMidiCtrl& ctrl, uint32_t address, int data, int size) {
    Sysex message;
    message.createParamChange(MidiParam(address, uint8_t(size)), data);
    ctrl.onReceive(device().MidiIn, message);
}

void ControlRig::receiveController(IMidiCtrl& ctrl, int channel, int controller, int value) {
    // Status in the low byte: channel 2, controller 7, value 100 give 0x6407B2. Nothing is masked,
    // so channel must be 0 to 15.
    const uint32_t word =
        uint32_t(0xB0 | channel) | uint32_t(controller) << 8 | uint32_t(value) << 16;
    ctrl.onReceive(device().MidiIn, MidiMessage(word));
}

} // namespace kvtest
