#pragma once

#include "core/files/FileLimits.h"
#include "core/values/Buffer.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class Archive;
class ProgressIndicator;

// The abstract base of everything loaded from and stored to one file through an Archive. The
// base runs the sequence around a load or store; the derived class supplies the contents.
//
// A failed load or store answers false with the reason in m_error: the system's when the file
// could not be opened or written, else the derived class's (empty when it gave none). A failed
// load leaves the document cleared. A store is written to
// memory first and then replaces the file whole through a temporary file, so a failed store
// leaves the old file as it was.
//
// A load may run on a loader thread that never waits on the main thread, so what it has to tell
// the user besides its result (a converted file, records left out) is collected in m_warnings;
// whoever ran the load shows them on the main thread when it has ended (showWarnings).
class Document {
public:
    // Shows an error box: message, title. The user interface installs it; without one,
    // showDocError does nothing.
    using ErrorBox = std::function<void(const std::string& message, const std::string& title)>;
    // Shows a warning box (message, title) on the main thread. The user interface installs it;
    // without one, showWarnings writes the warnings to the debug output.
    using WarningBox = ErrorBox;
    struct Warning {
        std::string message;
        std::string title;
    };

    Document() = default;
    virtual ~Document() = default;
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    virtual void clearDocument() = 0;
    virtual void newDocument(int) {}
    // Called by the document window after every edit, before an undo snapshot.
    virtual void validateDocument() {}
    // Called just before the contents are written.
    virtual void validateFile() {}
    // Called after a successful store.
    virtual void checkFileInvariants() {}
    // Reads the whole document; false on failure, with m_error set when there is a reason.
    virtual bool loadDocument(Archive& ar) = 0;
    // Writes the whole document; false on failure.
    virtual bool storeDocument(Archive& ar) = 0;
    // The number of bytes the stored file is expected to take.
    virtual int64_t estimatedSize() { return 0; }
    // The largest file of this kind that is loaded; a larger one is refused unread.
    virtual uint64_t maxFileSize() const { return FileLimit::Document; }
    // Why toFile does not write a file of that many bytes (one that a load would refuse), empty
    // when it does; no bound by default. Only files are bound: storeDocument itself takes any
    // size, since the program's own copies of a document (undo snapshots) are not files a user
    // opens.
    virtual std::string savedSizeError(uint64_t) const { return {}; }

    // Loads from the file. A file that does not hold what it claims (a count or size beyond
    // its data) fails with "Illegal file"; running out of memory with "Out of memory"; a file
    // larger than maxFileSize(), or one that is no regular file, with the reason. The warnings
    // of an earlier load are dropped first, and the abort flag is cleared.
    bool fromFile(const std::string& path);
    // fromFile for a load on another thread: the abort flag is left as it is, so an abort asked
    // for after the thread was started but before it got here still stops the load. The flag
    // also ends a wait for a file that another program holds under a lease (the open fails).
    bool fromFileKeepingAbort(const std::string& path);
    // Stores into the file; refuses with "There is not enough available disk space" when the
    // disk holding the path has less than estimatedSize() plus 1 MiB free, and with
    // savedSizeError when the stored bytes are too many; the file is not touched then.
    bool toFile(const std::string& path);
    // Loads from bytes in memory; false for an empty buffer, with m_error "The file is empty".
    // Nothing is cleared before.
    bool fromBuffer(const Buffer& buffer);
    // Shows the error box for the last failed load or store of the file; nothing when aborted.
    void showDocError(const std::string& path);
    // The text that showDocError shows.
    std::string docErrorMessage(const std::string& path) const;
    // The failure as an entry of a list of files: the file's name, and the reason after a
    // colon when there is one.
    std::string docErrorLine(const std::string& path) const;
    // Shows a message from docErrorMessage through the error box, for a caller that tells the
    // user later than the failure (after the document is gone); nothing without a box.
    static void showErrorBox(const std::string& message);

    // Shows the warnings in order through the warning box. Main thread; each box may run a
    // nested loop, so the caller hands over a list that nothing else owns.
    static void showWarnings(const std::vector<Warning>& warnings);

    static void setErrorBox(ErrorBox box);
    static void setWarningBox(WarningBox box);

    std::string m_error;
    // What the last load has to tell the user, in order (see above).
    std::vector<Warning> m_warnings;
    // Set by a load that kept only what it could read of a damaged file: the document is then
    // a copy that must not be saved over the file it came from.
    bool m_recovered = false;
    ProgressIndicator* m_progress = nullptr;
    bool m_loading = false;
    std::atomic<bool> m_abort{false};

private:
    bool load(Archive& ar);
};
