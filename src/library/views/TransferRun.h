#pragma once

#include "midi/services/Progress.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class LibraryHost;
class MidiDevice;

// One transfer run between a librarian window and the device, from its start on the main
// thread to its completion. The worker never touches the document: it receives into dumps it
// owns and hands each result over (`hand`, `handToDocument`), to be applied on the main thread
// in the order handed, while the host lives. A worker hands a result before the step, abort or
// cancel check that follows it, so the completion, which applies what is still queued first,
// sees every result. The run holds the device's claim (MidiDevice::claimRun) taken by its
// starter and releases it once the completion has run; until then the window counts as in use.
//
// The run belongs to the document the window showed when it was made. Should the window show
// another one meanwhile (its references into the first dropped), results for the document are
// dropped, the run is asked to stop, and the completion tells the user that what was received
// was not kept; what a completion does to the document it does only while the window still
// shows that document (`sameDocument`).
class TransferRun : public std::enable_shared_from_this<TransferRun> {
public:
    using Result = std::function<void(LibraryHost&)>;
    // What the completion does on the main thread when the host lives, with the number of
    // steps the run took.
    using Done = std::function<void(TransferRun& run, int position)>;

    // Main thread, with the device claimed.
    static std::shared_ptr<TransferRun> make(LibraryHost& host, MidiDevice& device);

    // Runs work on a progress worker under the title, one step per unit of count, then done
    // on the main thread (see completion). Main thread.
    void start(const std::string& title, int count, ProgressFunction work, Done done);

    // Any thread: queues a result that needs only the host and the device (a name for the
    // device's banks, a signal of the window) and posts its application to the main thread.
    void hand(Result result);
    // Any thread: queues a result that changes the document; applied only while the window
    // shows the document the run started on.
    void handToDocument(Result result);
    // Main thread: applies the queued results.
    void drain();

    // From done: fn runs after the device has been released, so that it may start a new run.
    void chain(std::function<void()> fn) { m_next = std::move(fn); }

    LibraryHost& host() const { return *m_host; }
    MidiDevice& device() const { return *m_device; }
    // Main thread: the window still shows the document the run started on.
    bool sameDocument() const;

    // Free state of the run, written and read on the main thread by the results and the
    // completion: the rows of a group changed, and the row a dump was inserted at (-1: none).
    bool rowsChanged = false;
    int insertedRow = -1;

private:
    TransferRun(LibraryHost& host, MidiDevice& device);

    void queue(Result result, bool intoDocument);
    // The completion function for RunProgress: runs done (guarded), releases the device, then
    // runs the follow-up that done left.
    ProgressFunction completion(Done done);

    struct Queued {
        Result result;
        bool intoDocument;
    };

    LibraryHost* m_host;
    MidiDevice* m_device;
    const uint64_t m_documentStamp;
    // The window counts as in use until the completion has run.
    std::shared_ptr<void> m_inUse;
    // Posted by the worker; runs drain while the host and the run live.
    std::function<void()> m_apply;
    std::mutex m_mutex;
    std::vector<Queued> m_results;
    // The run's dialog, set by the worker as it starts; guarded by m_mutex.
    std::weak_ptr<ProgressDlg> m_dialog;
    std::string m_title;
    // Main thread: a result for the document came (m_intoDocument), and one came while the
    // window no longer showed the run's document, so the run was asked to stop (m_stopping).
    bool m_intoDocument = false;
    bool m_stopping = false;
    int m_position = 0;
    std::function<void()> m_next;
};

// Runs a nested loop through ask and tells whether the host lived through it.
bool SurvivesNestedLoop(const LibraryHost& host, const std::function<void()>& ask);

// The host's device taken for a run (what names it, in the warning) and found connected;
// null, with the device free again, when another run holds it, the connection check fails
// (both show their warning), or the host went or came to show another document during the
// check.
MidiDevice* ClaimDevice(LibraryHost& host, const std::string& what);
