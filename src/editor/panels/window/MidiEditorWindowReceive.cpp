#include "core/app/CoreApp.h"
#include "core/text/Format.h"
#include "core/text/TextConv.h"
#include "editor/controls/patch/MidiPatchEdit.h"
#include "editor/panels/window/MidiEditorWindow.h"
#include "midi/banks/BankSet.h"
#include "midi/device/MidiDevice.h"
#include "midi/dumps/PatchDump.h"
#include "midi/services/Progress.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <utility>

// A running receiveBanks: the window waits for its worker before the device goes with it.
struct MidiEditorWindow::BankRun {
    std::atomic<bool> stop{false};
    std::mutex mutex;
    std::condition_variable endedSignal;
    bool ended = false;

    void end() {
        {
            std::lock_guard lock(mutex);
            ended = true;
        }
        endedSignal.notify_all();
    }
    void waitEnd() {
        std::unique_lock lock(mutex);
        endedSignal.wait(lock, [this] { return ended; });
    }

    // Ends the run when it goes: the work's every way out ends it, a throw included.
    struct EndOnExit {
        BankRun& run;
        ~EndOnExit() { run.end(); }
    };
};

namespace {

constexpr const char* kReceiveTimeout = "Receive timeout!";

// What the worker needs of one bank, read on the main thread: the bank names and kinds live
// there.
struct BankPlan {
    uint16_t bank = 0;
    int dumpType = -1;
    // False when the device makes no dump of the bank's kind: its programs are skipped.
    bool receivable = false;
    std::vector<std::string> patchTexts;
};

std::vector<BankPlan> PlanBanks(MidiDevice& device, const BankSet& banks) {
    std::vector<BankPlan> plans;
    for (const DeviceBank* bank : banks.banks()) {
        BankPlan plan;
        plan.bank = bank->m_bank;
        plan.dumpType = device.bankType(plan.bank);
        plan.receivable = device.createPatchDump(plan.dumpType) != nullptr;
        for (int i = 0; i < bank->count(); ++i)
            plan.patchTexts.push_back(device.printPatch(bank->patchOf(i)));
        plans.push_back(std::move(plan));
    }
    return plans;
}

} // namespace

void MidiEditorWindow::endBankRun() {
    // The worker of a bank receive uses the device, which goes with this window.
    if (m_bank_run) {
        m_bank_run->stop = true;
        m_bank_run->waitEnd();
        m_bank_run.reset();
    }
}

void MidiEditorWindow::selectPatch(Patch patch) {
    if (m_connecting)
        return;
    MidiPatchEdit* selector = patchEdit();
    if (selector) {
        if (selector->patch() == patch)
            return;
        selector->setPatch(patch);
    }
    MidiDevice* piano = MidiApp::device();
    if (piano && !piano->m_connectedModel.empty()) {
        m_receive_timer.stop();
        m_receive_timer.start(m_receive_delay);
    }
}

void MidiEditorWindow::initiateMidiReceive(int ms) {
    MidiDevice* piano = MidiApp::device();
    if (!piano || piano->m_connectedModel.empty())
        return;
    m_receive_timer.stop();
    m_receive_timer.start(ms != 0 ? ms : m_receive_delay);
}

Patch MidiEditorWindow::selectedPatch() {
    MidiPatchEdit* selector = patchEdit();
    return selector ? selector->patch() : Patch(Patch::kNone);
}

void MidiEditorWindow::onReceiveTimer() {
    // The device serves one run at a time: a read of ours in the middle of a run's would take
    // the reply to one of the run's requests, or lose its own to it. It is made after the run.
    const MidiDevice* piano = MidiApp::device();
    if (piano && piano->isRunActive()) {
        m_readAfterRun = true;
        return;
    }
    if (m_receive_dump)
        m_receive_dump->clear();
    // The read waits for the piano and may run the event loop, this window's end included.
    const std::weak_ptr<char> alive = m_alive.watch();
    MidiReceive();
    if (!alive.expired())
        storePatchDumpName();
}

void MidiEditorWindow::onRunReleased() {
    // The read put off during the run, once however often it fell due, a while after the run
    // as after a selection: the run may have left the piano loading a sound.
    if (std::exchange(m_readAfterRun, false))
        initiateMidiReceive(0);
}

void MidiEditorWindow::storePatchDumpName() {
    MidiPatchEdit* selector = patchEdit();
    MidiDevice* piano = MidiApp::device();
    if (!selector || !piano || !m_receive_dump || m_receive_dump->empty())
        return;
    if (!m_receive_dump->paramName().hasAddress())
        return;
    const Patch patch = selector->patch();
    if (patch == Patch::kNone)
        return;
    piano->storePatchName(patch, m_receive_dump->fullName());
}

void MidiEditorWindow::receiveBanks(const std::string& title, const BankSet& banks,
                                    bool switchModes) {
    const int total = banks.totalPatchesCount();
    MidiDevice* piano = MidiApp::device();
    // Without an application core no run would start, and the claim would stay.
    if (total == 0 || !piano || !CoreApp::instance() || !piano->claimRun(title))
        return;
    auto run = std::make_shared<BankRun>();
    m_bank_run = run;
    const std::weak_ptr<char> alive = m_alive.watch();
    // The names reach the device's banks on the main thread, where they are read.
    auto storeName = [this, alive](Patch patch, std::string name) {
        CoreApp::instance()->post([this, alive, patch, name = std::move(name)] {
            if (!alive.expired())
                MidiApp::device()->storePatchName(patch, name);
        });
    };
    auto work = [run, piano, plans = PlanBanks(*piano, banks), switchModes, total,
                 storeName](ProgressDlg& dlg) {
        const auto canceled = [&] { return run->stop || dlg.wasCanceled(); };
        dlg.message(qv::sprintf("Receiving %s...", PrintNounCount("patch|patches", total)));
        int mode = -1;
        if (switchModes) {
            mode = piano->getMode();
            if (mode == -1) {
                dlg.abort(kReceiveTimeout);
                return;
            }
        }
        for (const BankPlan& plan : plans) {
            if (switchModes) {
                const int needed = piano->getBankMode(plan.bank);
                if (needed != mode) {
                    piano->setMode(needed);
                    mode = needed;
                }
            }
            for (size_t i = 0; i < plan.patchTexts.size(); ++i) {
                if (canceled())
                    return;
                if (!plan.receivable) {
                    dlg.step({});
                    continue;
                }
                const Patch patch(uint32_t{plan.bank} << 8 | (i & 0xFF));
                std::unique_ptr<PatchDump> dump = piano->createPatchDump(plan.dumpType);
                if (!dump || !dump->fromPatch(patch, false)) {
                    dlg.abort(kReceiveTimeout);
                    return;
                }
                const std::string name = dump->fullName();
                storeName(patch, name);
                dlg.step(qv::sprintf("%s %s", plan.patchTexts[i], name));
            }
        }
    };
    auto done = [this, alive, run](ProgressDlg&) {
        if (alive.expired())
            return;
        if (m_bank_run == run)
            m_bank_run.reset();
        MidiApp::device()->releaseRun();
        onBanksReceived();
    };
    RunProgress(title, total,
                [run, work = std::move(work)](ProgressDlg& dlg) {
                    const BankRun::EndOnExit ending{*run};
                    work(dlg);
                },
                std::move(done), {});
}
