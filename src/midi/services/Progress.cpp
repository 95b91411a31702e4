#include "midi/services/Progress.h"

#include "core/app/CoreApp.h"
#include "core/app/VDebug.h"
#include "midi/services/DeviceServices.h"

#include <exception>
#include <thread>
#include <utility>

namespace {

std::mutex g_showMutex;
ProgressShowHandler g_showHandler;

bool OnMainThread() {
    const CoreApp* app = CoreApp::instance();
    return app != nullptr && app->isMainThread();
}

// The message line a run starts with: the title with "..." unless it already ends in them.
std::string StartLine(const std::string& title) {
    return title.size() >= 3 && title.ends_with("...") ? title : title + "...";
}

} // namespace

void ProgressDlg::post(std::function<void(ProgressDlg&)> fn) {
    // The posted update holds the dialog: it finds it alive however late it runs.
    if (CoreApp* app = CoreApp::instance())
        app->post([self = shared_from_this(), fn = std::move(fn)] { fn(*self); });
}

void ProgressDlg::onMain(std::function<void(ProgressDlg&)> fn) {
    if (OnMainThread())
        fn(*this);
    else
        post(std::move(fn));
}

void ProgressDlg::pass() const {
    if (processEvents)
        RepeatProcessEvents(0);
}

void ProgressDlg::setMessageLine(const std::string& text) {
    m_label = text;
    m_messages.push_back(text);
    if (m_view)
        m_view->setLabel(text);
}

void ProgressDlg::showProgressValue() {
    if (m_view)
        m_view->setBarValue(pos);
}

void ProgressDlg::setView(ProgressView* view) {
    m_view = view;
}

void ProgressDlg::start(const std::string& title, int steps, const std::string& completion) {
    if (steps <= 0)
        return;
    m_title = title;
    setMessageLine(StartLine(title));
    if (!completion.empty())
        m_doneText = completion;
    m_canceled = false;
    m_completed = false;
    m_finishing = false;
    m_closed = false;
    count = steps;
    pos = 0;
    if (m_view)
        m_view->setBar(0, count, pos);
    pass();
    if (m_view)
        m_view->showRun(m_title);
    pass();
}

void ProgressDlg::step(const std::string& message) {
    // A step after the worker's own completion must not push the bar past its end.
    if (m_completed)
        return;
    const int n = ++pos;
    if (OnMainThread()) {
        syncSetPos(n, message);
        RepeatProcessEvents(0);
    } else {
        post([n, message](ProgressDlg& d) { d.syncSetPos(n, message); });
    }
}

void ProgressDlg::syncSetPos(int n, const std::string& message) {
    // Only the newest step of a run still going is shown: the bar never moves back.
    if (m_completed || pos != n || m_canceled)
        return;
    if (pos == count) {
        // The completion text takes the last step's place.
        showProgressValue();
        pass();
        syncComplete({});
        pass();
        return;
    }
    // A worker inside complete holds the mutex: its completion is on the way.
    std::unique_lock lock(m_mutex, std::try_to_lock);
    if (!lock.owns_lock())
        return;
    if (!message.empty())
        setMessageLine(message);
    showProgressValue();
    // The pass may run the next step, which tries the mutex again.
    lock.unlock();
    pass();
}

void ProgressDlg::message(const std::string& text) {
    if (OnMainThread()) {
        syncSetMessage(text);
        RepeatProcessEvents(0);
    } else {
        post([text](ProgressDlg& d) { d.syncSetMessage(text); });
    }
}

void ProgressDlg::syncSetMessage(const std::string& text) {
    setMessageLine(text);
}

void ProgressDlg::complete(const std::string& text) {
    if (wasCanceled())
        return;
    if (OnMainThread()) {
        syncComplete(text);
        RepeatProcessEvents(0);
        return;
    }
    std::lock_guard lock(m_mutex);
    m_completed = true;
    post([text](ProgressDlg& d) { d.syncComplete(text); });
}

void ProgressDlg::syncComplete(const std::string& text) {
    // A run ends once: a second completion while the first is shown changes nothing.
    if (m_finishing)
        return;
    // Once finishing, steps still queued are dropped whoever completed the run.
    m_completed = true;
    pos = count.load();
    showProgressValue();
    pass();
    const std::string& line = !text.empty() ? text : !m_doneText.empty() ? m_doneText : "Done!";
    setMessageLine(line);
    delayCloseProgress();
}

void ProgressDlg::abort(const std::string& text) {
    if (wasCanceled())
        return;
    if (OnMainThread()) {
        syncAbort(text);
        RepeatProcessEvents(0);
    } else {
        post([text](ProgressDlg& d) { d.syncAbort(text); });
    }
}

void ProgressDlg::syncAbort(const std::string& text) {
    if (m_finishing)
        return;
    if (!text.empty())
        setMessageLine(text);
    delayCloseProgress();
}

void ProgressDlg::delayCloseProgress() {
    // The pump below may run the closing and the done function: this frame keeps the dialog.
    const std::shared_ptr<ProgressDlg> keep = shared_from_this();
    m_finishing = true;
    if (m_view)
        m_view->disableCancel();
    if (count != 0 && m_closeDelay > 0)
        RepeatProcessEvents(m_closeDelay);
    closeProgress();
}

void ProgressDlg::closeProgress() {
    if (count.exchange(0) == 0)
        return;
    const std::shared_ptr<ProgressDlg> keep = shared_from_this();
    m_closed = true;
    if (m_view)
        m_view->closeRun();
    closed();
}

bool ProgressDlg::wasCanceled() {
    if (!m_canceled)
        return false;
    onMain([](ProgressDlg& d) { d.closeProgress(); });
    return true;
}

void ProgressDlg::cancel() {
    m_canceled = true;
    onMain([](ProgressDlg& d) {
        if (d.m_view)
            d.m_view->disableCancel();
        d.pass();
    });
}

void ProgressDlg::workReturned() {
    onMain([](ProgressDlg& d) { d.workEnded(); });
    // Last: once it reads false, the worker no longer reaches the application.
    m_running = false;
}

void ProgressDlg::workEnded() {
    // A finishing run closes after its delay; a run the work left open would never close.
    if (!m_finishing)
        closeProgress();
}

ProgressShowHandler SetProgressShowHandler(ProgressShowHandler handler) {
    std::lock_guard lock(g_showMutex);
    return std::exchange(g_showHandler, std::move(handler));
}

namespace {

// One run: the work and done functions with the dialog, held by itself until the dialog has
// closed and by its worker until the work has returned.
class Progress : public Connector, public std::enable_shared_from_this<Progress> {
public:
    ProgressFunction workFn;
    ProgressFunction doneFn;
    std::shared_ptr<ProgressDlg> dlg = std::make_shared<ProgressDlg>();

    void start(const std::string& title, int steps, const std::string& completion);

private:
    void onClosed();

    std::shared_ptr<Progress> m_self;
};

void Progress::start(const std::string& title, int steps, const std::string& completion) {
    if (steps <= 0)
        return;
    dlg->processEvents = false;
    m_self = shared_from_this();
    connect(dlg->closed, [this] { onClosed(); });
    ProgressShowHandler show;
    {
        std::lock_guard lock(g_showMutex);
        show = g_showHandler;
    }
    if (show)
        show(dlg);
    dlg->start(title, steps, completion);
    if (!workFn)
        return;
    std::thread([run = shared_from_this()] {
        // An exception would end the program from this thread: the run ends instead.
        try {
            run->workFn(*run->dlg);
        } catch (const std::exception& e) {
            VDebug() << "Progress work failed: " << e.what();
        } catch (...) {
            VDebug() << "Progress work failed";
        }
        // A cancelled run closes here even when the work stopped without asking.
        run->dlg->wasCanceled();
        run->dlg->workReturned();
    }).detach();
}

void Progress::onClosed() {
    // Released when this returns, unless the worker still holds the run.
    const std::shared_ptr<Progress> release = std::move(m_self);
    if (const ProgressFunction done = std::exchange(doneFn, nullptr))
        done(*dlg);
    disconnectAll();
}

} // namespace

void RunProgress(const std::string& title, int steps, ProgressFunction work, ProgressFunction done,
                 const std::string& message) {
    if (steps <= 0 || !CoreApp::instance())
        return;
    auto run = std::make_shared<Progress>();
    run->workFn = std::move(work);
    run->doneFn = std::move(done);
    run->start(title, steps, message);
}
