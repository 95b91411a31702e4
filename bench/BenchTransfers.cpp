// Receive All of the piano's 160 user sounds (the one bank 0x7F7F) from the simulated piano into
// a new live-set library and a new sound library, with the real pause of 660 ms after each
// sound selection, beside the floor of the same run: 160 bare waits of that pause on a worker
// thread. The pause dominates, so the goal is time / floor <= 1.03 for both: the transfer
// adds no more than 3 % of waiting to what the piano needs. One iteration each (about 106 s).
#include "core/app/CoreApp.h"
#include "device_kv/KvSoundMap.h"
#include "device_kv/Vorel.h"
#include "device_kv/VorelSysex.h"
#include "library/document/LibraryDoc.h"
#include "library/kv/KvLibraries.h"
#include "library/views/LibraryHost.h"
#include "library/views/LibraryTransfers.h"
#include "midi/banks/BankSet.h"
#include "midi/services/DeviceServices.h"
#include "midi/services/Progress.h"
#include "support/QueuePump.h"
#include "support/piano/PianoRig.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <memory>
#include <thread>

namespace {

constexpr int kSounds = 160;

// A window reduced to its document: the transfers' completion marks it.
class BenchHost : public LibraryHost {
public:
    BenchHost(MidiDevice& device, int kind)
        : m_device(device),
          m_doc(std::make_unique<LibraryDoc>(std::unique_ptr<Library>(device.createLibrary(kind)))),
          m_kind(kind) {}

    LibraryDoc* libraryDoc() const override { return m_doc.get(); }
    MidiDevice* device() const override { return &m_device; }
    int documentKind() const override { return m_kind; }
    std::string documentPath() const override { return {}; }
    uint64_t documentStamp() const override { return 0; }
    std::shared_ptr<void> holdInUse() override { return std::make_shared<char>(); }
    Library* selectedLibrary() const override { return nullptr; }
    int currentRow() const override { return -1; }
    std::vector<int> selectedRows() const override { return {}; }
    void setCurSel(int) override {}
    void selectLibrary(Library*, int) override {}
    void updateView(bool) override {}
    void setDocumentModified(bool modified) override { m_modified = modified; }
    void undoCheck() override {}
    WindowId__* dialogParent() const override { return nullptr; }
    void showError(const std::string&) override {}
    bool askOkCancel(const std::string&, const std::string&) override { return false; }
    void onSentToEditBuffer() override {}
    std::function<void()> guard(std::function<void()> fn) const override {
        return m_alive.guard(std::move(fn));
    }

    bool modified() const { return m_modified; }

private:
    MidiDevice& m_device;
    std::unique_ptr<LibraryDoc> m_doc;
    int m_kind;
    bool m_modified = false;
    qv::liveness m_alive;
};

// The device connected to the simulated piano, with the program's own waits.
struct Rig {
    Rig() {
        InstallVorelSysex();
        device.setLibraryFactory(std::make_shared<Vorel_Libraries>());
        device.setPorts(piano().name(), piano().name());
        device.deviceConnect();
        connected = kvtest::PumpUntil([this] { return !device.m_connectedModel.empty(); }, 10000);
    }
    kvtest::SimulatedPiano& piano() { return rig.piano; }

    kvtest::PianoRig rig;
    Vorel device;
    bool connected = false;
};

void ReceiveAllInto(benchmark::State& state, int kind) {
    Rig rig;
    if (!rig.connected) {
        state.SkipWithError("the piano did not answer");
        return;
    }
    for (auto _ : state) {
        BenchHost host(rig.device, kind);
        const BankSet banks = kind == 0 ? [&] {
            BankSet set;
            set.load(host.library());
            return set;
        }()
                                        : BankSet(&rig.device, "SOUNDS_ALL");
        if (banks.totalPatchesCount() != kSounds) {
            state.SkipWithError("the device has not its 160 sounds: are the resources built?");
            return;
        }
        std::shared_ptr<ProgressDlg> run;
        const ProgressShowHandler previous =
            SetProgressShowHandler([&run](const std::shared_ptr<ProgressDlg>& dlg) { run = dlg; });
        ReceiveAll(host, banks);
        SetProgressShowHandler(previous);
        // The run holds the device until its completion has run on this thread.
        if (!kvtest::PumpUntil([&] { return !rig.device.isRunActive(); }, 600000) ||
            !host.modified()) {
            // The device's warning, or the run's last line, says why.
            const auto warnings = rig.rig.warnings();
            const std::string why = !warnings.empty() ? warnings.back()
                                    : run             ? run->label()
                                                      : "no run started";
            state.SkipWithError(why.c_str());
        }
    }
    state.counters["sounds"] = kSounds;
}

void BM_ReceiveAll_LiveSetLibrary(benchmark::State& state) {
    ReceiveAllInto(state, Vorel_Libraries::LiveSetLibrary);
}

void BM_ReceiveAll_SoundLibrary(benchmark::State& state) {
    ReceiveAllInto(state, Vorel_Libraries::SoundLibrary);
}

// The floor: the pause alone, 160 times on a worker while the main thread pumps its queue.
void BM_Floor_SelectPauses(benchmark::State& state) {
    kvtest::TestApp app{"KV Bench"};
    for (auto _ : state) {
        std::atomic<bool> done{false};
        std::thread worker([&done] {
            for (int i = 0; i < kSounds; ++i)
                RepeatProcessEvents(Vorel::BulkDelay);
            done = true;
        });
        kvtest::PumpUntil([&] { return done.load(); }, 600000);
        worker.join();
    }
    state.counters["sounds"] = kSounds;
}

} // namespace

BENCHMARK(BM_Floor_SelectPauses)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReceiveAll_LiveSetLibrary)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReceiveAll_SoundLibrary)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
