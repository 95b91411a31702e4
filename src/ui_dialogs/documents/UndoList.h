#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class Archive;
class Document;

// Gives an owner of a document whatever document it holds now.
class IDocumentOwner {
public:
    virtual ~IDocumentOwner() = default;
    // The current document, or null.
    virtual Document* document() = 0;
};

// Undo and redo by whole snapshots: after each change the owner's document stores itself into
// a new temporary file (prefix "ul", created exclusively in the program's private temporary
// folder), and a step back clears the document and loads the snapshot before. Deleting a
// snapshot deletes its file. Main thread only.
class UndoList {
public:
    // From this estimated size on no snapshot is kept and the history is dropped.
    static constexpr int64_t TooLargeSize = 0x8100000;
    // From this estimated size on a snapshot shows the busy cursor.
    static constexpr int64_t SlowSize = 0x1100000;

    explicit UndoList(IDocumentOwner* owner);
    ~UndoList();
    UndoList(const UndoList&) = delete;
    UndoList& operator=(const UndoList&) = delete;

    // Appends a snapshot of the document and ends the redo chain. A document that fails to
    // store itself, or whose snapshot cannot be written whole, drops every snapshot (as one too
    // large does): the lists never hold a history that misses the document's state. With a
    // limit N the oldest snapshot goes once more than N + 1 are kept (one per checkpoint).
    void checkPoint();
    // Steps back (forward) one snapshot. When the snapshot cannot be read back the document is
    // restored to its current state, the lists stay as they were and the result is false; the
    // caller says so. True when nothing was to be done or the step succeeded.
    bool undo();
    bool redo();
    bool canUndo();
    bool canRedo();
    void reset();
    // False also drops every snapshot.
    void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }
    // The most undo steps kept; 0 keeps all.
    void setLimit(int limit) { m_limit = limit; }
    int limit() const { return m_limit; }
    size_t undoCount() const { return m_undo.size(); }
    size_t redoCount() const { return m_redo.size(); }

private:
    // Writes the document into a new temporary file of the snapshot; false unless all of it
    // was written.
    static bool store(Document& document, Archive& snapshot);
    // Clears the document and loads the snapshot; false when it could not be read.
    static bool restore(Document& document, Archive& snapshot);
    // Moves the last snapshot of from to to, restoring the one then last in m_undo.
    bool step(std::vector<std::unique_ptr<Archive>>& from,
              std::vector<std::unique_ptr<Archive>>& to);

    std::vector<std::unique_ptr<Archive>> m_undo;
    std::vector<std::unique_ptr<Archive>> m_redo;
    IDocumentOwner* m_owner;
    bool m_enabled = true;
    int m_limit = 0;
};
