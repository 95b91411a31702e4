#include "library/views/TransferRun.h"

#include "core/app/CoreApp.h"
#include "library/views/LibraryHost.h"
#include "midi/device/MidiDevice.h"

#include <utility>

std::shared_ptr<TransferRun> TransferRun::make(LibraryHost& host, MidiDevice& device) {
    std::shared_ptr<TransferRun> run(new TransferRun(host, device));
    // Weak: a result posted after the run has gone finds nothing to apply it to.
    run->m_apply = host.guard([weak = std::weak_ptr<TransferRun>(run)] {
        if (const auto self = weak.lock())
            self->drain();
    });
    return run;
}

void TransferRun::hand(Result result) {
    {
        std::lock_guard lock(m_mutex);
        m_results.push_back(std::move(result));
    }
    if (CoreApp* app = CoreApp::instance())
        app->post(m_apply);
}

void TransferRun::drain() {
    std::vector<Result> results;
    {
        std::lock_guard lock(m_mutex);
        results.swap(m_results);
    }
    for (const Result& result : results)
        result(*m_host);
}

ProgressFunction TransferRun::completion(Done done) {
    const auto self = shared_from_this();
    std::function<void()> finish = m_host->guard([self, done = std::move(done)] {
        self->drain();
        done(*self, self->m_position);
    });
    return [self, finish = std::move(finish)](ProgressDlg& dlg) {
        self->m_position = dlg.pos;
        finish();
        self->m_inUse.reset();
        self->m_device->releaseRun();
        if (const std::function<void()> next = std::exchange(self->m_next, nullptr))
            next();
    };
}

bool SurvivesNestedLoop(const LibraryHost& host, const std::function<void()>& ask) {
    bool alive = false;
    const std::function<void()> probe = host.guard([&alive] { alive = true; });
    ask();
    probe();
    return alive;
}

MidiDevice* ClaimDevice(LibraryHost& host, const std::string& what) {
    MidiDevice* device = host.device();
    if (!device || !host.library() || !device->claimRun(what))
        return nullptr;
    bool connected = false;
    // The check waits for the piano's answer and may run the event loop meanwhile.
    if (!SurvivesNestedLoop(host, [&] { connected = device->verifyConnection(); }) || !connected) {
        device->releaseRun();
        return nullptr;
    }
    return device;
}
