#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class Library;
class LibraryDoc;
class MidiDevice;
struct WindowId__;

// What the transfers and the operations over a whole library need of a librarian window: its
// document and device, the library its patch list shows with the list's current and selected
// rows and the means to show another, the refresh, marking and snapshot that end every change,
// and the parent of its dialogs and questions to the user.
// LibraryView implements it; tests drive the operations with a plain document. Every member is
// called on the main thread; work posted from a transfer's worker reaches the host only through
// `guard`.
class LibraryHost {
public:
    virtual ~LibraryHost() = default;

    virtual LibraryDoc* libraryDoc() const = 0;
    // The root library of the document; null without one.
    Library* library() const;
    virtual MidiDevice* device() const = 0;
    // The document kind (0 live-set library, 1 sound library).
    virtual int documentKind() const = 0;
    // The document's path, or the name a new document goes by.
    virtual std::string documentPath() const = 0;

    // The library the patch list shows (null: none), its current row (-1: none) and its
    // selected rows in ascending order.
    virtual Library* selectedLibrary() const = 0;
    virtual int currentRow() const = 0;
    virtual std::vector<int> selectedRows() const = 0;
    virtual void setCurSel(int row) = 0;
    // Shows the library in the folder tree and the patch list and makes the row current;
    // nothing for a null library.
    virtual void selectLibrary(Library* library, int row) = 0;

    // Changes whenever the window drops its references into its document (another document, a
    // load, an undo or redo step): what keeps a document, group or patch across a nested loop
    // compares it before and after, and drops its results when it changed.
    virtual uint64_t documentStamp() const = 0;
    // The window counts as in use (a file handed over goes to a new window) while the returned
    // hold lives.
    virtual std::shared_ptr<void> holdInUse() = 0;

    // The end of every change: the views refreshed (rebuild: the list's rows changed), the
    // document marked and an undo snapshot taken.
    virtual void updateView(bool rebuild) = 0;
    virtual void setDocumentModified(bool modified) = 0;
    virtual void undoCheck() = 0;

    // The window the host's dialogs are modal over.
    virtual WindowId__* dialogParent() const = 0;
    // An error box with the message. Runs a nested loop.
    virtual void showError(const std::string& message) = 0;
    // A question with OK and Cancel; true for OK. Runs a nested loop.
    virtual bool askOkCancel(const std::string& message, const std::string& title) = 0;
    // A send to the edit buffer succeeded (the librarian starts the editor on it).
    virtual void onSentToEditBuffer() = 0;

    // fn wrapped so that it runs only while the host lives (see qv::liveness).
    virtual std::function<void()> guard(std::function<void()> fn) const = 0;
};

// Answers whether the host still lives and shows the document it showed when this was made;
// ask it after each nested loop (a dialog, a prompt), before touching the host or what was
// taken from its document.
std::function<bool()> ShowsSameDocument(const LibraryHost& host);
