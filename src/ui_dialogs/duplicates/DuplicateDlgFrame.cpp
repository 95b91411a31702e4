/*
 * Builds the widgets that surround the list of a duplicates dialog and lays them out in two nested
 * boxes: a horizontal row for caption and buttons inside a vertical root. The caller creates the
 * dialog and the list first and gets back pointers to the buttons and the status label.
 */
#include "ui_dialogs/duplicates/DuplicateDlgFrame.h"

#include "ui/dialogs/Dialog.h"
#include "ui/layout/BoxLayout.h"
#include "ui/layout/LayoutLeaves.h"
#include "ui/widgets/Button.h"
#include "ui/widgets/Label.h"
#include "ui_dialogs/duplicates/DuplicateCheckList.h"

namespace {

constexpr int kButtonWidth = 132;

} // namespace

DuplicateDlgFrame BuildDuplicateDlgFrame(ui::Dialog& dlg, const std::string& caption,
                                         ui::Widget* framed, DuplicateCheckListBase& list) {
    dlg.setWindowTitle("Remove Duplicates");
    dlg.setWindowIcon("dup.png");
    DuplicateDlgFrame frame;
    frame.selectAll = dlg.createButton("Select All Duplicates");
    frame.selectNone = dlg.createButton("Select None");
    // Both handlers hold the list by reference, so it must live as long as the buttons can be
    // clicked.
    dlg.connect(frame.selectAll->clickSignal, [&list] { list.selectAllDuplicates(); });
    dlg.connect(frame.selectNone->clickSignal, [&list] { list.selectNone(); });
    frame.status = new ui::Label(dlg);

    auto* row = new ui::HLayout(&dlg);
    row->setSpacing(5);
    auto* label = new ui::Label(caption, dlg);
    row->addFixed(label, ui::dynWidth(label));
    // The spacer takes up the spare width and so pushes the buttons to the right edge.
    row->addExpanded(new ui::SpacerItem(dlg), ui::Stretch(1));
    row->addFixed(frame.selectAll, kButtonWidth);
    row->addFixed(frame.selectNone, kButtonWidth);

    auto* root = new ui::VLayout(&dlg);
    root->setMargins({12, 12, 12, 12});
    root->setSpacing(6);
    root->addFixed(row, ui::dynHeight(row));
    root->addExpanded(ui::AsLayoutItem(framed), ui::Stretch(1));
    root->addRow(frame.status);
    dlg.addButtons(root, ui::ModalOk | ui::ModalCancel);
    dlg.setWindowLayout(root);
    return frame;
}
