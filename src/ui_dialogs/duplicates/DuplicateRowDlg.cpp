#include "ui_dialogs/duplicates/DuplicateRowDlg.h"

#include "core/app/CoreApp.h"
#include "core/text/Format.h"
#include "core/text/TextConv.h"
#include "ui/layout/BoxLayout.h"
#include "ui/layout/LayoutLeaves.h"
#include "ui/widgets/Button.h"
#include "ui/widgets/Label.h"
#include "ui_dialogs/geometry/WindowGeometry.h"
#include "ui_dialogs/messages/MessageBoxes.h"

namespace {

constexpr int kButtonWidth = 132;
constexpr int kDefaultWidth = 960;
constexpr int kDefaultHeight = 700;

} // namespace

DuplicateRowDlg::DuplicateRowDlg(const NListView* source, const std::vector<int>& columns,
                                 WindowId__* parent)
    : ui::Dialog("Remove Duplicates", parent) {
    setWindowTitle("Remove Duplicates");
    setWindowIcon("dup.png");
    list = new ui::NComposite<DuplicateRowListView>(*this, source);
    selectAllButton = createButton("Select All Duplicates");
    selectNoneButton = createButton("Select None");
    connect(selectAllButton->clickSignal, [this] { selectAll(); });
    connect(selectNoneButton->clickSignal, [this] { selectNone(); });
    status = new ui::Label(*this);

    auto* row = new ui::HLayout(this);
    row->setSpacing(5);
    auto* caption = new ui::Label("Select duplicates to remove:", *this);
    row->addFixed(caption, ui::dynWidth(caption));
    row->addExpanded(new ui::SpacerItem(*this), ui::Stretch(1));
    row->addFixed(selectAllButton, kButtonWidth);
    row->addFixed(selectNoneButton, kButtonWidth);

    auto* root = new ui::VLayout(this);
    root->setMargins({12, 12, 12, 12});
    root->setSpacing(6);
    root->addFixed(row, ui::dynHeight(row));
    root->addExpanded(ui::AsLayoutItem(list), ui::Stretch(1));
    root->addRow(status);
    addButtons(root, ui::ModalOk | ui::ModalCancel);
    setWindowLayout(root);

    duplicates = std::make_shared<const Duplicates<RowItem>>(FindDuplicates(*source, columns));
    const float unit = scaleUIX();
    PersistWindowSize(*this, "FindDuplicates",
                      ui::Size{float(kDefaultWidth) * unit, float(kDefaultHeight) * unit});
}

DuplicateRowDlg::~DuplicateRowDlg() = default;

void DuplicateRowDlg::onInitWindow() {
    ui::Dialog::onInitWindow();
    connect(list->ctrl->dataReady, [this] { onData(); });
    // The search starts once the dialog is on screen.
    CoreApp::instance()->post(guard([this] { list->ctrl->setData(duplicates); }));
}

bool DuplicateRowDlg::done(int result) {
    if (result != ui::ModalOk)
        return true;
    const DuplicateItems<RowItem>& items = list->ctrl->items;
    const std::vector<int> ticked = items.selectedItems();
    if (ticked.empty())
        return true;
    const std::string question = qv::sprintf("Are you sure you want to delete %s?",
                                             PrintNounCount("record", int(ticked.size())));
    if (!ui::yesNo(question))
        return false;
    rowsToDelete.clear();
    for (int index : ticked)
        rowsToDelete.push_back(items[size_t(index)].item.row);
    return true;
}

void DuplicateRowDlg::selectAll() {
    list->ctrl->items.selectAllDuplicates();
    list->ctrl->updateContents(false, false);
}

void DuplicateRowDlg::selectNone() {
    list->ctrl->items.selectNone();
    list->ctrl->updateContents(false, false);
}

void DuplicateRowDlg::onData() {
    status->setText(PrintNounCount("Duplicate", list->ctrl->rows()));
}
