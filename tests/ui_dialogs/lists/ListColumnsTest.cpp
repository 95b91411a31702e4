/*
 * Checks the columns and the cell drawing of the list view on a fake native table and a recording
 * painter. The column tests set headers and widths on the model, rebuild, and read the resulting
 * columns from the table; those on user sizing also read and write the width text in the profile.
 * The drawing tests call the row and cell drawing directly and look at the recorded calls. The
 * sizing mode and any stored text have to be in place before the rebuild, which is when stored
 * widths are applied.
 */
#include "ListFixture.h"

#include "core/app/CoreApp.h"
#include "support/ui/ListColumnBounds.h"
#include "support/ui/RecordingPainter.h"

namespace {

using kvtest::ListFixture;

class ListColumnsTest : public ListFixture {
protected:
    // Sets the model first and rebuilds last, because the table's columns are made from the model
    // during updateContents.
    void columnsOf(std::vector<std::string> headers, std::vector<int> widths) {
        list->headers = std::move(headers);
        list->widths = std::move(widths);
        list->texts = {{"a", "b", "c"}};
        list->updateContents(true, false);
    }
    int width(int column) { return table().columnList[size_t(column)].width; }
    bool shown(int column) { return table().columnList[size_t(column)].visible; }
    std::string stored() {
        // The fallback "none" tells an entry that was never written from one that holds an empty
        // text.
        return CoreApp::instance()->readProfileString("NListView", "k", "none");
    }
    void store(const std::string& text) {
        CoreApp::instance()->writeProfileString("NListView", "k", text);
    }
};

TEST_F(ListColumnsTest, RebuildingMakesTheColumnsFromTheModel) {
    columnsOf({"Name", "Size"}, {80, 40});
    ASSERT_EQ(list->columnCount(), 2);
    EXPECT_EQ(table().columnList[0].title, "Name");
    EXPECT_EQ(width(1), 40);
    EXPECT_EQ(table().rowHeight, 21);
}

// The fake table keeps the rules of the native one.
TEST_F(ListColumnsTest, TheTableTakesTheDefaultForAShortWidthListAndIgnoresIndexesOutside) {
    kvtest::ExpectColumnBoundsKept(table(), int(float(ui::kDefaultColumnUnits) * list->scaleUIX()));
}

TEST_F(ListColumnsTest, FixedSizingGivesTheFillColumnWhatIsLeft) {
    // The width of 0 marks "Size" as the fill column. The hidden third column's 50 is not taken
    // off the space to share.
    columnsOf({"Name", "Size", ""}, {80, 0, 50});
    list->resizeColumns(300);
    // 300 less a 15-pixel scroll bar, less the 80 of the first column.
    EXPECT_EQ(width(0), 80);
    EXPECT_EQ(width(1), 205);
    EXPECT_FALSE(shown(2)) << "an empty header hides its column";
}

TEST_F(ListColumnsTest, TheOnlyVisibleColumnFillsTheWholeWidth) {
    columnsOf({"Name"}, {60});
    // The 60 of the model gives way to 300 less the 15 pixels of the scroll bar.
    list->resizeColumns(300);
    EXPECT_EQ(width(0), 285);
}

TEST_F(ListColumnsTest, NoWidthLeftAfterTheScrollBarChangesNothing) {
    columnsOf({"Name"}, {60});
    const int changes = table().widthChanges;
    // 15 less the scroll bar's 15 leaves 0, so not even a width change is sent to the table.
    list->resizeColumns(15);
    EXPECT_EQ(table().widthChanges, changes);
}

TEST_F(ListColumnsTest, AnEmptyHeaderHidesAColumnWhateverWidthIsAsked) {
    columnsOf({"Name", ""}, {60, 60});
    // The 90 does not bring back a column without a header. For a column with one, a width of 0
    // hides it and a positive width shows it again.
    list->setColumnWidth(1, 90);
    EXPECT_FALSE(shown(1));
    list->setColumnWidth(0, 0);
    EXPECT_FALSE(shown(0));
    list->setColumnWidth(0, 70);
    EXPECT_TRUE(shown(0));
    EXPECT_EQ(width(0), 70);
}

TEST_F(ListColumnsTest, AFitWidthReadsTheHeaderAndTheVisibleRowsOnly) {
    columnsOf({"N"}, {60});
    list->texts = {{"short"}, {"a much longer text than the others"}};
    // A width of -1 asks for a fit to the texts. They are read from the model at this moment, with
    // no rebuild in between.
    list->setColumnWidth(0, -1);
    const int both = width(0);
    // One row is 21 high, so only row 0 is in view and the long text in row 3 must not count.
    table().viewport = 21;
    table().top = 0;
    list->texts = {{"short"}, {"x"}, {"x"}, {"a much longer text than the others"}};
    list->setColumnWidth(0, -1);
    EXPECT_LT(width(0), both);
    EXPECT_GT(width(0), 36);
}

TEST_F(ListColumnsTest, StoredWidthsAreWrittenInUiUnitsJoinedByCommas) {
    list->setColumnSizingUser("k");
    columnsOf({"A", "B", "C"}, {120, 60, 200});
    list->storeColumnSizes();
    EXPECT_EQ(stored(), "120,60,200");
    // Destroying the list must leave the stored widths as they are.
    list->onDestroy();
    EXPECT_EQ(stored(), "120,60,200");
}

TEST_F(ListColumnsTest, OnlyUserSizingWithAKeyStoresWidths) {
    // The list is not in user sizing yet, so the first store call must write nothing.
    columnsOf({"A"}, {120});
    list->storeColumnSizes();
    EXPECT_EQ(stored(), "none");
    list->setColumnSizingUser("");
    list->storeColumnSizes();
    EXPECT_EQ(stored(), "none");
}

TEST_F(ListColumnsTest, RestoringSkipsEmptyAndUnreadableEntriesAndColumnsThatDoNotExist) {
    // User sizing comes before the rebuilds below, since a rebuild restores widths only in that
    // mode.
    list->setColumnSizingUser("k");
    struct Case {
        std::string text;
        std::vector<int> widths;
    };
    // An entry that is empty, not a number or negative leaves its column at the model's width, and
    // the entries after it still count: "150,,80" keeps the 60 in the middle. Of five entries for
    // three columns, the last two are dropped.
    for (const Case& c : {Case{"150,,80", {150, 60, 80}}, Case{"x,-1,90", {120, 60, 90}},
                          Case{"10,20,30,40,50", {10, 20, 30}}, Case{"", {120, 60, 200}}}) {
        store(c.text);
        columnsOf({"A", "B", "C"}, {120, 60, 200});
        EXPECT_EQ((std::vector<int>{width(0), width(1), width(2)}), c.widths) << c.text;
    }
}

TEST_F(ListColumnsTest, AutoSizingFitsEveryColumn) {
    list->setColumnSizingAuto();
    // The 7s are far narrower than a fitted column, so the widths below cannot come from the
    // model.
    columnsOf({"A", "B"}, {7, 7});
    list->resizeColumns(300);
    EXPECT_GT(width(0), 36);
    EXPECT_GT(width(1), 36);
}

class ListDrawingTest : public ListFixture {
protected:
    // The rows get texts such as "row 1", which the cell test looks for.
    ListDrawingTest() {
        list->fill(4);
        list->updateContents(true, false);
    }
    std::vector<std::string> background(int row) {
        kvtest::RecordingPainter recorder;
        list->drawRowBackground(recorder.painter(), {0, 0, 100, 21}, row);
        std::vector<std::string> out;
        for (const auto& call : recorder.calls())
            out.push_back(call.describe());
        return out;
    }
};

TEST_F(ListDrawingTest, WithoutAlternatingColoursUnselectedRowsDrawNothing) {
    list->setNoAlternatingColors();
    for (int row = 0; row < 4; ++row)
        EXPECT_TRUE(background(row).empty()) << row;
}

TEST_F(ListDrawingTest, OddRowsTakeTheSecondColourAndSelectedRowsTheSelection) {
    EXPECT_TRUE(background(0).empty());
    EXPECT_FALSE(background(1).empty());
    // Row 2 is even and has no second colour, so whatever is drawn there is the selection.
    list->setCurSel(2, {});
    EXPECT_FALSE(background(2).empty());
}

TEST_F(ListDrawingTest, SelectionModeZeroDrawsNoSelection) {
    list->setSelectionMode(0);
    // With the alternating colours off as well, any call recorded for the selected row would be
    // its selection.
    list->setNoAlternatingColors();
    list->setCurSel(2, {});
    EXPECT_TRUE(background(2).empty());
}

TEST_F(ListDrawingTest, ACellDrawsItsTextAndTheSortedColumnsShade) {
    kvtest::RecordingPainter recorder;
    list->onDrawItem(recorder.painter(), {0, 0, 100, 21}, 1, 0);
    ASSERT_FALSE(recorder.calls().empty());
    bool text = false;
    for (const auto& call : recorder.calls())
        text = text || call.text == "row 1";
    EXPECT_TRUE(text);
    // Clicking the header makes column 0 the sorted one; the same cell then takes exactly one call
    // more, its shade.
    list->onColumnClicked(0);
    kvtest::RecordingPainter sorted;
    list->onDrawItem(sorted.painter(), {0, 0, 100, 21}, 1, 0);
    EXPECT_EQ(sorted.calls().size(), recorder.calls().size() + 1);
}

// A cell is one line: a line end or a tab that another program stored in a text, or a Unicode
// line or paragraph separator (U+2028, U+2029) that came with a text copied from a web page,
// shows as a space, in the highlighted column (the search's) as in the others.
TEST_F(ListDrawingTest, ACellShowsAStoredLineEndTabOrLineSeparatorAsASpace) {
    list->headers = {"Name", "Comment"};
    // Each character is replaced by itself, so "\r\n" turns into two spaces, while a separator of
    // several bytes turns into one.
    list->texts = {{"Warm Pad\n", "Gig\r\nSet\t1"}, {"Ab\u2028Cd", "Line\u2029Sep"}};
    const std::vector<std::vector<std::string>> shown = {{"Warm Pad ", "Gig  Set 1"},
                                                         {"Ab Cd", "Line Sep"}};
    list->updateContents(true, false);
    // "Pad" is found in row 0 and "Cd" in row 1, just after the separator, so replaced characters
    // are also tested next to a highlighted part.
    for (const std::string filter : {"", "Pad", "Cd"}) {
        list->setHilight(filter, 0);
        for (int row = 0; row < 2; ++row) {
            for (int column = 0; column < 2; ++column) {
                kvtest::RecordingPainter recorder;
                list->onDrawItem(recorder.painter(), {0, 0, 200, 21}, row, column);
                // A highlighted cell may be drawn in several pieces, so the texts of all calls are
                // joined before comparing.
                std::string drawn;
                for (const auto& call : recorder.calls())
                    drawn += call.text;
                EXPECT_EQ(drawn, shown[size_t(row)][size_t(column)])
                    << "filter '" << filter << "', row " << row << ", column " << column;
            }
        }
    }
}

} // namespace
