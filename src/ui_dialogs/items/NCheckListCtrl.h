#pragma once

#include "ui_dialogs/lists/NListView.h"

#include <string>
#include <vector>

// A flat list of texts in one column, each row with its own check box; single selection, no
// header. Rows are addressed by index without a bounds check: callers pass indexes below
// rows(). Main thread only.
class NCheckListCtrl : public NListView {
public:
    explicit NCheckListCtrl(ui::Window& window);

    int rows() const override { return int(m_rows.size()); }
    int columns() const override { return 1; }
    // The header is hidden; the text only names the column.
    std::string headerText(int /*column*/) const override { return "CheckListCtrl"; }
    std::string itemText(int row, int column) const override;
    bool isItemChecked(int row, int column) const override;
    // Stores the flag and repaints the cells.
    void setItemChecked(int row, int column, bool checked) override;
    bool isColumnCheckable(int /*column*/) const override { return true; }

    // Appends a row and rebuilds the table's rows.
    void add(const std::string& text, bool checked);
    bool checked(int row) const { return isItemChecked(row, 0); }
    void setChecked(int row, bool checked) { setItemChecked(row, 0, checked); }

private:
    struct Row {
        std::string text;
        bool checked = false;
    };
    std::vector<Row> m_rows;
};
