#include "midi/device/MidiDevice.h"

#include "core/app/CoreApp.h"

#include <array>
#include <utility>

namespace {

// The ports in the order their keys are read and written.
std::array<std::pair<const char*, MidiPort*>, 6> PortKeys(MidiDevice& device) {
    return {{{"MidiIn", &device.MidiIn},
             {"MidiOut", &device.MidiOut},
             {"MidiIn2", &device.MidiIn2},
             {"MidiOut2", &device.MidiOut2},
             {"AuxIn", &device.AuxIn},
             {"AuxOut", &device.AuxOut}}};
}

} // namespace

void MidiDevice::fromRegistry() {
    CoreApp* app = CoreApp::instance();
    if (!app)
        return;
    m_sysexDelay = app->readProfileInt("", "SysexDelay", m_sysexDelay);
    // Kept as a signed byte, as the device number is written into messages.
    m_deviceId = static_cast<int8_t>(app->readProfileInt("", "DeviceId", 0));
    if (hasRec8())
        m_receiveType = app->readProfileInt("", "ReceiveType", m_receiveType);
    for (auto& [key, port] : PortKeys(*this))
        port->fromRegistry(key);
    // A generic device takes its banks from the instrument definition file loaded last.
    if (m_noModel)
        loadInsFile(app->readProfileString("MidiDevice", "InsFile", ""),
                    app->readProfileString("MidiDevice", "InsModel", ""));
}

void MidiDevice::toRegistry() const {
    CoreApp* app = CoreApp::instance();
    if (!app)
        return;
    app->writeProfileInt("", "SysexDelay", m_sysexDelay);
    app->writeProfileInt("", "DeviceId", m_deviceId);
    if (hasRec8())
        app->writeProfileInt("", "ReceiveType", m_receiveType);
    for (auto& [key, port] : PortKeys(const_cast<MidiDevice&>(*this)))
        port->toRegistry(key);
}
