/*
 * Decides the text colour, icon and tip of each cell or row from the patch it holds and from the
 * document's dependencies. Without a library, the colour falls back to the base list's, the icon
 * to -1 and the tip to nothing. Both colours and tips show dependencies only while a bank group is
 * shown.
 */
#include "core/text/Format.h"
#include "core/text/StringUtils.h"
#include "library/document/LibraryDoc.h"
#include "library/views/DependencyOptions.h"
#include "library/views/LibraryView.h"
#include "library/views/VoicesListView.h"
#include "midi/dumps/PatchDump.h"

namespace {

// How much of the text colour's alpha an empty slot keeps (80 of 255).
constexpr float kEmptySlotAlpha = 0.3137255f;

} // namespace

Color VoicesListView::itemColor(int row, int column) const {
    const Color text = NListView::itemColor(row, column);
    if (m_library == nullptr)
        return text;
    if (row >= 0) {
        // An empty slot returns here, so neither dependency colours nor the library's own colour
        // reach it.
        if (const PatchDump* patch = patchDumpAt(row); patch && patch->empty()) {
            Color faded = text;
            // The cast cuts off the fraction: an alpha of 128 gives 40.16 and is set as 40.
            faded.setAlpha(int(float(text.alpha()) * kEmptySlotAlpha));
            return faded;
        }
    }
    const LibraryDoc* doc = libraryDocument();
    if (bankPatchGroup() && m_options && m_options->colorize && doc) {
        const Patch patch = patchAt(row);
        const bool uses = !doc->dependencies().childrenOf(patch).empty();
        const bool used = !doc->dependencies().parentsOf(patch).empty();
        // The case of both comes first, since either single test would also match it: color3 for
        // both, color2 for a patch that uses others, color1 for one that is used.
        if (uses && used)
            return m_options->color3;
        if (uses)
            return m_options->color2;
        if (used)
            return m_options->color1;
    }
    return m_library->itemColor(row, column).value_or(text);
}

int VoicesListView::itemIconIndex(int row) const {
    if (m_library == nullptr)
        return -1;
    if (isFolder())
        return 0;
    if (row < 0)
        return 1;
    const PatchDump* patch = patchDumpAt(row);
    return patch ? patch->iconIndex() : 1;
}

std::string VoicesListView::itemTip(int row, int column) const {
    const LibraryDoc* doc = libraryDocument();
    if (m_library == nullptr || column != 0 || doc == nullptr || doc->library() == nullptr ||
        !doc->library()->hasDepends() || bankPatchGroup() == nullptr)
        return {};
    const std::set<Patch> patch{patchAt(row)};
    std::string tip;
    std::string indent;
    if (const std::string children = PrintChildren(*doc, patch, indent); !children.empty())
        tip += qv::sprintf("\nUses:\n%s", children);
    // This drops the newline before "Uses:" and those at the end, so the "\nUsed by:" added next
    // starts on the very next line. With no children, the second trim removes that leading newline
    // instead.
    vx<char>::trim(tip, " \n");
    indent.clear();
    if (const std::string parents = PrintParents(*doc, patch, indent); !parents.empty())
        tip += qv::sprintf("\nUsed by:\n%s", parents);
    vx<char>::trim(tip, " \n");
    return tip.empty() ? "No dependencies" : tip;
}
