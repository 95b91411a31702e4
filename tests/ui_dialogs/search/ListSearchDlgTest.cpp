/*
 * Checks how the search dialog filters a source list, lays out its columns, and remembers its
 * filter and size by title. Most tests open a dialog over the fixture's six voices, filter either
 * directly with loadFiltered() or by typing and firing the timer by hand, and compare the source
 * row indexes left in the list. Tests about stored state close the dialog in an inner scope first,
 * then read the profile or open a second dialog with the same title. The order matters there,
 * since the stored values are looked at only after the first dialog is gone.
 */
#include "ListSearchFixture.h"

#include "support/ui/RecordingPainter.h"
#include "ui/platform/PlatformServices.h"
#include "ui/widgets/ImageWidgets.h"

#include <string>
#include <vector>

namespace kvtest {
namespace {

using Rows = std::vector<int>;
using Texts = std::vector<std::string>;

class ListSearchDlgTest : public ListSearchFixture {};

TEST_F(ListSearchDlgTest, RowsAreListedWhenTheNameHoldsTheFilterAndTheRequiredColumnHasText) {
    struct Case {
        std::string filter;
        int required;
        Rows rows;
    };
    // A required column of -1 asks for nothing; otherwise rows whose text in that source column is
    // empty drop out, on top of the name filter. "piano" alone gives 0, 1 and 3, but with column 2
    // required row 1 goes, because its comment is empty. Column 1 holds a number in every row, so
    // requiring it removes none.
    const std::vector<Case> cases{
        {"", -1, {0, 1, 2, 3, 4, 5}},
        {"piano", -1, {0, 1, 3}},
        {"PIANO", -1, {0, 1, 3}},
        {"iAn", -1, {0, 1, 3}},
        {"an", -1, {0, 1, 3, 4}},
        {"Pad", -1, {3}},
        {"Caf\xC3\xA9", -1, {5}},
        {"xyz", -1, {}},
        {"", 2, {0, 2, 3, 5}},
        {"piano", 2, {0, 3}},
        {"", 1, {0, 1, 2, 3, 4, 5}},
        // Only the name is searched, never the other columns.
        {"warm", -1, {}},
    };
    for (const Case& c : cases) {
        auto search = open("Rules", nullptr, c.required);
        search->loadFiltered(c.filter);
        EXPECT_EQ(listed(*search), c.rows) << '"' << c.filter << "\" required " << c.required;
    }
}

TEST_F(ListSearchDlgTest, EachResultRowCopiesTheShownColumnsTextsAndTypedValues) {
    // Source columns in the order shown: result column 0 is the number and column 1 the name. The
    // filter still searches the name, although it is no longer listed first.
    const qv::vector<int> columns{1, 0};
    auto dlg = open("Voices", &columns);
    dlg->loadFiltered("piano");
    const ListSearchDlg::ListCtrl& list = *dlg->list();
    ASSERT_EQ(list.rows(), 3);
    EXPECT_EQ(column(*dlg, 0), (Texts{"20", "3", "7"}));
    EXPECT_EQ(column(*dlg, 1), (Texts{"Grand Piano", "Electric piano", "PIANO Pad"}));
    // Result row 1 is "Electric piano". Its number keeps the typed value 3, which sorting needs,
    // while the name has no typed value and leaves the variant empty.
    const auto& cells = list.tableData().rows[1].cells;
    EXPECT_EQ(std::get<int>(cells[0].value), 3);
    EXPECT_TRUE(cells[1].value.isEmpty());
    // A row's data is its index in the source: the third match, "PIANO Pad", is source row 3. The
    // choice is mapped back through this.
    EXPECT_EQ(list.tableData().rows[2].data, Variant(3));
}

TEST_F(ListSearchDlgTest, ColumnsTakeTheSourceTitlesAndWidthsInUnitsAndTheLastFillsTheList) {
    // The source reports pixels and the result columns hold units, so each width is divided by the
    // scale and cut to an int: 150 pixels at a scale of 2 would give 75. The last column gets 0
    // instead of its own width, which leaves it to fill the list.
    const float unit = source->scaleUIX();
    auto all = open();
    const auto& columns = all->list()->tableData().columns;
    ASSERT_EQ(columns.size(), 3u);
    EXPECT_EQ(columns[0].title, "Name");
    EXPECT_EQ(columns[0].width, int(150 / unit));
    EXPECT_EQ(columns[1].title, "Number");
    EXPECT_EQ(columns[1].width, int(60 / unit));
    EXPECT_EQ(columns[2].title, "Comment");
    EXPECT_EQ(columns[2].width, 0);

    // With a list of its own the last listed column fills, wherever it is in the source.
    const qv::vector<int> chosen{2, 0};
    auto some = open("Voices", &chosen);
    const auto& two = some->list()->tableData().columns;
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[0].title, "Comment");
    EXPECT_EQ(two[0].width, int(90 / unit));
    EXPECT_EQ(two[1].title, "Name");
    EXPECT_EQ(two[1].width, 0);
    EXPECT_EQ(some->list()->searchColumn(), 0);
}

TEST_F(ListSearchDlgTest, AnEmptyTitleBecomesSearchForTheWindowTheStoredFilterAndTheSize) {
    {
        auto dlg = open("");
        EXPECT_EQ(dlg->windowTitle(), "Search");
        EXPECT_EQ(dlg->persistKey(), "Search");
        field(*dlg).type("organ");
    }
    // The timer never fired for "organ", so what is stored is the text of the field, not the last
    // filter applied to the list.
    EXPECT_EQ(storedFilter("Search"), "organ");
    EXPECT_EQ(storedFilter(""), "<none>");
}

TEST_F(ListSearchDlgTest, TheWindowSizeIsKeptUnderTheTitle) {
    ui::Rect first;
    {
        auto dlg = open("Sized");
        EXPECT_EQ(dlg->persistKey(), "Sized");
        dlg->setWindowSize({700, 500});
        // The rectangle is taken back from the window, so the comparison holds whatever size the
        // window really took for 700 by 500.
        first = dlg->windowRect();
    }
    auto again = open("Sized");
    EXPECT_EQ(again->windowRect().width, first.width);
    EXPECT_EQ(again->windowRect().height, first.height);
}

TEST_F(ListSearchDlgTest, ReopeningWithTheSameTitleShowsTheLastFilterAlreadyApplied) {
    {
        auto dlg = open();
        EXPECT_EQ(dlg->editBox()->text(), "");
        EXPECT_EQ(listed(*dlg), (Rows{0, 1, 2, 3, 4, 5}));
        field(*dlg).type("piano");
    }
    EXPECT_EQ(storedFilter("Voices"), "piano");
    auto again = open();
    EXPECT_EQ(again->editBox()->text(), "piano");
    EXPECT_EQ(listed(*again), (Rows{0, 1, 3}));
    // The remembered filter is applied while the dialog opens, not through the typing delay, so no
    // second filtering is pending.
    EXPECT_FALSE(again->filterTimer().isActive());
    // Another title keeps a filter of its own.
    auto other = open("Performances");
    EXPECT_EQ(other->editBox()->text(), "");
    EXPECT_EQ(listed(*other), (Rows{0, 1, 2, 3, 4, 5}));
}

TEST_F(ListSearchDlgTest, TypingFiltersOnlyWhenTheTimerFiresWithTheFieldsTextThen) {
    auto dlg = open();
    field(*dlg).type("p");
    ASSERT_TRUE(dlg->filterTimer().isActive());
    EXPECT_EQ(dlg->filterTimer().interval(), 450);
    // type() gives the field's whole new text: the field ends as "pia", not "ppipia". All six rows
    // stay listed until the timeout, which then filters once by the text the field holds at that
    // moment.
    field(*dlg).type("pi");
    field(*dlg).type("pia");
    EXPECT_EQ(listed(*dlg), (Rows{0, 1, 2, 3, 4, 5}));
    dlg->filterTimer().timeout();
    EXPECT_FALSE(dlg->filterTimer().isActive());
    EXPECT_EQ(listed(*dlg), (Rows{0, 1, 3}));
    // The clear button empties the field: after the pause every row is back.
    dlg->editBox()->clearButton().clickSignal();
    EXPECT_EQ(dlg->editBox()->text(), "");
    dlg->filterTimer().timeout();
    EXPECT_EQ(listed(*dlg), (Rows{0, 1, 2, 3, 4, 5}));
}

TEST_F(ListSearchDlgTest, FilteringRebuildsTheListShowsTheFirstRowAndClearsTheSelection) {
    auto dlg = open();
    dlg->list()->setCurSel(4, {});
    FakeListView& fake = table(*dlg);
    // Opening the dialog has already built the list and may have scrolled it, so the count is
    // taken and the scroll record emptied first. One filtering must then cost exactly one rebuild,
    // however many rows match.
    const int rebuilds = fake.rebuilds;
    fake.scrolledTo.clear();
    dlg->loadFiltered("o");
    EXPECT_EQ(fake.rebuilds, rebuilds + 1);
    EXPECT_EQ(fake.scrolledTo, Rows{0});
    EXPECT_TRUE(fake.selected.empty());
    EXPECT_EQ(dlg->selectedIndex(), -1);
}

TEST_F(ListSearchDlgTest, FilteringShowsTheBusyCursorWhileItRuns) {
    auto dlg = open();
    auto& cursors = testApp.services().cursors;
    cursors.clear();
    dlg->loadFiltered("piano");
    EXPECT_EQ(cursors,
              (std::vector<ui::MouseCursor>{ui::MouseCursor::Wait, ui::MouseCursor::Arrow}));
}

TEST_F(ListSearchDlgTest, TheMatchIsHighlightedInTheFirstColumnInAnyCase) {
    auto dlg = open();
    dlg->loadFiltered("PIANO");
    ASSERT_EQ(listed(*dlg), (Rows{0, 1, 3}));
    RecordingPainter recorder;
    const float u = dlg->list()->scaleUIX();
    // Draws only the cell at row 0, column 0, in a rectangle wide enough for the whole name. The
    // pieces keep the name's own spelling: the filter "PIANO" marks "Piano" in "Grand Piano".
    dlg->list()->onDrawItem(recorder.painter(), {0, 0, 1000 * u, 21 * u}, 0, 0);
    Texts texts;
    for (const PaintCall& call : recorder.calls())
        if (call.op == "text" && !call.text.empty())
            texts.push_back(call.text);
    // The name is drawn in pieces around the match.
    EXPECT_EQ(texts, (Texts{"Grand ", "Piano"}));
}

TEST_F(ListSearchDlgTest, WithoutASourceTheDialogClosesAtOnceAndStoresNothing) {
    {
        // With a null source the constructor dismisses the dialog before it has a list or a field.
        // doModal() must then return at once, loadFiltered() must cope with the missing list, and
        // closing must not write a filter.
        ListSearchDlg dlg(main.windowId(), "Empty", nullptr, nullptr, -1);
        EXPECT_TRUE(dlg.isDismissed());
        EXPECT_EQ(dlg.list(), nullptr);
        EXPECT_EQ(dlg.editBox(), nullptr);
        EXPECT_EQ(dlg.doModal(), ui::ModalCancel);
        EXPECT_EQ(dlg.selectedIndex(), -1);
        dlg.loadFiltered("x");
    }
    EXPECT_EQ(storedFilter("Empty"), "<none>");
}

} // namespace
} // namespace kvtest
