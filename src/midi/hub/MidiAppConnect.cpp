#include "core/app/CoreApp.h"
#include "core/app/Sleep.h"
#include "core/app/Timer.h"
#include "core/text/Format.h"
#include "midi/device/MidiDevice.h"
#include "midi/device/SysexSignal.h"
#include "midi/hub/MidiApp.h"
#include "midi/services/Progress.h"

#include <utility>

// What the hub and the scan's worker share: the hub asks the worker to stop when it dies, and
// waits until the worker is done with the device.
struct MidiApp::Scan {
    std::atomic<bool> stop{false};
    qv::waiter ended;
};

namespace {

// A port that answers as a synthesizer of the operating system and never as an instrument.
constexpr const char* kSoftSynth = "Microsoft GS Wavetable Synth";

struct TemporaryPorts {
    std::vector<std::unique_ptr<MidiInPort>> ins;
    std::vector<std::unique_ptr<MidiOutPort>> outs;
};

// Opens a port of the device for every system port, so that a reply is heard on whichever
// input it comes in. A port that does not open simply never answers.
TemporaryPorts OpenEveryPort(MidiDevice& device) {
    TemporaryPorts ports;
    for (const MidiPortInfo& info : MidiInPorts()) {
        auto& port = ports.ins.emplace_back(std::make_unique<MidiInPort>(&device));
        port->setName(info.name);
        port->open();
    }
    for (const MidiPortInfo& info : MidiOutPorts()) {
        auto& port = ports.outs.emplace_back(std::make_unique<MidiOutPort>(&device));
        port->setName(info.name);
        port->open();
    }
    return ports;
}

// Closes the ports here, then deletes them on the main thread: calls the device posted for a
// message from one of them name the port, and those were all posted before the close returned,
// so the deletion, posted after, runs after them.
void DropPorts(TemporaryPorts ports) {
    for (auto& port : ports.outs)
        port->close();
    for (auto& port : ports.ins)
        port->close();
    if (CoreApp* app = CoreApp::instance()) {
        auto held = std::make_shared<TemporaryPorts>(std::move(ports));
        app->post([held] {
            held->outs.clear();
            held->ins.clear();
        });
    }
}

// The worker: asks every output port in turn for the identity until the device recognises a
// reply, leaving (input, output, model) as the run's result. The run may end with its last step
// and then runs its done function on the main thread at once, so that step and the completion
// come only after the worker is done with the device's ports.
void ScanPorts(MidiDevice& device, ProgressDlg& dlg, const std::atomic<bool>& stop) {
    MidiPort::SuppressErrors(true);
    TemporaryPorts ports = OpenEveryPort(device);
    SleepMs(device.m_settleTime);
    bool stepDue = false;
    auto stepIfDue = [&dlg, &stepDue] {
        if (std::exchange(stepDue, false))
            dlg.step({});
    };
    qv::vector<std::string> found;
    for (const auto& out : ports.outs) {
        stepIfDue();
        stepDue = true;
        if (out->name() == kSoftSynth)
            continue;
        if (dlg.wasCanceled() || stop) {
            stepDue = false;
            break;
        }
        dlg.message(qv::sprintf("Trying %s...", out->name()));
        std::string input;
        const std::string model = device.sysexSignal().idRequest(out.get(), &input);
        if (!model.empty() && !input.empty()) {
            found = {input, out->name(), model};
            break;
        }
    }
    DropPorts(std::move(ports));
    if (found.empty()) {
        stepIfDue();
        return;
    }
    const std::string model = found[2];
    dlg.value = std::move(found);
    dlg.complete(qv::sprintf("%s connected!", model));
}

} // namespace

MidiApp::~MidiApp() {
    if (m_scan) {
        m_scan->stop = true;
        while (!m_scan->ended.wait_condition(1000)) {
        }
        // The run's end, which would turn port errors back on, no longer reaches this hub.
        MidiPort::SuppressErrors(false);
    }
    // The device, deleted after this, still sends (All Notes Off as its ports close): it must
    // find no hub rather than this one half destroyed.
    MidiApp* self = this;
    g_midiApp.compare_exchange_strong(self, nullptr);
    m_panels.clear();
}

void MidiApp::autoConnect() {
    MidiDevice* dev = device();
    // The run's end comes through the application's queue: without it there is no run.
    if (!dev || m_scan || !CoreApp::instance())
        return;
    dev->deviceDisconnect();
    if (!InitMidiPorts() || MidiOutPorts().empty())
        return;
    const std::string name = dev->modelName();
    auto scan = std::make_shared<Scan>();
    m_scan = scan;
    auto result = std::make_shared<Variant>();
    std::function<void()> finish = m_alive.guard([this, result] {
        m_scan.reset();
        finishAutoConnect(*result);
    });
    RunProgress(
        qv::sprintf("%s Connect", name), static_cast<int>(MidiOutPorts().size()),
        [dev, scan](ProgressDlg& dlg) {
            ScanPorts(*dev, dlg, scan->stop);
            scan->ended.notify();
        },
        [result, finish](ProgressDlg& dlg) {
            *result = dlg.value;
            finish();
        },
        qv::sprintf("%s not found...", name));
}

void MidiApp::finishAutoConnect(const Variant& result) {
    MidiPort::SuppressErrors(false);
    const auto* found = std::get_if<qv::vector<std::string>>(&result);
    MidiDevice* dev = device();
    if (!dev || !found || found->size() < 3)
        return;
    dev->setPorts((*found)[0], (*found)[1]);
    dev->openPorts();
    dev->connectModel((*found)[2]);
}
