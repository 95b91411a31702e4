#pragma once

#include "core/app/Liveness.h"
#include "core/graphics/Color.h"
#include "core/text/StringUtils.h"
#include "midi/hub/IPanel.h"
#include "midi/messages/MidiClient.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class MidiDevice;
class Variant;
class XmlElement;

// The part of the hub that hears the parameter changes the device reports.
class SynthDeviceOwner : public SynthClient {};

// Owns the program's one device and deletes it with itself.
class MidiDeviceOwner : public IMidiDeviceClient {
public:
    explicit MidiDeviceOwner(std::unique_ptr<MidiDevice> device);
    ~MidiDeviceOwner() override;
    MidiDeviceOwner(const MidiDeviceOwner&) = delete;
    MidiDeviceOwner& operator=(const MidiDeviceOwner&) = delete;

    // The owned device; null while none is installed.
    MidiDevice* device() const override { return m_device.get(); }
    // Installs a device, deleting the one installed before. Main thread.
    void setDevice(std::unique_ptr<MidiDevice> device);

private:
    std::unique_ptr<MidiDevice> m_device;
};

// The program-side hub of the MIDI traffic (the librarian's delegate, the editor's main
// window): it owns the device, hears what the device sends and receives, and hands each item
// to every registered panel in registration order, on the main thread (an item reported on
// another thread is posted there). Panels report user actions through its panel events, which
// do nothing here. It also connects the device: automatically by scanning every port of the
// system, or through the MIDI set-up dialog. The last one built is `theMidiApp`.
class MidiApp : public MidiClient, public SynthDeviceOwner, public MidiDeviceOwner {
public:
    // Takes the device (may be null) and becomes the program's hub.
    explicit MidiApp(std::unique_ptr<MidiDevice> device = nullptr);
    // Waits for a running automatic connection to stop, stops being the program's hub, then
    // deletes the device.
    ~MidiApp() override;

    void onSend(MidiOutPort& port, MidiMessage message) override;
    void onSend(MidiOutPort& port, const Sysex& message) override;
    void onSend(MidiOutPort& port, Patch patch, int& channel) override;
    void onReceive(MidiInPort& port, MidiMessage message) override;
    void onReceive(MidiInPort& port, const Sysex& message) override;
    void onReceive(MidiInPort& port, Patch patch, int& channel) override;

    // A colour for each colour name of the panel definitions; the same lookup for every set.
    virtual std::function<Color(std::string_view)> colorProvider(std::string_view set) const;
    void onSynthParamChanged(int param, int value) override;
    virtual void onValueUpdated(IMidiCtrl* /*ctrl*/, int /*value*/, int /*flags*/) {}
    virtual void onValueChanged(IMidiCtrl* /*ctrl*/, int /*value*/, int /*flags*/) {}
    virtual void onPatchesSelected(int /*count*/) {}
    virtual void onTabPanelMenu(TabPanel* /*panel*/, int /*tab*/) {}
    virtual void addCustomCtrl(IPanel* /*panel*/, ui::BoxLayout* /*layout*/,
                               XmlElement* /*element*/, const CommonInfo& /*info*/) {}
    virtual void onPanelFocused(IPanel* /*panel*/) {}
    virtual void onPanelMenu(IPanel* /*panel*/) {}
    virtual void onPanelDoubleClicked(IPanel* /*panel*/) {}
    virtual void onPanelLoad(AbstractPanel* /*panel*/) {}
    virtual void onPanelUnload(AbstractPanel* /*panel*/) {}
    virtual void onPanelClose(AbstractPanel* /*panel*/) {}
    virtual void onPanelDrop(AbstractPanel* /*panel*/, const qv::vector<int>& /*items*/,
                             int /*position*/) {}
    virtual bool canAppendParamMenu(ParamMenu* /*menu*/, const qv::vector<std::string>& /*items*/) {
        return true;
    }

    // Runs work that the device or this hub posted to the main thread. The editor's window runs
    // it as a handler of its own, so that a wait inside it (the connection's identity probe, a
    // read of the edit buffer) holds the window's end and a quit as its commands do; here it
    // only runs. Main thread.
    virtual void runPosted(const std::function<void()>& work) { work(); }

    // Registers a panel once, at the end; a null or empty panel is ignored. Main thread.
    void addPanel(IPanel* panel);
    // Unregisters a panel, keeping the order of the others; a null, empty or unknown panel is
    // ignored. Main thread.
    void removePanel(IPanel* panel);
    const std::vector<IPanel*>& panels() const { return m_panels; }
    // `IPanel::setAddressItems` on every registered panel, in order. Main thread.
    void setAddressItems(uint32_t address, const std::string& text);

    // Disconnects the device and scans every output port of the system for the instrument
    // under a progress run; the first port whose identity reply the device recognises becomes
    // its main output, the input that carried the reply its main input, and the device is
    // connected when the run has ended. Nothing answering leaves it disconnected; no output
    // port, no device, or a scan already running, does nothing. Main thread.
    void autoConnect();
    // Shows the MIDI set-up dialog for the device and returns when it closes; nothing without
    // a device. Main thread.
    void midiSetup();

private:
    struct Scan;

    // Runs call for each registered panel, in order; a panel unregistered meanwhile is skipped.
    void forEachPanel(const std::function<void(IPanel&)>& call);
    // Posts fn to the main thread when called elsewhere (dropped once the hub has died).
    bool postedToMain(std::function<void()> fn);
    void finishAutoConnect(const Variant& result);

    std::vector<IPanel*> m_panels;
    std::shared_ptr<Scan> m_scan;
    qv::liveness m_alive;
};

// The program's hub; null before the first one was built and after the last one died. Any
// thread.
extern std::atomic<MidiApp*> g_midiApp;
MidiApp* theMidiApp();
