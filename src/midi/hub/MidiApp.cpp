#include "midi/hub/MidiApp.h"

#include "core/app/CoreApp.h"
#include "midi/device/MidiDevice.h"
#include "midi/hub/ColorNames.h"
#include "midi/services/MidiSetupHook.h"

#include <algorithm>

std::atomic<MidiApp*> g_midiApp{nullptr};

MidiApp* theMidiApp() {
    return g_midiApp.load();
}

MidiDeviceOwner::MidiDeviceOwner(std::unique_ptr<MidiDevice> device)
    : m_device(std::move(device)) {}

MidiDeviceOwner::~MidiDeviceOwner() = default;

void MidiDeviceOwner::setDevice(std::unique_ptr<MidiDevice> device) {
    m_device = std::move(device);
}

MidiApp::MidiApp(std::unique_ptr<MidiDevice> device) : MidiDeviceOwner(std::move(device)) {
    g_midiApp.store(this);
}

void MidiApp::addPanel(IPanel* panel) {
    if (!panel || panel->isEmpty())
        return;
    if (std::find(m_panels.begin(), m_panels.end(), panel) == m_panels.end())
        m_panels.push_back(panel);
}

void MidiApp::removePanel(IPanel* panel) {
    if (!panel || panel->isEmpty())
        return;
    if (auto it = std::find(m_panels.begin(), m_panels.end(), panel); it != m_panels.end())
        m_panels.erase(it);
}

void MidiApp::setAddressItems(uint32_t address, const std::string& text) {
    forEachPanel([&](IPanel& panel) { panel.setAddressItems(address, text); });
}

void MidiApp::forEachPanel(const std::function<void(IPanel&)>& call) {
    // A panel may register or unregister panels from its hook: go through the list as it was,
    // skipping those gone meanwhile.
    const std::vector<IPanel*> panels = m_panels;
    for (IPanel* panel : panels)
        if (std::find(m_panels.begin(), m_panels.end(), panel) != m_panels.end())
            call(*panel);
}

bool MidiApp::postedToMain(std::function<void()> fn) {
    CoreApp* app = CoreApp::instance();
    if (!app || app->isMainThread())
        return false;
    app->post(m_alive.guard([this, fn = std::move(fn)] { runPosted(fn); }));
    return true;
}

// The device reports sends on the sending thread (a progress worker during transfers, the
// MIDI thread for the thru); the panels only ever hear them on the main thread. The posted
// calls name the port: the device's ports live as long as the hub, and temporary ports are
// deleted only after the calls posted before their deletion.

void MidiApp::onSend(MidiOutPort& port, MidiMessage message) {
    if (!postedToMain([this, &port, message] { MidiApp::onSend(port, message); }))
        forEachPanel([&](IPanel& panel) { panel.onSend(port, message); });
}

void MidiApp::onSend(MidiOutPort& port, const Sysex& message) {
    if (!postedToMain([this, &port, message] { MidiApp::onSend(port, message); }))
        forEachPanel([&](IPanel& panel) { panel.onSend(port, message); });
}

void MidiApp::onSend(MidiOutPort& port, Patch patch, int& channel) {
    if (postedToMain(
            [this, &port, patch, ch = channel]() mutable { MidiApp::onSend(port, patch, ch); }))
        return;
    forEachPanel([&](IPanel& panel) { panel.onSend(port, patch, channel); });
}

void MidiApp::onReceive(MidiInPort& port, MidiMessage message) {
    if (!postedToMain([this, &port, message] { MidiApp::onReceive(port, message); }))
        forEachPanel([&](IPanel& panel) { panel.onReceive(port, message); });
}

void MidiApp::onReceive(MidiInPort& port, const Sysex& message) {
    if (!postedToMain([this, &port, message] { MidiApp::onReceive(port, message); }))
        forEachPanel([&](IPanel& panel) { panel.onReceive(port, message); });
}

void MidiApp::onReceive(MidiInPort& port, Patch patch, int& channel) {
    if (postedToMain(
            [this, &port, patch, ch = channel]() mutable { MidiApp::onReceive(port, patch, ch); }))
        return;
    forEachPanel([&](IPanel& panel) { panel.onReceive(port, patch, channel); });
}

void MidiApp::onSynthParamChanged(int param, int value) {
    if (!postedToMain([this, param, value] { MidiApp::onSynthParamChanged(param, value); }))
        forEachPanel([&](IPanel& panel) { panel.onSynthParamChanged(param, value); });
}

std::function<Color(std::string_view)> MidiApp::colorProvider(std::string_view /*set*/) const {
    return NamedColor;
}

void MidiApp::midiSetup() {
    if (MidiDevice* dev = device())
        ShowMidiSetupDlg(*dev);
}
