#include "library/views/LibraryWindowOps.h"

#include "library/dialogs/DuplicatePatchesDlg.h"
#include "library/dialogs/ParamSearchDlg.h"
#include "library/tree/PatchGroup.h"
#include "library/tree/PatchGroupList.h"
#include "library/views/LibraryHost.h"
#include "ui/input/WaitCursor.h"

#include <functional>
#include <memory>

namespace {

// Answers whether the host still lives; ask it after each nested loop, before touching the
// host or its document again.
std::function<bool()> Liveness(const LibraryHost& host) {
    auto alive = std::make_shared<bool>(false);
    auto check = host.guard([alive] { *alive = true; });
    return [alive, check] {
        *alive = false;
        check();
        return *alive;
    };
}

} // namespace

void SearchLibrary(LibraryHost& host) {
    Library* library = host.library();
    if (library == nullptr)
        return;
    const PatchGroupList groups(library);
    if (groups.empty())
        return;
    const auto alive = Liveness(host);
    ParamSearchDlg dlg(host.device(), &groups, "search", host.dialogParent());
    if (dlg.doModal() != ui::ModalOk || !alive())
        return;
    // A tree may hold bank and type groups side by side: the row's own group decides, not the
    // first group's kind, and a group is never looked up by a name that two may share.
    PatchGroup* group = dlg.m_group;
    if (group == nullptr || dlg.m_value == -1)
        return;
    const bool bankGroup = group->type() == 0;
    host.selectLibrary(group, bankGroup ? dlg.m_value & 0xFF : dlg.m_value);
}

void RemoveDuplicates(LibraryHost& host) {
    Library* library = host.library();
    if (library == nullptr)
        return;
    Duplicates<PatchDumpItem> found;
    {
        WaitCursor wait;
        library->calcDuplicates(found);
    }
    const auto alive = Liveness(host);
    DuplicatePatchesDlg dlg(host.libraryDoc(), host.dialogParent());
    if (!dlg.setData(found) || !alive())
        return;
    if (dlg.doModal() != ui::ModalOk || !alive())
        return;
    // OK with nothing ticked deleted nothing: the document stays as it was.
    if (dlg.deletedCount() == 0)
        return;
    library->removeEmptyPatches();
    const Library* shown = host.selectedLibrary();
    host.updateView(shown != nullptr && shown->type() == 1);
    host.setDocumentModified(true);
    host.undoCheck();
}
