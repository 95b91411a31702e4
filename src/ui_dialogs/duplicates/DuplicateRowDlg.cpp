/*
 * Runs the duplicate search as a modal dialog. The constructor reads the source's compared cells
 * into row items, onInitWindow posts the start of the grouping, and the list's dataReady signal
 * then updates the status line. On OK, done turns the ticked list entries into source row numbers
 * in rowsToDelete; nothing is deleted here.
 */
#include "ui_dialogs/duplicates/DuplicateRowDlg.h"

#include "core/app/CoreApp.h"
#include "core/text/Format.h"
#include "core/text/TextConv.h"
#include "ui/widgets/Label.h"
#include "ui_dialogs/duplicates/DuplicateDlgFrame.h"
#include "ui_dialogs/geometry/WindowGeometry.h"
#include "ui_dialogs/messages/MessageBoxes.h"

namespace {

constexpr int kDefaultWidth = 960;
constexpr int kDefaultHeight = 700;

} // namespace

DuplicateRowDlg::DuplicateRowDlg(const NListView* source, const std::vector<int>& columns,
                                 WindowId__* parent)
    : ui::Dialog("Remove Duplicates", parent) {
    list = new ui::NComposite<DuplicateRowListView>(*this, source);
    const DuplicateDlgFrame frame =
        BuildDuplicateDlgFrame(*this, "Select duplicates to remove:", list, *list->ctrl);
    selectAllButton = frame.selectAll;
    selectNoneButton = frame.selectNone;
    status = frame.status;

    duplicates = std::make_shared<const Duplicates<RowItem>>(FindDuplicates(*source, columns));
    const float unit = scaleUIX();
    PersistWindowSize(*this, "FindDuplicates",
                      ui::Size{float(kDefaultWidth) * unit, float(kDefaultHeight) * unit});
}

DuplicateRowDlg::~DuplicateRowDlg() = default;

void DuplicateRowDlg::onInitWindow() {
    ui::Dialog::onInitWindow();
    // Connected before setData is posted, so that the end of the search finds its listener.
    connect(list->ctrl->dataReady, [this] { onData(); });
    // The search starts once the dialog is on screen.
    CoreApp::instance()->post(guard([this] { list->ctrl->setData(duplicates); }));
}

bool DuplicateRowDlg::done(int result) {
    if (result != ui::ModalOk)
        return true;
    const DuplicateItems<RowItem>& items = list->ctrl->items;
    const std::vector<int> ticked = items.selectedItems();
    // With nothing ticked the dialog closes without a question and rowsToDelete stays as it was.
    if (ticked.empty())
        return true;
    const std::string question = qv::sprintf("Are you sure you want to delete %s?",
                                             PrintNounCount("record", int(ticked.size())));
    if (!ui::yesNo(question))
        return false;
    // Reached only after a Yes. The ticked numbers are positions in the grouped list, so each is
    // translated: position 3 holding source row 17 yields 17.
    rowsToDelete.clear();
    for (int index : ticked)
        rowsToDelete.push_back(items[size_t(index)].item.row);
    return true;
}

void DuplicateRowDlg::selectAll() {
    list->ctrl->selectAllDuplicates();
}

void DuplicateRowDlg::selectNone() {
    list->ctrl->selectNone();
}

void DuplicateRowDlg::onData() {
    status->setText(PrintNounCount("Duplicate", list->ctrl->rows()));
}
