#include "library/views/LibraryWindowOps.h"

#include "library/dialogs/DuplicatePatchesDlg.h"
#include "library/dialogs/ParamSearchDlg.h"
#include "library/edit/DuplicatePatches.h"
#include "library/tree/PatchGroup.h"
#include "library/tree/PatchGroupList.h"
#include "library/views/LibraryHost.h"
#include "ui/input/WaitCursor.h"

void SearchLibrary(LibraryHost& host) {
    Library* library = host.library();
    if (library == nullptr)
        return;
    const PatchGroupList groups(library);
    if (groups.empty())
        return;
    const auto unchanged = ShowsSameDocument(host);
    ParamSearchDlg dlg(host.device(), &groups, "search", host.dialogParent());
    if (dlg.doModal() != ui::ModalOk || !unchanged())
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
    LibraryDoc* doc = host.libraryDoc();
    if (library == nullptr || doc == nullptr)
        return;
    Duplicates<PatchDumpItem> found;
    {
        WaitCursor wait;
        library->calcDuplicates(found);
    }
    const auto unchanged = ShowsSameDocument(host);
    // The dialog only chooses; the deletion runs below, once the window is known to show the
    // document the duplicates were found in.
    DuplicatePatchesDlg dlg(nullptr, host.dialogParent());
    if (!dlg.setData(found) || !unchanged())
        return;
    if (dlg.doModal() != ui::ModalOk || !unchanged())
        return;
    // OK with nothing ticked deletes nothing: the document stays as it was.
    if (DeleteDuplicatePatches(*doc, dlg.list().items) == 0)
        return;
    library->removeEmptyPatches();
    const Library* shown = host.selectedLibrary();
    host.updateView(shown != nullptr && shown->type() == 1);
    host.setDocumentModified(true);
    host.undoCheck();
}
