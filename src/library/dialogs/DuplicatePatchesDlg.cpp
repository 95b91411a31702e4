/*
 * Offers duplicate patches for deletion and carries the deletion out when the user confirms.
 * setData fills the list and its answer decides whether the dialog is worth showing; done then
 * works on the ticks alone, which the two selection methods set or clear in bulk. The list's items
 * are both what the user sees and what DeleteDuplicatePatches receives.
 */
#include "library/dialogs/DuplicatePatchesDlg.h"

#include "core/text/Format.h"
#include "core/text/TextConv.h"
#include "library/edit/DuplicatePatches.h"
#include "ui/widgets/Label.h"
#include "ui_dialogs/duplicates/DuplicateDlgFrame.h"
#include "ui_dialogs/geometry/WindowGeometry.h"
#include "ui_dialogs/messages/MessageBoxes.h"

namespace {

constexpr int kDefaultWidth = 640;
constexpr int kDefaultHeight = 500;

} // namespace

DuplicatePatchesDlg::DuplicatePatchesDlg(LibraryDoc* document, WindowId__* parent)
    : ui::Dialog("Remove Duplicates", parent), m_document(document) {
    m_list = new ui::NComposite<DuplicatePatchesListView>(*this);
    const DuplicateDlgFrame frame =
        BuildDuplicateDlgFrame(*this, "Select duplicate patches to remove:", m_list, *m_list->ctrl);
    m_selectAll = frame.selectAll;
    m_selectNone = frame.selectNone;
    m_status = frame.status;
    // The horizontal scale serves both dimensions: at 1.5 the default of 640 by 500 becomes 960 by
    // 750.
    const float unit = scaleUIX();
    PersistWindowSize(*this, "DuplicatePatches",
                      ui::Size{float(kDefaultWidth) * unit, float(kDefaultHeight) * unit});
}

DuplicatePatchesDlg::~DuplicatePatchesDlg() = default;

bool DuplicatePatchesDlg::setData(const Duplicates<PatchDumpItem>& duplicates) {
    list().setData(duplicates);
    const int found = list().rows();
    if (found == 0) {
        ui::info("No duplicates found", "Remove Duplicates");
        return false;
    }
    m_status->setText(PrintNounCount("Duplicate", found));
    return true;
}

bool DuplicatePatchesDlg::done(int result) {
    if (result != ui::ModalOk)
        return true;
    const int ticked = int(list().items.selectedItems().size());
    // OK without a tick closes like Cancel: no question, no deletion, and m_deleted keeps its
    // value.
    if (ticked == 0)
        return true;
    // The question runs a nested loop: the dialog is reached again only while it lives.
    bool alive = false;
    const auto check = guard([&alive] { alive = true; });
    const bool yes = ui::yesNo(qv::sprintf("Are you sure you want to delete %s?",
                                           PrintNounCount("patch|patches", ticked)));
    // Sets alive only if the dialog still exists; otherwise the test below returns before a member
    // is touched.
    check();
    if (!yes || !alive)
        return false;
    if (m_document != nullptr)
        m_deleted = DeleteDuplicatePatches(*m_document, list().items);
    return true;
}

void DuplicatePatchesDlg::selectAll() {
    list().selectAllDuplicates();
}

void DuplicatePatchesDlg::selectNone() {
    list().selectNone();
}
