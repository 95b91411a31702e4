#pragma once

#include "library/tree/Library.h"
#include "ui_dialogs/duplicates/DuplicateCheckList.h"

#include <string>

// The found duplicate patches, grouped: the patch's place ("group program" for a bank group,
// "group number" for a type group) and its full name in the duplicates check list. The items
// point into the library's groups, which must stay unchanged while the view lives. Main thread.
class DuplicatePatchesListView : public DuplicateCheckList<PatchDumpItem> {
public:
    explicit DuplicatePatchesListView(ui::Window& window);

    int columns() const override { return 2; }
    std::string headerText(int column) const override;
    std::string itemText(int row, int column) const override;
    // The place column is 190 units wide; the name fills the rest.
    int modelColumnWidth(int column) const override;
    int itemIconIndex(int) const override { return -1; }

    // Groups the table's patches into the list, without progress, and reloads the rows.
    void setData(const Duplicates<PatchDumpItem>& duplicates);
};
