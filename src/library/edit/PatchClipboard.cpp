/*
 * Copies chosen rows of a group into a freshly made document and records where the copies landed,
 * so that later pastes read from there and not from the source. copyPatches works in locals and
 * assigns the members last, so a copy that gives up early leaves the former content whole. The
 * group pointers in m_group and m_pieces point into m_document and are good only as long as it is.
 */
#include "library/edit/PatchClipboard.h"

#include "library/document/LibraryDoc.h"
#include "library/tree/PatchGroup.h"
#include "library/tree/PatchGroupList.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

namespace {

// Where the copies stand in the private tree, as runs of rows of one group.
std::vector<PatchClipboard::Piece> PiecesOf(const LibraryDoc& document,
                                            const std::vector<PatchDump*>& copies) {
    // Maps each patch of the tree to its group and row in one pass, so each copy below needs a
    // single lookup.
    std::unordered_map<const PatchDump*, std::pair<PatchGroup*, int>> places;
    for (PatchGroup* group : PatchGroupList(document.library()))
        for (int row = 0; row < group->itemCount(); ++row)
            places.emplace(group->patchDumpAt(row), std::pair(group, row));
    std::vector<PatchClipboard::Piece> pieces;
    for (const PatchDump* copy : copies) {
        const auto it = places.find(copy);
        if (it == places.end())
            continue;
        const auto [group, row] = it->second;
        // A new run starts whenever the group changes: copies at rows 3 and 4 of one group, then
        // row 0 of the next, give {3, 4} and {0}.
        if (pieces.empty() || pieces.back().group != group)
            pieces.push_back({group, {}});
        pieces.back().rows.push_back(row);
    }
    return pieces;
}

} // namespace

PatchClipboard::PatchClipboard() = default;
PatchClipboard::~PatchClipboard() = default;

void PatchClipboard::copyPatches(WindowHandle view, LibraryDoc* document,
                                 const DocumentMaker& makeDocument, PatchGroup* group,
                                 const std::vector<int>& rows) {
    if (!document || !group || !makeDocument || rows.empty())
        return;
    std::vector<int> copied;
    // Rows {2, 5, 7} of a bank group whose slot 5 is empty leave {2, 7}.
    for (int row : rows) {
        const PatchDump* patch = group->patchDumpAt(row);
        // A type group's empty patches are copies like any other.
        if (patch && (group->type() != 0 || !patch->empty()))
            copied.push_back(row);
    }
    if (copied.empty())
        return;
    std::unique_ptr<LibraryDoc> privateDoc = makeDocument();
    if (!privateDoc)
        return;
    std::vector<PatchDump*> made;
    PatchGroup* copies = privateDoc->copyPatches(document, group, copied, nullptr, {}, &made);
    if (!copies || made.empty())
        return;
    privateDoc->dependencies().calculate();
    m_view = std::move(view);
    m_sourceGroup = group;
    m_sourceKind = group->type();
    m_rows = rows;
    m_copiedRows = std::move(copied);
    // This destroys the former document, so the old m_group and m_pieces dangle until the next two
    // lines replace them.
    m_document = std::move(privateDoc);
    m_group = copies;
    m_pieces = PiecesOf(*m_document, made);
}

void PatchClipboard::clear() {
    m_view.reset();
    m_sourceGroup = nullptr;
    m_sourceKind = -1;
    m_rows.clear();
    m_copiedRows.clear();
    m_group = nullptr;
    m_pieces.clear();
    m_document.reset();
}

Library* PatchClipboard::library() const {
    return m_document ? m_document->library() : nullptr;
}

int PatchClipboard::rootItemCount() const {
    int count = 0;
    for (const Piece& piece : m_pieces)
        count += static_cast<int>(piece.rows.size());
    return count;
}

bool PatchClipboard::fromWindow(const WindowHandle& window) const {
    // Two empty handles are equivalent in owner order, so without this test they would pass as the
    // same window.
    if (m_view.expired() || window.expired())
        return false;
    // Neither owner ordering before the other means both handles share one control block, whatever
    // address they hold.
    return !m_view.owner_before(window) && !window.owner_before(m_view);
}

PatchGroup* PatchClipboard::sourceGroup(const WindowHandle& window,
                                        const LibraryDoc& document) const {
    if (!m_sourceGroup || !fromWindow(window))
        return nullptr;
    // The window may have replaced its document since the copy: the group is compared, never
    // followed, until the live tree is seen to hold it.
    const PatchGroupList groups(document.library());
    return std::find(groups.begin(), groups.end(), m_sourceGroup) != groups.end() ? m_sourceGroup
                                                                                  : nullptr;
}
