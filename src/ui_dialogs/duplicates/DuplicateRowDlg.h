#pragma once

#include "ui/dialogs/Dialog.h"
#include "ui_dialogs/duplicates/DuplicateRowListView.h"
#include "ui_dialogs/lists/NComposite.h"

#include <memory>
#include <vector>

namespace ui {
class Button;
class Label;
} // namespace ui

// "Remove Duplicates": finds the rows of a source list that repeat one another in the compared
// columns (ignoring letter case), shows them grouped with every copy after the first ticked,
// and, after OK and a Yes to the question, hands the ticked source rows back in rowsToDelete.
// The source is only read and must outlive the dialog; the compared columns are read while the
// constructor runs. The grouping starts once the dialog is shown, as a background run. Run it
// with doModal; Cancel leaves rowsToDelete empty. Main thread only.
class DuplicateRowDlg : public ui::Dialog {
public:
    DuplicateRowDlg(const NListView* source, const std::vector<int>& columns,
                    WindowId__* parent = nullptr);
    ~DuplicateRowDlg() override;

    void onInitWindow() override;
    // OK with ticked rows asks whether to delete them; No keeps the dialog open, unchanged.
    bool done(int result) override;

    // Ticks every copy and leaves the first row of each group unticked.
    void selectAll();
    void selectNone();
    // The search has filled the list: the status line counts its rows.
    void onData();

    // The source rows confirmed for deletion, in display order.
    std::vector<int> rowsToDelete;
    // Shared with the background run, which may outlive the dialog.
    std::shared_ptr<const Duplicates<RowItem>> duplicates;
    ui::NComposite<DuplicateRowListView>* list = nullptr;
    ui::Label* status = nullptr;
    ui::Button* selectAllButton = nullptr;
    ui::Button* selectNoneButton = nullptr;
};
