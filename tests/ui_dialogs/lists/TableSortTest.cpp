/*
 * Checks sorting on the table data itself, then the list control that shows such a table. The
 * helpers build a one-column table with each row's first position as its payload, so a test can
 * tell rows with equal texts apart after a sort. Cells sort by their typed value where one is set
 * and otherwise by their text, with empty cells last. The control tests cover how cells, values
 * and row data are stored and how header clicks reach the sort.
 */
#include "ListFixture.h"

#include "ui/painting/TextMetrics.h"
#include "ui_dialogs/lists/NComposite.h"
#include "ui_dialogs/lists/NListCtrl.h"

#include <algorithm>
#include <cmath>

namespace {

using Texts = std::vector<std::string>;
using TableType = NListCtrl::TableType;

// A one-column table of the texts, each row's payload its first position.
TableType TableOf(const Texts& texts) {
    TableType table;
    table.addColumn({"Name", 60, false});
    for (size_t i = 0; i < texts.size(); ++i) {
        // The row starts without cells: the one appended next is read back at index 0.
        TableType::Row row(1);
        row.cells.emplace_back(texts[i]);
        row.data = int(i);
        table.appendRow(std::move(row));
    }
    // Records the present order, which defaultSort() later restores.
    table.prepareDefaultSort();
    return table;
}

Texts TextsOf(const TableType& table, int column = 0) {
    Texts out;
    for (const auto& row : table.rows)
        out.push_back(row.cells[size_t(column)].text);
    return out;
}

std::vector<int> PayloadsOf(const TableType& table) {
    std::vector<int> out;
    for (const auto& row : table.rows)
        out.push_back(std::get<int>(row.data));
    return out;
}

struct SortCase {
    Texts input;
    qv::SortDir dir;
    Texts expected;
};

TEST(TableSortTest, TextsSortNaturallyCaseFoldedWithEmptiesLastBothWays) {
    // Runs of digits compare as numbers, so "file9" comes before "File10" although '1' is below
    // '9'. Descending is no plain reversal, because empty texts stay last. The number 2147483648
    // is one more than a 32-bit int holds and must still sort above 0.
    const SortCase cases[] = {
        {{"File10", "file9", "File1"}, qv::Ascending, {"File1", "file9", "File10"}},
        {{"File10", "file9", "File1"}, qv::Descending, {"File10", "file9", "File1"}},
        {{"x", "9x"}, qv::Ascending, {"9x", "x"}},
        {{"", "b", "", "a"}, qv::Ascending, {"a", "b", "", ""}},
        {{"", "b", "", "a"}, qv::Descending, {"b", "a", "", ""}},
        {{"x2147483648", "x0"}, qv::Ascending, {"x0", "x2147483648"}},
    };
    for (const SortCase& c : cases) {
        TableType table = TableOf(c.input);
        table.sort(0, c.dir);
        EXPECT_EQ(TextsOf(table), c.expected) << c.input.front() << " dir " << c.dir;
    }
}

TEST(TableSortTest, TiesKeepTheirOrderInBothDirections) {
    for (qv::SortDir dir : {qv::Ascending, qv::Descending}) {
        // Folded, the three spellings of "abc" are equal, and so are "a07" and "a7" as numbers.
        // Descending swaps the two groups but keeps the order inside each, so reversing the
        // ascending result would fail here.
        TableType table = TableOf({"Abc", "a07", "abc", "a7", "ABC"});
        table.sort(0, dir);
        const Texts expected = dir == qv::Ascending ? Texts{"a07", "a7", "Abc", "abc", "ABC"}
                                                    : Texts{"Abc", "abc", "ABC", "a07", "a7"};
        EXPECT_EQ(TextsOf(table), expected);
    }
}

TEST(TableSortTest, TypedValuesSortByKindWithEmptyCellsLast) {
    TableType table = TableOf({"two", "ten", "", "one", "zero"});
    // The values decide and not the words: by text "one" would come before "zero". Row 2 gets no
    // value and stays last in both directions.
    table[0][0].value = 2;
    table[1][0].value = 10;
    table[3][0].value = 1;
    table[4][0].value = 0;
    table.sort(0, qv::Ascending);
    EXPECT_EQ(TextsOf(table), (Texts{"zero", "one", "two", "ten", ""}));
    table.sort(0, qv::Descending);
    EXPECT_EQ(TextsOf(table), (Texts{"ten", "two", "one", "zero", ""}));
}

TEST(TableSortTest, DatesSortInCalendarOrder) {
    TableType table = TableOf({"a", "b", "c", "d"});
    // The fields are day, month, year. Comparing days first would put "a" (2 January 2024) before
    // "d" (31 December 2023). The default Date{} counts as empty and sorts last.
    table[0][0].value = Date{2, 1, 2024};
    table[1][0].value = Date{1, 2, 2023};
    table[2][0].value = Date{};
    table[3][0].value = Date{31, 12, 2023};
    table.sort(0, qv::Ascending);
    EXPECT_EQ(TextsOf(table), (Texts{"b", "d", "a", "c"}));
    TableType times = TableOf({"late", "early"});
    times[0][0].value = DateTime{{5, 5, 2020}, 13, 0, 1};
    // The dates are equal, so the hour decides: 9:59:59 is earlier than 13:00:01 despite its
    // larger minutes and seconds.
    times[1][0].value = DateTime{{5, 5, 2020}, 9, 59, 59};
    times.sort(0, qv::Ascending);
    EXPECT_EQ(TextsOf(times), (Texts{"early", "late"}));
}

TEST(TableSortTest, OtherKindsCompareBySizeAmountAndNeverAcrossKinds) {
    EXPECT_TRUE(variant_less_than(Variant(Currency(1.5)), Variant(Currency(2.0))));
    // A comparison with NaN is false, so NaN is not less than an amount.
    EXPECT_FALSE(variant_less_than(Variant(Currency(std::nan(""))), Variant(Currency(2.0))));
    // Vectors compare by their length: one element is less than two.
    EXPECT_TRUE(variant_less_than(Variant(qv::vector<int>{1}), Variant(qv::vector<int>{1, 2})));
    EXPECT_FALSE(variant_less_than(Variant(1), Variant(Currency(2.0))));
    EXPECT_FALSE(variant_less_than(Variant(std::string("a")), Variant(std::string("b"))));
}

TEST(TableSortTest, AColumnOfMixedKindsGivesAPermutationOfItsRows) {
    Texts texts;
    for (int i = 0; i < 200; ++i)
        texts.push_back(std::to_string(i % 7));
    TableType table = TableOf(texts);
    for (size_t i = 0; i < table.rows.size(); ++i) {
        // One row in three gets an int, one a date, and the rest keep only their text. The day
        // stays between 1 and 28, valid in March.
        if (i % 3 == 0)
            table[i][0].value = int(i % 11);
        else if (i % 3 == 1)
            table[i][0].value = Date{int(i % 28) + 1, 3, 2000};
    }
    // Values of different kinds are not less than each other either way, so a date can tie with
    // both 1 and 2 although 1 is less than 2. No particular order can be expected then, only that
    // each row is still there once.
    table.sort(0, qv::Ascending);
    std::vector<int> payloads = PayloadsOf(table);
    std::sort(payloads.begin(), payloads.end());
    for (int i = 0; i < 200; ++i)
        ASSERT_EQ(payloads[size_t(i)], i);
}

TEST(TableSortTest, SortingByOneColumnThenAnotherKeepsTheFirstOrderForTies) {
    TableType table;
    table.addColumn({"A", 60, false});
    table.addColumn({"B", 60, false});
    for (auto [a, b] :
         {std::pair{"x", "3"}, std::pair{"y", "1"}, std::pair{"x", "2"}, std::pair{"y", "0"}}) {
        TableType::Row row(2);
        row.cells.emplace_back(a);
        row.cells.emplace_back(b);
        table.appendRow(std::move(row));
    }
    // The minor key is sorted first. By B the rows run y0, y1, x2, x3; sorting by A keeps that
    // order among equals and gives x2, x3, y0, y1.
    table.sort(1, qv::Ascending);
    table.sort(0, qv::Ascending);
    EXPECT_EQ(TextsOf(table, 1), (Texts{"2", "3", "0", "1"}));
}

TEST(TableSortTest, TheDefaultOrderComesBackAfterAnySorts) {
    TableType table = TableOf({"c", "a", "b", "a"});
    table.sort(0, qv::Descending);
    table.sort(0, qv::Ascending);
    table.defaultSort();
    // Payloads are compared because the two "a" rows could have changed places without the texts
    // showing it.
    EXPECT_EQ(PayloadsOf(table), (std::vector<int>{0, 1, 2, 3}));
}

TEST(TableSortTest, TheFoldedTextIsCachedUntilTheTextIsReplaced) {
    TableType table = TableOf({"B", "A"});
    table.sort(0, qv::Ascending);
    // Row 0 is "A" after the sort, and comparing it has left its folded text in the cell.
    EXPECT_EQ(table[0][0].iansiText, std::optional<std::string>("a"));
}

TEST(TableSortTest, DeletingRowsKeepsTheOthersInOrder) {
    TableType table = TableOf({"0", "1", "2", "3", "4"});
    // Both indexes refer to the rows as they were before the call, so "3" and "1" go.
    table.deleteRows({3, 1});
    EXPECT_EQ(TextsOf(table), (Texts{"0", "2", "4"}));
    table.insertRow(1, TableType::Row());
    EXPECT_EQ(table.rows.size(), 4u);
    EXPECT_FALSE(table.empty());
    // Unlike deleting rows, this removes the columns as well.
    table.clearAll();
    EXPECT_TRUE(table.empty());
    EXPECT_TRUE(table.columns.empty());
}

class ListCtrlTest : public testing::Test {
protected:
    // Declared in this order so that the window goes first and the fake painting last; each test's
    // own list is a local and goes before them all.
    kvtest::ScopedFakePainting painting;
    kvtest::UiTestApp testApp;
    kvtest::UnitWindow window;
};

TEST_F(ListCtrlTest, RowsTakeOneCellPerColumnAndShowAfterTheRebuild) {
    NListCtrl list(window);
    EXPECT_EQ(list.selectionMode(), 1);
    list.addColumn("Name", 80, false);
    list.addColumn("Size", 40, false);
    list.addColumn("Kind", 40, false);
    // Only the first column gets the text, but cells are made for the other columns too, so they
    // can be read and set right away.
    const int row = list.appendItem("first");
    EXPECT_EQ(row, 0);
    EXPECT_EQ(list.itemText(0, 0), "first");
    EXPECT_EQ(list.itemText(0, 1), "");
    EXPECT_EQ(list.itemText(0, 2), "");
    list.setItemText(0, 1, "12");
    list.setRowData(0, 7);
    EXPECT_EQ(list.itemText(0, 1), "12");
    EXPECT_EQ(std::get<int>(list.rowData(0)), 7);
    EXPECT_TRUE(list.rowData(0).index() == Variant::Int);
    list.appendItem("second");
    EXPECT_TRUE(list.rowData(1).isEmpty());
    EXPECT_EQ(list.headerText(1), "Size");
    EXPECT_EQ(list.modelColumnWidth(0), 80);
}

TEST_F(ListCtrlTest, SettingATextDropsTheTypedValue) {
    NListCtrl list(window);
    list.addColumn("N", 40, false);
    list.appendItem("ten");
    list.appendItem("two");
    list.setItemValue(0, 0, 10);
    list.setItemValue(1, 0, 2);
    // The text is the same as before, yet setting it still drops the value 10.
    list.setItemText(0, 0, "ten");
    EXPECT_TRUE(list.tableData()[0][0].value.isEmpty());
    list.setItemValue(1, 0, 3);
    // The reverse does not hold: a new value leaves the shown text alone.
    EXPECT_EQ(list.itemText(1, 0), "two");
}

TEST_F(ListCtrlTest, HeaderClicksSortAndCycleBackToTheDeliveredOrder) {
    NListCtrl list(window);
    list.addColumn("N", 40, false);
    for (const char* text : {"b", "c", "a"})
        list.appendItem(text);
    list.updateContents(true, false);
    int notices = 0;
    // Connected after the rebuild, so that only the header clicks are counted.
    list.selChanged.connect([&] { ++notices; });
    auto shown = [&] {
        Texts out;
        for (int r = 0; r < list.rows(); ++r)
            out.push_back(list.itemText(r, 0));
        return out;
    };
    list.onColumnClicked(0);
    EXPECT_EQ(shown(), (Texts{"a", "b", "c"}));
    EXPECT_EQ(notices, 2) << "the sort and the click each report";
    list.onColumnClicked(0);
    EXPECT_EQ(shown(), (Texts{"c", "b", "a"}));
    // The third click brings back b, c, a, the order in which the items were appended.
    list.onColumnClicked(0);
    EXPECT_EQ(shown(), (Texts{"b", "c", "a"}));
}

TEST_F(ListCtrlTest, AColumnOfTitleWidthIsItsTitleAndFiveSpacesRoundedUp) {
    NListCtrl list(window);
    // A width of -1 asks for the width to be taken from the title.
    list.addColumn("Name", -1, false);
    list.addColumn("A much longer title", -1, false);
    EXPECT_EQ(list.modelColumnWidth(0),
              int(std::ceil(GetTextWidthF(list.scaleDPI(), ui::ApplicationFont(), "Name     "))));
    EXPECT_GT(list.modelColumnWidth(1), list.modelColumnWidth(0));
}

TEST_F(ListCtrlTest, ClearingRowsShowsTheRefillOnlyAfterTheRebuild) {
    NListCtrl list(window);
    list.addColumn("N", 40, false);
    list.appendItem("old");
    list.updateContents(true, false);
    list.clearRows(false);
    list.appendItem("new");
    // rows() and itemText() answer from the refilled data, though no rebuild has followed
    // clearRows(false).
    EXPECT_EQ(list.rows(), 1);
    EXPECT_EQ(list.itemText(0, 0), "new");
    list.clearRows(true);
    EXPECT_EQ(list.rows(), 0);
}

TEST_F(ListCtrlTest, AStringListShowsOneColumnHeadedItems) {
    StringListView strings(window);
    EXPECT_EQ(strings.rows(), 0);
    EXPECT_EQ(strings.columns(), 1);
    EXPECT_EQ(strings.headerText(0), "Items");
    strings.items = {"one", "two"};
    EXPECT_EQ(strings.itemText(1, 0), "two");
    EXPECT_EQ(strings.modelColumnWidth(0), 0);
}

TEST_F(ListCtrlTest, ACompositeHoldsTheListInItsLayoutAndFollowsItsFocus) {
    auto* frame = new ui::NComposite<NListCtrl>(window);
    ASSERT_NE(frame->ctrl, nullptr);
    EXPECT_EQ(frame->widgetLayout()->childCount(), 1u);
    std::vector<bool> focus;
    frame->focusSignal.connect([&](bool f) { focus.push_back(f); });
    // Raised on the inner list, the signal must come out of the frame's own focusSignal.
    frame->ctrl->focusSignal(true);
    EXPECT_EQ(focus, std::vector<bool>{true});
    // The frame is deleted while its window still exists; the window is a fixture member and
    // outlives the test body.
    delete frame;
}

} // namespace
