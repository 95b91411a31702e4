/*
 * Loads tabbed panels from small section definitions and checks the rows they build, the tab
 * strip, focus, selection, layout and the traffic to the device. Most tests go through load(),
 * which replaces the definitions, builds a new panel and runs loadSection and then onLoad; tests
 * that need a state in between make these calls by hand. They then act by keys, focus or value
 * changes and read the result from the rows, the widgets or the rig's log. Some effects are posted
 * to the application's queue, so drain() has to run before they are checked.
 */
#include "editor/panels/tabs/TabPanel.h"
#include "core/app/CoreApp.h"
#include "core/xml/XmlDocument.h"
#include "core/xml/XmlElement.h"
#include "editor/controls/ctrls/IMidiCtrl.h"
#include "editor/controls/ctrls/MidiKnob.h"
#include "editor/panels/caption/MidiCaptionCtrl.h"
#include "editor/panels/panel/Panel.h"
#include "support/QueuePump.h"
#include "support/controls/ControlRig.h"
#include "ui/input/Events.h"
#include "ui/input/KeyCodes.h"
#include "ui/platform/PlatformServices.h"
#include "ui_dialogs/bars/TabCtrl.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace kvtest {
namespace {

using Rows = std::vector<int>;
using Log = std::vector<std::string>;

// A row of three knobs: "a" in every tab, "b" in tab One, "c" in tab Two; each row's knobs sit
// at 46001x, 46002x and 46003x for the row's index x.
constexpr const char* kTabbed =
    "<section name='Rows' title='Parts' tab_count='4'>"
    "<section title='Part xx'><knob title='a' address='46001x' max='127'/>"
    "<tab title='One'><knob title='b' address='46002x' max='127'/></tab>"
    "<tab title='Two'><knob title='c' address='46003x' max='127'/></tab></section></section>";

// Rows of a mode switch outside the tabs, a knob in tab One that the switch shows, and in tab
// Two a knob hidden until something shows it and a plain one.
constexpr const char* kRuled =
    "<section name='Rows' title='Parts' tab_count='2'><section title='P'>"
    "<check title='Mode' address='46004x'/>"
    "<tab title='One'><knob title='b' address='46002x' max='127' show='Mode'/></tab>"
    "<tab title='Two'><knob title='c' address='46003x' max='127' initially_hidden='1'/>"
    "<knob title='d' address='46005x' max='127'/></tab></section></section>";

// Holds the rig and one tabbed panel at a time, and turns row panels into row indices so that
// tests can compare plain numbers. The helpers that use tabs need a panel to have been created
// first.
class TabPanelTest : public testing::Test {
protected:
    TabPanelTest() { rig.window.showWindow(true); }

    void define(const std::string& sections) {
        // Earlier definitions are dropped first, so that one test can define a section named Rows
        // several times and find the latest.
        rig.device().xml().m_root.reset();
        rig.device().addXml("<root>" + sections + "</root>");
    }
    // A tabbed panel loaded from the definitions under the iterator, on the rig's window.
    TabPanel& load(const std::string& sections, const std::string& name = "Rows",
                   const Iter& iter = Iter()) {
        define(sections);
        // The new panel is constructed before the assignment deletes the old one, so for a moment
        // both exist on the same window.
        tabs = std::make_unique<TabPanel>(rig.window);
        tabs->loadSection(name, iter, "");
        tabs->onLoad();
        return *tabs;
    }
    // The index is not checked here; tests assert the number of rows first where it is in
    // question.
    Panel& row(int i) const { return *tabs->rows()[size_t(i)]; }
    MidiKnob& knob(int rowIndex, int column) const {
        // The cast is unchecked, so the column must hold a knob. Tests with a check box in a row
        // reach it through controls() instead.
        return static_cast<MidiKnob&>(*row(rowIndex).controls()[size_t(column)]);
    }
    // Finds the focused row by comparing pointers. Returns -1 when no row has the focus.
    int focusedIndex() const {
        const Panel* focused = tabs->focusedRow();
        for (size_t i = 0; i < tabs->rows().size(); ++i)
            if (tabs->rows()[i] == focused)
                return int(i);
        return -1;
    }
    // The column is the index among all controls of the row, including those that the current tab
    // hides.
    int focusedColumn() const {
        const Panel* focused = tabs->focusedRow();
        return focused != nullptr ? focused->selectedItemIndex() : -1;
    }
    // A negative row takes the focus away from every widget, which is the starting point for the
    // cases without focus.
    void focus(int rowIndex, int column = 0) {
        if (rowIndex < 0)
            rig.window.setFocusWidget(nullptr);
        else
            row(rowIndex).controls()[size_t(column)]->widget()->setFocused();
    }
    // The outer loop runs over the selection, so the result keeps the order of selecting: rows
    // selected as 3, 0 come back as {3, 0}, not sorted.
    Rows selected() const {
        Rows out;
        for (const Panel* selectedRow : tabs->selection())
            for (size_t i = 0; i < tabs->rows().size(); ++i)
                if (tabs->rows()[i] == selectedRow)
                    out.push_back(int(i));
        return out;
    }
    // Selects in the order given, which matters because a replayed change visits the rows in that
    // order.
    void select(const Rows& rows) {
        tabs->clearSelection();
        for (int i : rows)
            tabs->selectPanel(&row(i));
    }
    // A key press with the modifiers held; whether the tabbed panel handled it.
    bool press(int key, int modifiers) {
        // The panel takes the modifiers from the platform services, not from the event, so they
        // are set around the call and cleared again for the next press.
        rig.app.services().modifiers = modifiers;
        KeyEvent event;
        event.key = key;
        event.repeat = 1;
        tabs->onKeyDown(event);
        rig.app.services().modifiers = 0;
        return event.handled;
    }
    // The parameter changes sent so far, the rest of the log left out.
    Log changes() {
        // The log is emptied by this read, so requests and other entries left out here are lost to
        // later checks.
        Log out;
        for (std::string& entry : rig.sent())
            if (entry.starts_with("change"))
                out.push_back(std::move(entry));
        return out;
    }
    // Posts a marker and pumps the queue until it has run, so that work posted before it is done.
    // Work that such a task posts in turn lands behind the marker and needs a second drain.
    static void drain() {
        bool ran = false;
        CoreApp::instance()->post([&ran] { ran = true; });
        PumpUntil([&ran] { return ran; }, kAnswerMs);
    }

    // Declared before tabs and therefore destroyed after it: the panel stands on the rig's window
    // and has to go first.
    ControlRig rig;
    std::unique_ptr<TabPanel> tabs;
};

TEST_F(TabPanelTest, StartsWithWiderMarginsAndNarrowColumns) {
    // Nothing is loaded, so these are the values a panel is constructed with. The strip position
    // checked further down builds on the left margin of 10.
    const TabPanel fresh(rig.window);
    EXPECT_EQ(fresh.margins().left, 10);
    EXPECT_EQ(fresh.margins().top, 9);
    EXPECT_EQ(fresh.margins().right, 10);
    EXPECT_EQ(fresh.margins().bottom, 19);
    EXPECT_EQ(fresh.metric("colwidth"), 60);
}

// With a count, the first child section is repeated and later children are ignored. Each row gets
// the load's iterator plus a level of its own, so under Iter(3) the rows run from 3,0 to 3,3.
TEST_F(TabPanelTest, BuildsOneRowPerIndexWithTheGivenOffsets) {
    load("<section name='Rows' tab_count='4' iter_offsets='0,16'>"
         "<section title='P'><knob title='a' address='46001x'/></section>"
         "<section title='never built'/></section>",
         "Rows", Iter(3));
    ASSERT_EQ(tabs->rows().size(), 4u);
    for (int j = 0; j < 4; ++j) {
        const Iter& iter = row(j).iterator();
        // Asserted rather than expected, because the second level is read right below.
        ASSERT_EQ(iter.levels(), 2) << j;
        EXPECT_EQ(iter.iterValue(0), 3);
        EXPECT_EQ(iter.iterValue(1), j);
        EXPECT_EQ(iter.offsets(), (std::vector<int>{0, 16}));
        EXPECT_EQ(row(j).parentPanel(), tabs.get());
    }
}

TEST_F(TabPanelTest, WithoutACountEveryChildIsARow) {
    load("<section name='Rows' title='T'><section title='first'><knob title='a'/></section>"
         "<section title='second'><knob title='a'/><knob title='b'/></section>"
         "<section title='third'/></section>");
    ASSERT_EQ(tabs->rows().size(), 3u);
    const char* const titles[] = {"first", "second", "third"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(row(i).title(), titles[i]);
        EXPECT_EQ(row(i).iterator().iterValue(0), i);
        // Without iter_offsets a row has a single offset of 0.
        EXPECT_EQ(row(i).iterator().offsets(), (std::vector<int>{0}));
    }
    // A count without a child to repeat builds nothing; neither does an unknown name.
    load("<section name='Rows' title='T' tab_count='3'/>");
    EXPECT_TRUE(tabs->rows().empty());
    EXPECT_EQ(tabs->title(), "T");
    // The helper drops the result of loadSection, so the section is loaded once more here to see
    // that it reports failure.
    EXPECT_FALSE(load("<section name='Rows'/>", "Missing").loadSection("Missing", Iter(), ""));
}

TEST_F(TabPanelTest, TheIdentityKeyNamesTheSectionAndTheIndices) {
    // The key joins the name and the indices with bars and leaves out empty parts: no trailing bar
    // without an iterator, no leading bar without a name.
    const struct {
        const char* sections;
        const char* name;
        Iter iter;
        const char* key;
    } cases[] = {
        {"<section name='S'><section title='r'/></section>", "S", Iter(2), "S|2"},
        // Found by its title when no section has the name.
        {"<section name='Other' title='S'/>", "S", Iter(), "S"},
        {"<section title=''><section title='r'/></section>", "", Iter(Iter(2), 5), "2|5"},
    };
    for (const auto& c : cases) {
        load(c.sections, c.name, c.iter);
        EXPECT_EQ(tabs->identityKey(), c.key) << c.sections;
    }
}

TEST_F(TabPanelTest, AFirstRowWithoutTabTitlesHasNoTabStrip) {
    load("<section name='Rows' title='Parts' tab_count='2'><section title='P'>"
         "<knob title='a'/></section></section>");
    EXPECT_EQ(tabs->tabStrip(), nullptr);
    EXPECT_EQ(tabs->title(), "Parts");
    focus(0);
    // Without a strip the key is left unhandled, and a tab change leaves the title without a tab
    // part.
    EXPECT_FALSE(press('1', ui::kModifierAlt));
    tabs->onTabChanged();
    EXPECT_EQ(tabs->title(), "Parts");
}

TEST_F(TabPanelTest, TheStripTakesTheFirstRowsTabTitlesAndStartsAtTheUntabbedColumns) {
    load(kTabbed);
    TabCtrl* strip = tabs->tabStrip();
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->tabCount(), 2);
    EXPECT_EQ(strip->selectedIndex(), 0);
    EXPECT_EQ(strip->direction(), TabCtrl::LineAbove);
    EXPECT_EQ(tabs->tabber(), strip);
    EXPECT_EQ(tabs->title(), "Parts - One");
    // The left margin, one gap and the caption, then a gap and knob "a".
    const int g = 2;
    // The sum is built from the widgets' own default widths, so it holds whatever size a knob has.
    const int untabbed = 10 + g + tabs->captionWidth() + g + knob(0, 0).widget()->defaultWidth();
    EXPECT_EQ(tabs->tabWidth(-1), untabbed);
    // Tab Two counts the untabbed part, 10 more and knob "c". Knob "b" belongs to tab One and adds
    // nothing.
    EXPECT_EQ(tabs->tabWidth(1), untabbed + 10 + knob(0, 2).widget()->defaultWidth());
    // The panel is as wide as its selected tab needs, which is the first one after loading.
    EXPECT_EQ(tabs->defaultWidth(), tabs->tabWidth(0));
}

TEST_F(TabPanelTest, ATabShowsItsOwnAndTheUntabbedControlsInEveryRow) {
    load(kTabbed);
    // Digits count from one and the strip from zero, so Alt with 2 selects index 1.
    EXPECT_TRUE(press('2', ui::kModifierAlt));
    EXPECT_EQ(tabs->title(), "Parts - Two");
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(knob(i, 0).widget()->isVisible()) << i;
        EXPECT_FALSE(knob(i, 1).widget()->isVisible()) << i;
        EXPECT_TRUE(knob(i, 2).widget()->isVisible()) << i;
    }

    // The focus is put on knob "c" while tab Two is shown, so that the change to tab One hides the
    // focused control.
    focus(2, 2);
    tabs->tabStrip()->selectTab(0);
    EXPECT_EQ(tabs->title(), "Parts - One");
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(knob(i, 0).widget()->isVisible()) << i;
        EXPECT_TRUE(knob(i, 1).widget()->isVisible()) << i;
        EXPECT_FALSE(knob(i, 2).widget()->isVisible()) << i;
    }
    // The focused control is hidden now: the row's first selectable control takes the focus.
    EXPECT_EQ(focusedIndex(), 2);
    EXPECT_EQ(focusedColumn(), 0);
    EXPECT_FALSE(press('x', ui::kModifierAlt)) << "Option with anything but a digit";
}

TEST_F(TabPanelTest, ATabChangeKeepsHiddenWhatTheRulesHide) {
    load(kRuled);
    // The controls of a row: the switch, then knobs b, c and d.
    const auto shown = [this](int rowIndex) {
        // Joins the titles of the visible controls in row order: the switch alone reads "Mode",
        // and with knob "d" it reads "Moded".
        std::string out;
        for (const IMidiCtrl* ctrl : row(rowIndex).controls())
            if (ctrl->widget()->isVisible())
                out += ctrl->gInfo()->title;
        return out;
    };
    EXPECT_EQ(shown(0), "Mode") << "the switch is off";
    EXPECT_TRUE(press('2', ui::kModifierAlt));
    EXPECT_EQ(shown(0), "Moded") << "c stays hidden";
    EXPECT_TRUE(press('1', ui::kModifierAlt));
    EXPECT_EQ(shown(0), "Mode") << "b stays hidden";

    // The switch of row 1 on: its knob shows, and stays shown across tab changes.
    rig.receive(*row(1).controls()[0], 0x460041, 1);
    // The value 1 arrived from the device at 0x460041, the address of row 1's switch, and the show
    // rule ran on it as it does for a local change.
    EXPECT_EQ(shown(1), "Modeb");
    EXPECT_TRUE(press('2', ui::kModifierAlt));
    EXPECT_TRUE(press('1', ui::kModifierAlt));
    EXPECT_EQ(shown(1), "Modeb");
    // A rule looks at the switch of its own row, so row 0 is not affected by row 1.
    EXPECT_EQ(shown(0), "Mode");
}

TEST_F(TabPanelTest, ASecondLoadReplacesTheRowsTheirHeaderAndTheirRegistrations) {
    // Taken before any load. The four rows account for all four panels added later, so the tabbed
    // panel and its header row add none themselves.
    const size_t before = rig.hub.panels().size();
    // The geometry of a load: the header row's and the first row's tops, the default height.
    const auto geometry = [this] {
        // Giving the panel a rectangle lays it out, so the tops read next belong to the present
        // rows.
        tabs->setRect({0, 0, 800, float(tabs->defaultHeight())});
        return std::vector<float>{tabs->headerRow()->rect().y, row(0).rect().y,
                                  float(tabs->defaultHeight())};
    };
    load(kTabbed);
    EXPECT_EQ(rig.hub.panels().size(), before + 4);
    const std::vector<float> first = geometry();
    const size_t labels = tabs->headerRow()->controls().size();

    // Called on the same panel on purpose: load() would create a new one, and nothing would have
    // to be replaced.
    ASSERT_TRUE(tabs->loadSection("Rows", Iter(), ""));
    tabs->onLoad();
    ASSERT_EQ(tabs->rows().size(), 4u);
    EXPECT_EQ(rig.hub.panels().size(), before + 4) << "the old rows left the hub";
    EXPECT_EQ(geometry(), first) << "the old rows and captions left the layout";
    // Captions of the first load that stayed behind would show up as a higher count.
    EXPECT_EQ(tabs->headerRow()->controls().size(), labels);
    ASSERT_NE(tabs->tabStrip(), nullptr);
    EXPECT_EQ(tabs->tabStrip()->selectedIndex(), 0);
    EXPECT_EQ(tabs->title(), "Parts - One");
    EXPECT_TRUE(tabs->selection().empty());
}

// Makes the calls of a load one by one to stop between two of them. Adding the first row creates
// the strip, but no tab is selected until fit() runs, and a tab change in that state must leave
// the title and all knobs alone.
TEST_F(TabPanelTest, ATabChangeBeforeTheStripHasASelectionDoesNothing) {
    define(kTabbed);
    tabs = std::make_unique<TabPanel>(rig.window);
    tabs->setSectionElement(rig.device().xml().m_root->findElement("section", "name", "Rows"));
    tabs->init("Parts");
    tabs->addPanel(tabs->sectionElement()->m_children.front().get(), Iter(0), "");
    ASSERT_NE(tabs->tabStrip(), nullptr);
    ASSERT_EQ(tabs->tabStrip()->selectedIndex(), -1);
    tabs->onTabChanged();
    EXPECT_EQ(tabs->title(), "Parts");
    EXPECT_TRUE(knob(0, 1).widget()->isVisible());
    EXPECT_TRUE(knob(0, 2).widget()->isVisible());
    // This selects the first tab, which puts its title behind the panel's and hides the knob of
    // tab Two.
    tabs->fit();
    EXPECT_EQ(tabs->title(), "Parts - One");
    EXPECT_FALSE(knob(0, 2).widget()->isVisible());
}

TEST_F(TabPanelTest, ExtendingSelectsEveryRowFromTheFocusedOne) {
    // The range runs from the focused row, or from row 0 without focus, to the clicked one. It is
    // listed from the lower row up even when the click is above the focus.
    const struct {
        int focused;
        int clicked;
        Rows expected;
    } cases[] = {
        {1, 3, {1, 2, 3}},
        {-1, 2, {0, 1, 2}},
        {3, 1, {1, 2, 3}},
        {2, 2, {2}},
    };
    load(kTabbed);
    for (const auto& c : cases) {
        // Row 0 is selected beforehand to show that extending replaces the selection: from 1 to 3
        // it is no longer part of it.
        select({0});
        focus(c.focused);
        tabs->extendSelection(&row(c.clicked));
        EXPECT_EQ(selected(), c.expected) << c.focused << " to " << c.clicked;
    }
}

TEST_F(TabPanelTest, SelectionKeepsOrderAndTheCurrentRowsAreInRowOrder) {
    load(kTabbed);
    focus(-1);
    // A single -1 stands for no row when there is neither a selection nor a focus.
    EXPECT_EQ(tabs->currentPanels(), Rows{-1});
    focus(2);
    EXPECT_EQ(tabs->currentPanels(), Rows{2});
    select({3, 0});
    // Selecting a row again neither adds it twice nor moves it to the end.
    tabs->selectPanel(&row(3));
    EXPECT_EQ(selected(), (Rows{3, 0}));
    // The selection takes precedence over the focus: row 2 has the focus but is not listed.
    EXPECT_EQ(tabs->currentPanels(), (Rows{0, 3}));
    // Row 3 is taken out and row 1 is added at the end, so {3, 0} becomes {0, 1}.
    tabs->toggleSelection(&row(3));
    tabs->toggleSelection(&row(1));
    EXPECT_EQ(selected(), (Rows{0, 1}));
    tabs->unselectPanel(&row(2));
    EXPECT_EQ(selected(), (Rows{0, 1}));
}

TEST_F(TabPanelTest, AChangeOnTheFocusedSelectedRowIsReplayedOnTheOtherSelectedRows) {
    load(kTabbed);
    rig.setConnected(true);
    // Runs and then discards whatever connecting caused, so that the log starts empty for the
    // change below.
    drain();
    rig.sent();
    select({3, 0, 2});
    focus(2, 1);
    // Row 2 is both focused and selected, which is the condition for a replay on the other
    // selected rows.
    knob(2, 1).performValueChange(5, 0);
    drain();
    drain();
    // Row 2's own change, then rows 3 and 0 in selection order; nothing replays the replays.
    EXPECT_EQ(changes(), (Log{"change 460022 05", "change 460023 05", "change 460020 05"}));
    EXPECT_EQ(knob(0, 1).value(), 5);
    EXPECT_EQ(knob(3, 1).value(), 5);
    EXPECT_NE(knob(1, 1).value(), 5);

    // The focused row outside the selection: only its own change.
    focus(1, 1);
    knob(1, 1).performValueChange(9, 0);
    // Drained twice as before, so that a wrong replay would have had time to reach the log.
    drain();
    drain();
    EXPECT_EQ(changes(), (Log{"change 460021 09"}));
}

TEST_F(TabPanelTest, AChangeIsReplayedOnlyOntoTheSameItemOfTheOtherRows) {
    // Rows built from different sections: two hold the same knob through one template, one
    // another knob at the same place, one a check box there.
    load("<template name='k'><knob title='a' address='46001x' max='127'/></template>"
         "<section name='Rows' title='T'>"
         "<section title='one'><include template='k'/></section>"
         "<section title='two'><include template='k'/></section>"
         "<section title='other'><knob title='v' address='46005x' max='127'/></section>"
         "<section title='switch'><check title='s' address='46006x'/></section></section>");
    rig.setConnected(true);
    drain();
    rig.sent();
    // All four rows are selected, so any row left out below is left out because of its item and
    // not because of the selection.
    select({0, 1, 2, 3});
    focus(0);
    knob(0, 0).performValueChange(5, 0);
    drain();
    drain();
    // Rows 0 and 1 share the knob of one template, so both get the 5. The rows with another knob
    // or a check box in that column send nothing.
    EXPECT_EQ(changes(), (Log{"change 460010 05", "change 460011 05"}));
    EXPECT_NE(knob(2, 0).value(), 5);
}

TEST_F(TabPanelTest, ControlKeysMoveTheFocusBetweenRowsInTheSameColumn) {
    // A digit names a row counted from one, with 0 for the tenth, and shift adds ten: shifted 1 is
    // 0 + 10 = index 10. Targets past the end stop at the last row. Up, down and digits count as
    // handled even when the focus stays put, while home and end need a focused row.
    const struct {
        const char* name;
        int rows;
        int focused; // row, -1 for none
        int key;
        int modifiers;
        bool handled;
        int expectedRow;
    } cases[] = {
        {"third row of two", 2, 0, '3', ui::kModifierCtrl, true, 1},
        {"shifted 1 is row 10", 12, 0, '1', ui::kModifierCtrl | ui::kModifierShift, true, 10},
        {"shifted 1 with fewer rows", 4, 0, '1', ui::kModifierCtrl | ui::kModifierShift, true, 3},
        {"0 is the tenth row", 12, 0, '0', ui::kModifierCtrl, true, 9},
        {"up on row 0", 4, 0, ui::Key_Up, ui::kModifierCtrl, true, 0},
        {"down without focus", 4, -1, ui::Key_Down, ui::kModifierCtrl, true, 0},
        {"down on the last row", 4, 3, ui::Key_Down, ui::kModifierCtrl, true, 3},
        {"home without focus", 4, -1, ui::Key_Home, ui::kModifierCtrl, false, -1},
        {"end without focus", 4, -1, ui::Key_End, ui::kModifierCtrl, false, -1},
        {"another key", 4, 1, 'q', ui::kModifierCtrl, false, 1},
        {"no modifier", 4, 1, ui::Key_Down, 0, false, 1},
    };
    for (const auto& c : cases) {
        // The panel is loaded again for each case, since the number of rows differs and no focus
        // may carry over.
        load("<section name='Rows' title='T' tab_count='" + std::to_string(c.rows) +
             "'><section title='P'><knob title='a'/><knob title='b'/></section></section>");
        focus(c.focused, 1);
        EXPECT_EQ(press(c.key, c.modifiers), c.handled) << c.name;
        EXPECT_EQ(focusedIndex(), c.expectedRow) << c.name;
        // The column is kept when the focus moves between rows. Without a focus before, the new
        // row starts at its first control.
        if (c.expectedRow != -1)
            EXPECT_EQ(focusedColumn(), c.focused != -1 ? 1 : 0) << c.name << ": the column";
    }
}

TEST_F(TabPanelTest, ControlKeysMoveWithinTheFocusedRow) {
    load("<section name='Rows' title='T' tab_count='2'><section title='P'><knob title='a'/>"
         "<knob title='b'/><knob title='c'/></section></section>");
    // Starts in the middle column of the second row, so that a wrong move between rows would show
    // in the last check.
    focus(1, 1);
    EXPECT_TRUE(press(ui::Key_End, ui::kModifierCtrl));
    EXPECT_EQ(focusedColumn(), 2);
    EXPECT_TRUE(press(ui::Key_Left, ui::kModifierCtrl));
    EXPECT_EQ(focusedColumn(), 1);
    EXPECT_TRUE(press(ui::Key_Home, ui::kModifierCtrl));
    EXPECT_EQ(focusedColumn(), 0);
    EXPECT_TRUE(press(ui::Key_Right, ui::kModifierCtrl));
    EXPECT_EQ(focusedColumn(), 1);
    EXPECT_EQ(focusedIndex(), 1);
}

TEST_F(TabPanelTest, FocusIntoAShorterRowStartsFromItsLastControl) {
    load("<section name='Rows' title='T'><section title='long'><knob title='a'/><knob title='b'/>"
         "<knob title='c'/></section><section title='short'><knob title='a'/></section>"
         "<section title='empty'/></section>");
    focus(0, 2);
    // Row 1 has one control, so column 2 is cut back to its last column, 0.
    tabs->setFocus(1);
    EXPECT_EQ(focusedIndex(), 1);
    EXPECT_EQ(focusedColumn(), 0);
    tabs->setFocus(2);
    EXPECT_EQ(focusedIndex(), 1) << "a row without controls takes nothing";
    // Row numbers outside the panel leave the focus where it is.
    tabs->setFocus(7);
    tabs->setFocus(-1);
    EXPECT_EQ(focusedIndex(), 1);
    EXPECT_EQ(tabs->selectFirstItem(0, 3), -1);
    EXPECT_EQ(tabs->selectFirstItem(1, 0), 1);
}

TEST_F(TabPanelTest, TheDropPlaceIsARowTheGapAfterTheLastOrNothing) {
    load("<section name='Rows' title='T' tab_count='3'><section title='P'><knob title='a'/>"
         "</section></section>");
    // Rows 20 high, 3 apart, from y 30; the half gap is 1.
    for (int i = 0; i < 3; ++i)
        row(i).setRect({10, 30 + 23 * float(i), 200, 20});
    // The rows cover y 30 to 50, 53 to 73 and 76 to 96, and each also takes the half gap around
    // it, so y 29 and x 9 still hit row 0. The place after the last row starts at 96 + 3 = 99 and
    // ends at 119, or 120 with the half gap: 118 hits it and 121 does not. At x 212 the point is
    // past 210 + 1.
    const struct {
        ui::Point point;
        int index;
    } cases[] = {
        {{50, 40}, 0},  {{50, 29}, 0},   {{9, 40}, 0},    {{50, 77}, 2},    {{50, 99}, 3},
        {{50, 118}, 3}, {{50, 121}, -1}, {{212, 99}, -1}, {{500, 500}, -1}, {{50, 0}, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tabs->hitTest(c.point).index, c.index) << c.point.x << "," << c.point.y;
    // The rectangle returned is that of the place itself, not of the point: a row's height, one
    // gap below the last row.
    const ui::Rect after = tabs->hitTest({50, 100}).rect;
    EXPECT_EQ(after.y, 99);
    EXPECT_EQ(after.height, 20);
}

TEST_F(TabPanelTest, RequestsGoToEveryRowInOrder) {
    load(kTabbed);
    rig.setConnected(true);
    drain();
    rig.sent();
    // Asks for hidden controls too: four rows of three knobs give 12 requests although only tab
    // One is shown. They go row by row, so entry 3 is knob "a" of row 1 and the last is knob "c"
    // of row 3.
    tabs->MidiReceive();
    const Log sent = rig.sent();
    ASSERT_EQ(sent.size(), 12u);
    EXPECT_EQ(sent.front(), "request 460010");
    EXPECT_EQ(sent[3], "request 460011");
    EXPECT_EQ(sent.back(), "request 460033");
}

TEST_F(TabPanelTest, ARightClickOnATabAsksForTheMenuUnlessThePanelIsGone) {
    load(kTabbed);
    focus(-1);
    tabs->onTabClicked(2);
    EXPECT_EQ(focusedIndex(), 0) << "a click on the strip focuses the first row";
    // The menu request is still waiting in the queue. The tab is changed before it runs, and the
    // entry below names tab 1, the one selected by then and not the one at the click.
    tabs->tabStrip()->selectTab(1);
    drain();
    EXPECT_EQ(rig.hub.menuPanel, tabs.get());
    Log menus;
    for (const std::string& entry : rig.hub.take())
        if (entry.starts_with("tab menu"))
            menus.push_back(entry);
    EXPECT_EQ(menus, Log{"tab menu 1"});

    tabs->onTabClicked(2);
    // The panel is deleted between the click and the posted request, which must then do nothing
    // instead of reaching for the panel.
    tabs.reset();
    drain();
    for (const std::string& entry : rig.hub.take())
        EXPECT_FALSE(entry.starts_with("tab menu"));
}

TEST_F(TabPanelTest, TheLoaderBuildsATabbedPanelForATabbedNestedPanel) {
    define(std::string(kTabbed) +
           "<section name='Main' title='Main'><panel tab='1' section='Rows'/></section>");
    Panel outer(rig.window, ui::Vertical);
    ASSERT_TRUE(outer.loadSection("Main", Iter(), ""));
    // The cast gives null both when no panel has that name and when it is a plain one, so the
    // assertion covers both.
    auto* nested = dynamic_cast<TabPanel*>(outer.getPanel("Rows"));
    ASSERT_NE(nested, nullptr);
    EXPECT_EQ(nested->rows().size(), 4u);
    EXPECT_EQ(nested->parentPanel(), &outer);
}

// The row contains the panel that it is a row of, so loading would go on for ever without a limit.
// The outer load still reports success, but it ends after one row instead of the two counted.
TEST_F(TabPanelTest, TabbedPanelsNestedInTheirOwnRowsStop) {
    define("<section name='Rows' title='T' tab_count='2'><section title='P'>"
           "<panel tab='1' section='Rows'/><knob title='a'/></section></section>");
    tabs = std::make_unique<TabPanel>(rig.window);
    EXPECT_TRUE(tabs->loadSection("Rows", Iter(), ""));
    // The nesting cap stops the load deep inside the first row; the rest is not built.
    EXPECT_EQ(tabs->rows().size(), 1u);
}

} // namespace
} // namespace kvtest
