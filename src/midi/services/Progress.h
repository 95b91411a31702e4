#pragma once

#include "core/values/Variant.h"

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// A progress run as its worker and its window see it: a title, a step count and a position,
// the message shown, the completion text and the cancel flag, all behind one mutex. The
// worker reports through `step`, `message` and `complete` and asks `wasCanceled`; the window
// (or a test) reads the state and may cancel. Once the run was completed or cancelled, further
// reports change nothing.
class ProgressDlg {
public:
    ProgressDlg(std::string title, int steps, std::string completion);
    ProgressDlg(const ProgressDlg&) = delete;
    ProgressDlg& operator=(const ProgressDlg&) = delete;

    // Worker side, any thread.
    // Advances the position by one, showing the message when it is not empty; the last step
    // completes the run with the default completion text.
    void step(const std::string& message);
    void message(const std::string& text);
    // Ends the run with the text (bar full), unless it was cancelled or already completed.
    void complete(const std::string& text);
    bool wasCanceled() const;

    // What the work leaves for the done function: empty at the start of a run, written by the
    // worker, read on the main thread once the run has ended.
    Variant m_result;

    // Window side, any thread.
    void cancel();
    const std::string& title() const { return m_title; }
    int stepCount() const { return m_steps; }
    int position() const;
    // Every message shown, in order.
    std::vector<std::string> messages() const;
    bool isCompleted() const;
    // The text the run completed with; empty while it has not completed.
    std::string completionText() const;
    // False once the work function has returned.
    bool isRunning() const;
    // True once the dialog has closed, just before the done function runs.
    bool isClosed() const;
    // How long a completed run stays shown before the dialog closes; 0 (the default) closes it
    // at once. A window that shows the run sets it.
    void setCloseDelay(int ms);
    int closeDelay() const;

    // The runner's side.
    void workEnded();
    void closed();

private:
    void completeLocked(const std::string& text); // m_mutex held

    const std::string m_title;
    const int m_steps;
    const std::string m_defaultCompletion;
    mutable std::mutex m_mutex; // guards everything below
    int m_position = 0;
    std::vector<std::string> m_messages;
    std::string m_completion;
    bool m_completed = false;
    bool m_canceled = false;
    bool m_running = true;
    bool m_closed = false;
    int m_closeDelay = 0;
};

using ProgressFunction = std::function<void(ProgressDlg&)>;

// Starts a run of steps under the title ("..." appended when it does not end with it) and
// returns at once: work runs on a detached worker thread, then, on the main thread, the dialog
// closes and done runs, also after a cancel. The message is the completion text of the last
// step. A step count of 0 or less, or no application core, runs nothing. Main thread.
void RunProgress(const std::string& title, int steps, ProgressFunction work, ProgressFunction done,
                 const std::string& message);

// Told on the main thread of every run as it starts (the worker already running): a window
// shows the dialog, modally or not; a test may hold it to watch or cancel the run. None by
// default: runs are headless.
using ProgressShowHandler = std::function<void(const std::shared_ptr<ProgressDlg>&)>;
void SetProgressShowHandler(ProgressShowHandler handler);
