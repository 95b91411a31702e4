#pragma once

#include "core/app/Signal.h"
#include "ui_dialogs/duplicates/DuplicateCheckList.h"
#include "ui_dialogs/duplicates/RowItem.h"

#include <memory>
#include <string>

// The found copies of a source list, grouped: the source's columns and texts for each listed
// row in the duplicates check list. The source is only read; it must outlive this view. Main
// thread only.
class DuplicateRowListView : public DuplicateCheckList<RowItem> {
public:
    DuplicateRowListView(ui::Window& window, const NListView* source);
    ~DuplicateRowListView() override;

    // Emitted when a search has filled the list.
    qv::signal<> dataReady;
    const NListView* source = nullptr;

    int columns() const override;
    std::string headerText(int column) const override;
    std::string itemText(int row, int column) const override;
    // The source's width; column 0 gets room for the check box as well.
    int modelColumnWidth(int column) const override;
    // A menu with "Export CSV".
    void onHeaderMenu() override;

    // Groups the rows as a background run under a progress sheet, one step per distinct key;
    // the list and dataReady follow when the run has closed, also after a cancel (with the
    // groups found by then). Nothing happens without rows. The run holds the rows it groups,
    // so it may outlive this view, whose results it then drops.
    void setData(std::shared_ptr<const Duplicates<RowItem>> duplicates);

    // Asks for a file and writes the listed rows to it as CSV; a failed write is reported in
    // an error box, a cancelled prompt does nothing.
    void onExportCSV();
};
