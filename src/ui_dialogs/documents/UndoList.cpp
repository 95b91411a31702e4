#include "ui_dialogs/documents/UndoList.h"

#include "core/values/Archive.h"
#include "core/values/Document.h"
#include "ui/input/WaitCursor.h"

#include <new>

UndoList::UndoList(IDocumentOwner* owner) : m_owner(owner) {}

UndoList::~UndoList() = default;

void UndoList::checkPoint() {
    Document* document = m_enabled && m_owner != nullptr ? m_owner->document() : nullptr;
    if (document == nullptr)
        return;
    const int64_t size = document->estimatedSize();
    if (size >= TooLargeSize) {
        reset();
        return;
    }
    WaitCursor busy(size >= SlowSize);
    auto snapshot = std::make_unique<Archive>();
    if (!store(*document, *snapshot)) {
        // Without this state the list would be one step behind the document: the next undo
        // would take back two edits, and a redo would put an older edit over this one. So the
        // history goes, as it does for a document too large to keep copies of.
        reset();
        return;
    }
    m_undo.push_back(std::move(snapshot));
    if (m_limit != 0 && m_undo.size() > size_t(m_limit) + 1)
        m_undo.erase(m_undo.begin());
    m_redo.clear();
}

bool UndoList::store(Document& document, Archive& snapshot) {
    if (snapshot.writeTempFile("ul").empty())
        return false;
    const bool stored = document.storeDocument(snapshot);
    snapshot.close();
    // A snapshot that is not whole would restore a document cut short.
    return stored && !snapshot.failed();
}

bool UndoList::restore(Document& document, Archive& snapshot) {
    if (!snapshot.readTempFile())
        return false;
    bool ok = false;
    try {
        document.clearDocument();
        ok = document.loadDocument(snapshot) && !snapshot.failed();
    } catch (const std::bad_alloc&) {
        ok = false;
    }
    snapshot.close();
    return ok;
}

bool UndoList::step(std::vector<std::unique_ptr<Archive>>& from,
                    std::vector<std::unique_ptr<Archive>>& to) {
    Document* document = m_owner->document();
    WaitCursor busy;
    to.push_back(std::move(from.back()));
    from.pop_back();
    if (restore(*document, *m_undo.back()))
        return true;
    // Back to where the step started: the lists as they were, and the document as it was
    // (its snapshot is the last of m_undo again).
    from.push_back(std::move(to.back()));
    to.pop_back();
    restore(*document, *m_undo.back());
    return false;
}

bool UndoList::undo() {
    if (!canUndo())
        return true;
    return step(m_undo, m_redo);
}

bool UndoList::redo() {
    if (!canRedo())
        return true;
    return step(m_redo, m_undo);
}

bool UndoList::canUndo() {
    return m_enabled && m_owner != nullptr && m_owner->document() != nullptr && m_undo.size() >= 2;
}

bool UndoList::canRedo() {
    return m_enabled && m_owner != nullptr && m_owner->document() != nullptr && !m_redo.empty();
}

void UndoList::reset() {
    m_undo.clear();
    m_redo.clear();
}

void UndoList::setEnabled(bool enabled) {
    m_enabled = enabled;
    if (!enabled)
        reset();
}
