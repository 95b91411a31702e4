#pragma once

#include "midi/services/Duplicates.h"
#include "ui_dialogs/lists/NListView.h"

#include <optional>

// The list of a duplicates dialog: one row per found copy, a check box in the first column
// (ticked: to be deleted) and every second group shaded, so that the groups stand apart. The
// texts and columns are the derived view's. Main thread only.
class DuplicateCheckListBase : public NListView {
public:
    // Without the list's alternating row shades, which would blur the groups' bands.
    explicit DuplicateCheckListBase(ui::Window& window);

    // None for odd groups; a faint dark shade for even ones.
    std::optional<Color> rowBkColor(int row) const override;
    bool isColumnCheckable(int column) const override { return column == 0; }
    bool isItemChecked(int row, int column) const override;
    // Inverts the entry's tick, whatever the value asked for, and repaints.
    void setItemChecked(int row, int column, bool checked) override;

    // Ticks every copy and leaves the first row of each group unticked; repaints.
    virtual void selectAllDuplicates() = 0;
    // Unticks every row; repaints.
    virtual void selectNone() = 0;

protected:
    virtual int groupOf(int row) const = 0;
    virtual bool isTicked(int row) const = 0;
    virtual void flipTick(int row) = 0;
};

template <class Item>
class DuplicateCheckList : public DuplicateCheckListBase {
public:
    using DuplicateCheckListBase::DuplicateCheckListBase;

    int rows() const override { return int(items.size()); }
    void selectAllDuplicates() override {
        items.selectAllDuplicates();
        updateContents(false, false);
    }
    void selectNone() override {
        items.selectNone();
        updateContents(false, false);
    }

    DuplicateItems<Item> items;

protected:
    int groupOf(int row) const override { return items[size_t(row)].group; }
    bool isTicked(int row) const override { return items[size_t(row)].checked; }
    void flipTick(int row) override { items[size_t(row)].checked = !items[size_t(row)].checked; }
};
