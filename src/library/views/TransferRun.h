#pragma once

#include "midi/services/Progress.h"

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class LibraryHost;
class MidiDevice;

// One transfer run between a librarian window and the device, from its start on the main
// thread to its completion. The worker never touches the document: it receives into dumps it
// owns and hands each result over (`hand`), to be applied on the main thread in the order
// handed, while the host lives. A worker hands a result before the step, abort or cancel check
// that follows it, so the completion, which applies what is still queued first, sees every
// result. The run holds the device's claim (MidiDevice::claimRun) taken by its starter and
// releases it once the completion has run; until then the window counts as in use.
class TransferRun : public std::enable_shared_from_this<TransferRun> {
public:
    using Result = std::function<void(LibraryHost&)>;
    // What the completion does on the main thread when the host lives, with the number of
    // steps the run took.
    using Done = std::function<void(TransferRun& run, int position)>;

    // Main thread, with the device claimed.
    static std::shared_ptr<TransferRun> make(LibraryHost& host, MidiDevice& device);

    // Any thread: queues the result and posts its application to the main thread.
    void hand(Result result);
    // Main thread: applies the queued results.
    void drain();

    // The completion function for RunProgress: releases the device, then runs done (guarded),
    // then the follow-up that done left (`chain`).
    ProgressFunction completion(Done done);
    // From done: fn runs after the device has been released, so that it may start a new run.
    void chain(std::function<void()> fn) { m_next = std::move(fn); }

    LibraryHost& host() const { return *m_host; }
    MidiDevice& device() const { return *m_device; }

    // Free state of the run, written and read on the main thread by the results and the
    // completion: the rows of a group changed, and the row a dump was inserted at (-1: none).
    bool rowsChanged = false;
    int insertedRow = -1;

private:
    TransferRun(LibraryHost& host, MidiDevice& device)
        : m_host(&host), m_device(&device), m_inUse(host.holdInUse()) {}

    LibraryHost* m_host;
    MidiDevice* m_device;
    // Files handed to the program go to other windows until the completion has run.
    std::shared_ptr<void> m_inUse;
    // Posted by the worker; runs drain while the host and the run live.
    std::function<void()> m_apply;
    std::mutex m_mutex;
    std::vector<Result> m_results;
    int m_position = 0;
    std::function<void()> m_next;
};

// Runs a nested loop through ask and tells whether the host lived through it.
bool SurvivesNestedLoop(const LibraryHost& host, const std::function<void()>& ask);

// The host's device taken for a run (what names the run in the warning) and found connected;
// null, with the device free again, when another run holds it, the connection check fails
// (both show their warning), or the host went during the check.
MidiDevice* ClaimDevice(LibraryHost& host, const std::string& what);
