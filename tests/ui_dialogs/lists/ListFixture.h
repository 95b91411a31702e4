/*
 * Supplies the list tests with a list over plain vectors and a fixture that puts it in a window on
 * the fake platform. Tests fill the public fields, call updateContents() so that the table takes
 * them up, then drive the list or its fake table. Overridden handlers append one text line per
 * call to `journal`, so both the calls and their order can be compared; selection notices are
 * counted apart in the fixture.
 */
#pragma once

#include "support/QueuePump.h"
#include "support/ui/FakeListView.h"
#include "support/ui/FakePainting.h"
#include "support/ui/UiTestApp.h"
#include "ui/TestWindows.h"
#include "ui_dialogs/lists/NListView.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace kvtest {

// A list of text rows in one or more columns that journals what the list view asks of it.
class JournalList : public NListView {
public:
    explicit JournalList(ui::Window& window) : NListView(window) {}

    int rows() const override { return int(texts.size()); }
    int columns() const override { return int(headers.size()); }
    // There is no range check: the column must be below headers.size().
    std::string headerText(int column) const override { return headers[size_t(column)]; }
    std::string itemText(int row, int column) const override {
        const auto& cells = texts[size_t(row)];
        // A row may have fewer cells than there are headers; the rest read as empty. The row index
        // itself must be valid.
        return size_t(column) < cells.size() ? cells[size_t(column)] : std::string();
    }
    int modelColumnWidth(int column) const override {
        // Columns without an entry in `widths` take the base class's width, so tests set only the
        // widths they care about.
        return size_t(column) < widths.size() ? widths[size_t(column)]
                                              : NListView::modelColumnWidth(column);
    }
    void sortByColumn(int column, qv::SortDir dir) override {
        journal.push_back("sort " + std::to_string(column) +
                          (dir == qv::Ascending ? " up" : " down"));
    }
    void defaultSort() override { journal.push_back("default"); }
    void prepareDefaultSort() override { journal.push_back("prepare"); }
    // The initial -1 matches no column, which leaves them all sortable.
    bool enableSort(int column) const override { return column != unsortable; }
    bool enableSortIndicator() const override { return indicator; }
    bool enableDefaultSort() const override { return defaultOrder; }
    void onDropMove(int row) override { journal.push_back("move " + std::to_string(row)); }
    void onDropCopy(int row, NListView* source) override {
        // Records only whether there was a source list, not which one.
        journal.push_back("copy " + std::to_string(row) + (source != nullptr ? " from list" : ""));
    }
    void onItemClicked(int row, int column) override {
        journal.push_back("clicked " + std::to_string(row) + " " + std::to_string(column));
    }
    void onContextMenu(const MouseEvent& event) override {
        // The count is read when the handler runs, so it shows the selection at that time and not
        // at the click.
        journal.push_back("menu " + std::to_string(event.x) + "," + std::to_string(event.y) +
                          " selected " + std::to_string(selectedRowsCount()));
    }
    void onDropFiles(std::vector<std::string>&& paths) override {
        for (const std::string& path : paths)
            journal.push_back("file " + path);
    }
    bool isColumnCheckable(int column) const override { return column == checkColumn; }
    bool isItemChecked(int row, int) const override { return checks.count(row) != 0; }
    void setItemChecked(int row, int, bool checked) override {
        if (checked)
            checks.insert(row);
        else
            checks.erase(row);
    }

    // Casting to a reference throws std::bad_cast if the table is not the fake one, rather than
    // giving a null to trip over later.
    FakeListView& fake() { return dynamic_cast<FakeListView&>(table()); }

    // n rows "row 0" ... in one column headed "Name".
    void fill(int n) {
        // Only the model changes here; the table follows at the next updateContents().
        headers = {"Name"};
        texts.clear();
        for (int i = 0; i < n; ++i)
            texts.push_back({"row " + std::to_string(i)});
    }

    std::vector<std::string> headers;
    std::vector<std::vector<std::string>> texts;
    std::vector<int> widths;
    std::vector<std::string> journal;
    int unsortable = -1;
    bool indicator = true;
    bool defaultOrder = false;
    int checkColumn = -1;
    std::set<int> checks;
};

// A fake application and a window holding one journalling list on the fake platform.
class ListFixture : public testing::Test {
protected:
    ListFixture() {
        // Held by pointer so that a test can delete the list while the window and application live
        // on.
        list = new JournalList(window);
        list->selChanged.connect([this] { ++notices; });
    }
    // Runs before the members are destroyed, so the list goes before its window. After a test has
    // nulled the pointer this does nothing.
    ~ListFixture() override { delete list; }

    FakeListView& table() { return list->fake(); }

    // Sets the modifier keys the next key press sees.
    void hold(int modifiers) { testApp.services().modifiers = modifiers; }
    void press(int key) {
        KeyEvent event;
        event.key = key;
        list->onKeyDown(event);
        // Copied after the call, so that tests can read the `handled` and `keepLocal` flags the
        // list set.
        lastKey = event;
    }

    ScopedFakePainting painting;
    UiTestApp testApp;
    UnitWindow window;
    JournalList* list = nullptr;
    int notices = 0;
    KeyEvent lastKey;
};

} // namespace kvtest
