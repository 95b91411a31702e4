#pragma once

#include <functional>
#include <memory>
#include <vector>

class Library;
class LibraryDoc;
class PatchGroup;

// The patch clipboard of the librarian, one for the program: copies of patches taken from a
// group of a window's document, held in a private document of the same kind so that they can
// be pasted any number of times, into any window, also after the source window has closed.
//
// It never holds a window: the window is known by a handle that goes empty when the window
// closes, so it is only ever compared with a live window, never with a dead one nor with a new
// window made at the same address. The source group is only used while that window lives and
// its document still holds the group.
class PatchClipboard {
public:
    // The window's token (anything the window owns for its life, e.g. its liveness token).
    using WindowHandle = std::weak_ptr<const void>;
    // Makes an empty document of the kind of the source window's document.
    using DocumentMaker = std::function<std::unique_ptr<LibraryDoc>()>;

    PatchClipboard();
    ~PatchClipboard();
    PatchClipboard(const PatchClipboard&) = delete;
    PatchClipboard& operator=(const PatchClipboard&) = delete;

    // Replaces the content with copies of the rows of the group: a bank group's non-empty
    // patches go to the first empty slots of the private tree in the given order, with the
    // patches they use; a type group's rows are appended, empty ones included. Nothing happens
    // without a document, a group, a maker or rows, nor when no row holds a non-empty patch
    // (the former content stays).
    void copyPatches(WindowHandle view, LibraryDoc* document, const DocumentMaker& makeDocument,
                     PatchGroup* group, const std::vector<int>& rows);
    // Empties the clipboard: no source, no copies.
    void clear();

    // The private document; null while the clipboard is empty.
    LibraryDoc* libraryDocument() const { return m_document.get(); }
    // The root of the private document's tree (null while the clipboard is empty).
    Library* library() const;
    // The private group the copies went to first; null while the clipboard holds nothing.
    PatchGroup* group() const { return m_group; }
    // The copies to paste, in order: runs of rows of the private groups that hold them (copies
    // into the first empty slots run on into the next group of their dump type when one is
    // full). The patches the copies use are not among them.
    struct Piece {
        PatchGroup* group;
        std::vector<int> rows;
    };
    const std::vector<Piece>& pieces() const { return m_pieces; }
    // The number of copies over all pieces; 0 while the clipboard holds nothing.
    int rootItemCount() const;

    // The source: the kind of its group (0 bank group, 1 type group, -1 none), the rows as the
    // caller gave them, and the rows that gave the copies, in the copies' order.
    int sourceKind() const { return m_sourceKind; }
    const std::vector<int>& rows() const { return m_rows; }
    const std::vector<int>& copiedRows() const { return m_copiedRows; }
    // True while the source window lives and is this one.
    bool fromWindow(const WindowHandle& window) const;
    // The source group, only when the window is the live source window and its document still
    // holds the group; else null.
    PatchGroup* sourceGroup(const WindowHandle& window, const LibraryDoc& document) const;

private:
    WindowHandle m_view;
    PatchGroup* m_sourceGroup = nullptr;
    int m_sourceKind = -1;
    std::vector<int> m_rows;
    std::vector<int> m_copiedRows;
    std::unique_ptr<LibraryDoc> m_document;
    PatchGroup* m_group = nullptr;
    std::vector<Piece> m_pieces;
};
