#include "library/views/TransferRun.h"

#include "core/app/CoreApp.h"
#include "core/text/Format.h"
#include "library/views/LibraryHost.h"
#include "midi/device/MidiDevice.h"

#include <utility>

TransferRun::TransferRun(LibraryHost& host, MidiDevice& device)
    : m_host(&host), m_device(&device), m_documentStamp(host.documentStamp()),
      m_inUse(host.holdInUse()) {}

std::shared_ptr<TransferRun> TransferRun::make(LibraryHost& host, MidiDevice& device) {
    std::shared_ptr<TransferRun> run(new TransferRun(host, device));
    // Weak: a result posted after the run has gone finds nothing to apply it to.
    run->m_apply = host.guard([weak = std::weak_ptr<TransferRun>(run)] {
        if (const auto self = weak.lock())
            self->drain();
    });
    return run;
}

void TransferRun::start(const std::string& title, int count, ProgressFunction work, Done done) {
    m_title = title;
    const auto self = shared_from_this();
    RunProgress(title, count,
                [self, work = std::move(work)](ProgressDlg& dlg) {
                    {
                        std::lock_guard lock(self->m_mutex);
                        self->m_dialog = dlg.shared_from_this();
                    }
                    work(dlg);
                },
                completion(std::move(done)), {});
}

bool TransferRun::sameDocument() const {
    return m_host->documentStamp() == m_documentStamp;
}

void TransferRun::hand(Result result) {
    queue(std::move(result), false);
}

void TransferRun::handToDocument(Result result) {
    queue(std::move(result), true);
}

void TransferRun::queue(Result result, bool intoDocument) {
    {
        std::lock_guard lock(m_mutex);
        m_results.push_back({std::move(result), intoDocument});
    }
    if (CoreApp* app = CoreApp::instance())
        app->post(m_apply);
}

void TransferRun::drain() {
    std::vector<Queued> results;
    std::shared_ptr<ProgressDlg> dialog;
    {
        std::lock_guard lock(m_mutex);
        results.swap(m_results);
        dialog = m_dialog.lock();
    }
    for (const Queued& queued : results) {
        m_intoDocument = m_intoDocument || queued.intoDocument;
        if (!queued.intoDocument || sameDocument()) {
            queued.result(*m_host);
            continue;
        }
        // The result would land in a document the run never read from: it goes, and so does
        // the rest of the run.
        if (!std::exchange(m_stopping, true) && dialog)
            dialog->cancel();
    }
}

ProgressFunction TransferRun::completion(Done done) {
    const auto self = shared_from_this();
    std::function<void()> finish = m_host->guard([self, done = std::move(done)] {
        self->drain();
        done(*self, self->m_position);
        // What the run received went into a document the window no longer shows, or nowhere.
        if (self->m_intoDocument && !self->sameDocument())
            self->m_host->showError(qv::sprintf("%s stopped\nThe window shows another library "
                                                "now, so the patches received were not kept.",
                                                self->m_title));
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
    const uint64_t shown = host.documentStamp();
    // The check waits for the piano's answer and may run the event loop meanwhile; what the
    // caller took from the document before is good only while the window shows it still.
    if (!SurvivesNestedLoop(host, [&] { connected = device->verifyConnection(); }) || !connected ||
        host.documentStamp() != shown) {
        device->releaseRun();
        return nullptr;
    }
    return device;
}
