#include "midi/device/MidiDevice.h"

#include "core/app/CoreApp.h"
#include "core/app/Sleep.h"
#include "core/files/Files.h"
#include "core/files/ResourceFiles.h"
#include "core/text/Format.h"
#include "midi/device/MidiDeviceImpl.h"
#include "midi/hub/MidiApp.h"
#include "midi/ports/MidiPortList.h"
#include "midi/services/DeviceServices.h"

#include <algorithm>

namespace {

// One flag for the whole process: the first connection of a run is told so. Main thread.
bool g_first_connect = false;

// Why the device refuses: another run holds it.
std::string BusyText(std::string_view what, const std::string& model) {
    return qv::sprintf("%s cannot start while another transfer with the %s is running.", what,
                       model);
}

} // namespace

MidiDevice::MidiDevice(std::string manufacturer, std::string model, int sysexDelay)
    : MidiIn(this), MidiOut(this), MidiIn2(this), MidiOut2(this), AuxIn(this), AuxOut(this),
      m_defaultSysexDelay(sysexDelay), m_sysexDelay(sysexDelay),
      m_manufacturer(std::move(manufacturer)), m_model(std::move(model)),
      m_impl(std::make_unique<impl>(this)) {
    m_noModel = m_model.empty();
    // Without an application core (a device built by a test) there is no configuration folder,
    // so no device folder: the user files are then neither read nor written.
    if (CoreApp* app = CoreApp::instance()) {
        m_deviceFolder =
            qv::sprintf("%s/CMidiDevice/%s", app->configFolder(), ValidFilename(m_model));
        CreatePath(m_deviceFolder);
    }
    // The shared definitions come before every text the concrete device adds.
    addIni(LoadResourceString("midi-data.ini"));
}

MidiDevice::~MidiDevice() {
    // The receive threads must be done with this device before any part of it goes.
    closePorts();
    m_impl.reset();
}

std::string MidiDevice::firmware() const {
    std::lock_guard lock(m_firmwareMutex);
    return m_firmware;
}

void MidiDevice::setFirmware(std::string text) {
    std::lock_guard lock(m_firmwareMutex);
    m_firmware = std::move(text);
}

void MidiDevice::addIni(std::string_view text) {
    m_impl->m_ini.addString(text);
}

void MidiDevice::addXml(std::string_view text) {
    m_impl->m_xml.addString(text);
}

XmlDocument& MidiDevice::xml() {
    return m_impl->m_xml;
}

SysexSignal& MidiDevice::sysexSignal() {
    return m_impl->m_sysex;
}

void MidiDevice::postToMain(std::function<void()> fn) {
    CoreApp* app = CoreApp::instance();
    if (app == nullptr)
        return;
    // As work of the program's hub, which owns the device: the editor's window then stays, and
    // a quit waits, until the work has returned.
    app->post(m_alive.guard([fn = std::move(fn)] {
        if (MidiApp* hub = theMidiApp())
            hub->runPosted(fn);
        else
            fn();
    }));
}

void MidiDevice::openPorts() {
    InitMidiPorts();
    // The receive thread looks at the outputs and sends the thru on them, and an output may
    // open only while no other thread uses it: no input delivers while the outputs open.
    closeInputs();
    MidiOut.open();
    if (hasSecondaryPorts() && MidiOut2.name() != MidiOut.name())
        MidiOut2.open();
    if (hasKeyboard() && AuxOut.name() != MidiOut.name())
        AuxOut.open();
    MidiIn.open();
    if (hasSecondaryPorts() && MidiIn2.name() != MidiIn.name())
        MidiIn2.open();
    if (isToneGenerator() && AuxIn.name() != MidiIn.name())
        AuxIn.open();
    m_auxThruOpen = AuxIn.isOpen() && AuxIn.name() != MidiIn.name();
}

void MidiDevice::closePorts() {
    // The inputs first, for the same reason as in openPorts.
    closeInputs();
    MidiOut.close();
    MidiOut2.close();
    AuxOut.close();
}

void MidiDevice::closeInputs() {
    m_auxThruOpen = false;
    MidiIn.close();
    MidiIn2.close();
    AuxIn.close();
}

void MidiDevice::setPorts(const std::string& in, const std::string& out) {
    m_auxThruOpen = false;
    MidiIn.setName(in);
    MidiOut.setName(out);
    if (in.empty() || out.empty())
        return;
    setSecondaryPorts();
    MidiIn.toRegistry("MidiIn");
    MidiOut.toRegistry("MidiOut");
}

bool MidiDevice::hasPorts() const {
    return MidiIn.hasName() && MidiOut.hasName();
}

std::string MidiDevice::printAuxType() const {
    return m_auxMode == 0 ? "Auxiliary" : "Remote";
}

void MidiDevice::connectModel(const std::string& model) {
    if (model == m_connectedModel)
        return;
    m_connectedModel = model;
    if (model.empty()) {
        setFirmware({});
        onDeviceDisconnect();
        connectionChanged(false, false);
        return;
    }
    if (std::string version = syncReadVersion(); !version.empty())
        setFirmware(std::move(version));
    const bool first = !g_first_connect;
    g_first_connect = true;
    onDeviceConnect(first);
    connectionChanged(true, first);
}

void MidiDevice::deviceConnect() {
    // Reopening the ports under a run would cut its requests and replies off midway.
    if (m_runActive) {
        ShowDeviceWarning(BusyText("Connecting", modelName()));
        return;
    }
    connectModel({});
    openPorts();
    if (MidiIn.isOpen() && MidiOut.isOpen())
        postToMain([this] { identityProbe(); });
}

void MidiDevice::identityProbe() {
    // The settle time runs the event loop, which may end the device's owner and the device.
    const std::weak_ptr<char> alive = m_alive.watch();
    RepeatProcessEvents(m_settleTime);
    if (alive.expired())
        return;
    std::string model = m_impl->m_sysex.idRequest(&MidiOut);
    if (model.empty())
        model = m_impl->m_sysex.idRequest(&MidiOut);
    if (!model.empty())
        connectModel(model);
}

bool MidiDevice::claimRun(const std::string& what) {
    if (m_runActive.exchange(true)) {
        ShowDeviceWarning(BusyText(what, modelName()));
        return false;
    }
    return true;
}

void MidiDevice::releaseRun() {
    if (m_runActive.exchange(false))
        runReleased();
}

void MidiDevice::deviceDisconnect() {
    connectModel({});
    closePorts();
}

bool MidiDevice::verifyConnection() {
    std::string model = m_impl->m_sysex.idRequest(&MidiOut);
    if (model.empty()) {
        SleepMs(1000);
        model = m_impl->m_sysex.idRequest(&MidiOut);
    }
    if (!model.empty() && model == m_connectedModel)
        return true;
    deviceDisconnect();
    ShowDeviceWarning(qv::sprintf("%s is not connected!", modelName()));
    return false;
}

std::string MidiDevice::connectionStatus() const {
    if (m_connectedModel.empty())
        return "Not connected";
    std::string text = m_connectedModel;
    if (const std::string version = firmware(); !version.empty())
        text += qv::sprintf(" v%s", version);
    return text + " connected";
}

void MidiDevice::addMidiProcessor(IMidiProcessor* filter) {
    std::lock_guard lock(m_impl->m_processorMutex);
    const auto& list = *m_impl->m_processors;
    if (std::find(list.begin(), list.end(), filter) != list.end())
        return;
    auto copy = std::make_shared<impl::Processors>(list);
    copy->push_back(filter);
    m_impl->m_processors = std::move(copy);
}

void MidiDevice::removeMidiProcessor(IMidiProcessor* filter) {
    std::lock_guard lock(m_impl->m_processorMutex);
    auto copy = std::make_shared<impl::Processors>(*m_impl->m_processors);
    auto it = std::find(copy->begin(), copy->end(), filter);
    if (it == copy->end())
        return;
    copy->erase(it);
    m_impl->m_processors = std::move(copy);
}

void MidiDevice::setLocalControl(int channel, bool on) {
    MidiOut.sendLocalControl(on, channel);
}

void MidiDevice::waitSysex(const Buffer&) {
    SleepMs(m_sysexDelay);
}

std::string MidiDevice::checkId(std::span<const uint8_t>) const {
    return {};
}

std::string MidiDevice::checkVersion(std::span<const uint8_t>) const {
    return {};
}
