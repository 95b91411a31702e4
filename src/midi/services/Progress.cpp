#include "midi/services/Progress.h"

#include "core/app/CoreApp.h"

#include <thread>

namespace {

std::mutex g_showMutex;
ProgressShowHandler g_showHandler;

std::string WithDots(const std::string& title) {
    return title.ends_with("...") ? title : title + "...";
}

} // namespace

ProgressDlg::ProgressDlg(std::string title, int steps, std::string completion)
    : m_title(std::move(title)), m_steps(steps), m_defaultCompletion(std::move(completion)) {}

void ProgressDlg::step(const std::string& message) {
    std::lock_guard lock(m_mutex);
    if (m_completed || m_canceled)
        return;
    if (!message.empty())
        m_messages.push_back(message);
    if (++m_position >= m_steps)
        completeLocked(m_defaultCompletion);
}

void ProgressDlg::message(const std::string& text) {
    std::lock_guard lock(m_mutex);
    if (!m_completed && !m_canceled)
        m_messages.push_back(text);
}

void ProgressDlg::complete(const std::string& text) {
    std::lock_guard lock(m_mutex);
    if (!m_completed && !m_canceled)
        completeLocked(text);
}

void ProgressDlg::completeLocked(const std::string& text) {
    m_completed = true;
    m_position = m_steps;
    m_completion = text;
}

bool ProgressDlg::wasCanceled() const {
    std::lock_guard lock(m_mutex);
    return m_canceled;
}

void ProgressDlg::cancel() {
    std::lock_guard lock(m_mutex);
    if (!m_completed)
        m_canceled = true;
}

int ProgressDlg::position() const {
    std::lock_guard lock(m_mutex);
    return m_position;
}

std::vector<std::string> ProgressDlg::messages() const {
    std::lock_guard lock(m_mutex);
    return m_messages;
}

bool ProgressDlg::isCompleted() const {
    std::lock_guard lock(m_mutex);
    return m_completed;
}

std::string ProgressDlg::completionText() const {
    std::lock_guard lock(m_mutex);
    return m_completion;
}

bool ProgressDlg::isRunning() const {
    std::lock_guard lock(m_mutex);
    return m_running;
}

bool ProgressDlg::isClosed() const {
    std::lock_guard lock(m_mutex);
    return m_closed;
}

void ProgressDlg::setCloseDelay(int ms) {
    std::lock_guard lock(m_mutex);
    m_closeDelay = ms;
}

int ProgressDlg::closeDelay() const {
    std::lock_guard lock(m_mutex);
    return m_closeDelay;
}

void ProgressDlg::workEnded() {
    std::lock_guard lock(m_mutex);
    m_running = false;
}

void ProgressDlg::closed() {
    std::lock_guard lock(m_mutex);
    m_closed = true;
}

void SetProgressShowHandler(ProgressShowHandler handler) {
    std::lock_guard lock(g_showMutex);
    g_showHandler = std::move(handler);
}

namespace {

// Main thread: closes the dialog, after the close delay when the run completed, then runs done.
void CloseRun(CoreApp& app, const std::shared_ptr<ProgressDlg>& dlg, const ProgressFunction& done) {
    auto finish = [dlg, done] {
        dlg->closed();
        if (done)
            done(*dlg);
    };
    const int delay = dlg->isCompleted() && !dlg->wasCanceled() ? dlg->closeDelay() : 0;
    if (delay > 0)
        app.shot(delay, finish);
    else
        finish();
}

} // namespace

void RunProgress(const std::string& title, int steps, ProgressFunction work, ProgressFunction done,
                 const std::string& message) {
    if (steps <= 0 || !CoreApp::instance())
        return;
    auto dlg = std::make_shared<ProgressDlg>(WithDots(title), steps, message);
    std::thread([dlg, work = std::move(work), done = std::move(done)] {
        if (work)
            work(*dlg);
        dlg->workEnded();
        // The done function needs the application that started the run; without one it is
        // dropped with the run.
        if (CoreApp* app = CoreApp::instance())
            app->post([app, dlg, done] { CloseRun(*app, dlg, done); });
    }).detach();
    ProgressShowHandler show;
    {
        std::lock_guard lock(g_showMutex);
        show = g_showHandler;
    }
    if (show)
        show(dlg);
}
