#pragma once

#include "core/app/Signal.h"
#include "core/values/Variant.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// What a window showing a progress run does for it. Every call comes on the main thread.
class ProgressView {
public:
    virtual ~ProgressView() = default;
    // The run starts: the window shows itself under the title.
    virtual void showRun(const std::string& title) = 0;
    virtual void setLabel(const std::string& text) = 0;
    virtual void setBar(int minimum, int maximum, int value) = 0;
    virtual void setBarValue(int value) = 0;
    // The run is finishing or cancelled: the user can no longer cancel.
    virtual void disableCancel() = 0;
    // The run has ended: the window goes away.
    virtual void closeRun() = 0;
};

// A progress run as its worker and its window see it. The worker reports through `step`,
// `message`, `complete` and `abort` and asks `wasCanceled`, from any thread; every visible
// change is made on the main thread, at once there or posted from elsewhere. Steps that pile up
// collapse to the newest, so the bar never moves back; steps after the completion or a cancel
// are dropped. The dialog closes once: `closed` is emitted on the main thread when it does.
// Made with std::make_shared: every posted update holds the dialog until it has run.
class ProgressDlg : public std::enable_shared_from_this<ProgressDlg> {
public:
    ProgressDlg() = default;
    ProgressDlg(const ProgressDlg&) = delete;
    ProgressDlg& operator=(const ProgressDlg&) = delete;

    // Emitted once, on the main thread, when the dialog has closed.
    qv::signal<> closed;

    // Worker side, any thread.
    // Takes the next step; the last one completes the run with the completion text.
    void step(const std::string& message);
    // A new message line; applied in order whatever the state of the run.
    void message(const std::string& text);
    // Ends the run with the bar full and the text (or the completion text, or "Done!").
    void complete(const std::string& text);
    // Ends the run leaving the bar where it is, showing the text (when not empty).
    void abort(const std::string& text);
    // True once the user cancelled; the dialog then closes.
    bool wasCanceled();

    // The free result shared by the work and done functions: empty at construction.
    Variant value;
    // Steps taken so far, and the number of steps of the run: non-zero from start until the
    // dialog closes, 0 afterwards.
    std::atomic<int> pos{0};
    std::atomic<int> count{0};
    // When set, every visible change is followed by one pass of the event loop.
    bool processEvents = true;

    // Main-thread side.
    // Prepares and shows the run; nothing for a count of 0 or less. A non-empty completion
    // text replaces the one kept.
    void start(const std::string& title, int steps, const std::string& completion);
    // The user asks to stop: the flag is set and cancel disabled; the dialog stays open until
    // the worker next asks wasCanceled. Any thread (the window's part on the main thread).
    void cancel();
    // The window that shows the run (null: none). Attached before the start.
    void setView(ProgressView* view);
    // How long a finished run stays shown before the dialog closes; 0 (the default) closes it
    // at once. A window that shows the run sets it.
    void setCloseDelay(int ms) { m_closeDelay = ms; }
    int closeDelay() const { return m_closeDelay; }
    void syncSetPos(int n, const std::string& message);
    void syncSetMessage(const std::string& text);
    void syncComplete(const std::string& text);
    void syncAbort(const std::string& text);
    void delayCloseProgress();
    void closeProgress();
    // The worker's end, on its thread: the run is no longer running, and on the main thread a
    // run that the work left open closes.
    void workReturned();

    // What the run shows: the title, the message line and every line shown, in order.
    // Main thread.
    const std::string& title() const { return m_title; }
    const std::string& label() const { return m_label; }
    const std::vector<std::string>& messages() const { return m_messages; }
    bool isCompleted() const { return m_completed; }
    bool isClosed() const { return m_closed; }
    // False once the work function has returned and its worker has handed the run's end to the
    // main thread. Any thread.
    bool isRunning() const { return m_running; }

private:
    // On the main thread runs fn now; elsewhere posts it with a hold on the dialog.
    void onMain(std::function<void(ProgressDlg&)> fn);
    void post(std::function<void(ProgressDlg&)> fn);
    void pass() const;
    void showProgressValue();
    void setMessageLine(const std::string& text);
    void workEnded();

    std::atomic<bool> m_canceled{false};
    std::atomic<bool> m_completed{false};
    std::atomic<bool> m_running{true};
    // Held by a worker's complete while it posts the completion; only tried on the main thread.
    std::mutex m_mutex;
    ProgressView* m_view = nullptr;
    std::string m_title;
    std::string m_doneText;
    std::string m_label;
    std::vector<std::string> m_messages;
    int m_closeDelay = 0;
    bool m_finishing = false;
    bool m_closed = false;
};

using ProgressFunction = std::function<void(ProgressDlg&)>;

// Starts a run of steps under the title ("..." appended when it does not end with it) and
// returns at once: work runs on a detached worker thread, done on the main thread once the
// dialog has closed (also after a cancel, an abort, or work that returned without ending its
// run). The message is the completion text. A step count of 0 or less, or no application core,
// runs nothing. Main thread.
void RunProgress(const std::string& title, int steps, ProgressFunction work, ProgressFunction done,
                 const std::string& message);

// Told on the main thread of every run before it starts: a window attaches itself as the
// run's view to show it; a test may hold the dialog to watch or cancel the run. None by
// default: runs are headless. Returns the previous handler.
using ProgressShowHandler = std::function<void(const std::shared_ptr<ProgressDlg>&)>;
ProgressShowHandler SetProgressShowHandler(ProgressShowHandler handler);
