/*
 * Turns the rows selected in a librarian window into sets of patches and emits them as transfer
 * requests; no transfer is started here. The selection is read through the host at the moment of
 * each call. Requests for children take the detour over the document's dependencies and a question
 * to the user.
 */
#include "library/views/PatchListRequests.h"

#include "core/text/Format.h"
#include "core/text/TextConv.h"
#include "library/document/LibraryDoc.h"
#include "library/tree/BankPatchGroup.h"
#include "library/views/LibraryHost.h"
#include "library/views/TransferRun.h"
#include "midi/dumps/PatchDump.h"

// A folder, or no shown library, fails the cast and gives an empty set. In a bank group, rows 3
// and 5 of bank 2 give 0x203 and 0x205.
std::set<Patch> PatchListRequests::selectedPatches(bool withEmpty) const {
    std::set<Patch> patches;
    const auto* group = dynamic_cast<const PatchGroup*>(m_host.selectedLibrary());
    if (!group)
        return patches;
    const auto* bank = dynamic_cast<const BankPatchGroup*>(group);
    for (const int row : m_host.selectedRows()) {
        const PatchDump* dump = group->patchDumpAt(row);
        if (!dump || (!withEmpty && dump->empty()))
            continue;
        // Rows of a type group all insert the same Patch(), so three selected rows leave one entry
        // in the set.
        patches.insert(bank ? bank->patchOfRow(row) : Patch());
    }
    return patches;
}

void PatchListRequests::receiveSelectedPatches() {
    receiveRequest(selectedPatches(true), "Receive Patches");
}

void PatchListRequests::transmitSelectedPatches() {
    transmitRequest(selectedPatches(false), "Transmit Patches");
}

void PatchListRequests::receiveChildren() {
    requestChildren("Receive", "Receive Child Patches", receiveRequest);
}

void PatchListRequests::transmitChildren() {
    requestChildren("Transmit", "Transmit Child Patches", transmitRequest);
}

void PatchListRequests::requestChildren(const char* verb, const std::string& title,
                                        qv::signal<std::set<Patch>, std::string>& request) {
    const LibraryDoc* doc = m_host.libraryDoc();
    if (!doc)
        return;
    std::set<Patch> children;
    // The set takes a child once, even when several selected patches use it, so the count in the
    // question matches what is requested.
    for (const Patch patch : selectedPatches(false))
        children.merge(doc->dependencies().childrenOf(patch));
    if (children.empty())
        return;
    const std::string question = qv::sprintf(
        "%s %s?", verb, PrintNounCount("patch|patches", static_cast<int>(children.size())));
    // ok alone is not enough: the user may have agreed and the window still be gone. The survival
    // test therefore stands first, and request, a member of this object, is touched after it.
    bool ok = false;
    // The list and its signals belong to the window: gone with it, nothing is asked for.
    if (SurvivesNestedLoop(m_host, [&] { ok = m_host.askOkCancel(question, title); }) && ok)
        request(children, title);
}
