/*
 * Checks how the tab strip behaves: selection by index, id, key, wheel and mouse, removal of tabs,
 * hit-testing, painting order and renaming in place. The shared fixture counts the signals, so a
 * test can tell a changed selection from a click that changed nothing. Hit-testing and the rename
 * editor use shapes left by the last painting, so tests that depend on them repaint first. Signals
 * report what the user did, while removing, clearing and unselecting stay silent.
 */
#include "TabCtrlFixture.h"

#include "support/QueuePump.h"
#include "ui/input/KeyCodes.h"
#include "ui/themes/ColorSettings.h"
#include "ui/widgets/InlineEdit.h"
#include "ui/widgets/NWidgetGlue.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using kvtest::TabCtrlFixture;

// Three tabs "a", "b" and "c" in direction 1 (line above) at x 0, 26 and 52, each 36 wide and
// 22 high, with their signals counted. Painted, each is a trapezoid whose sides slant inwards by
// 8 towards the bottom.
class TabCtrlTest : public kvtest::TabCtrlFixture {
protected:
    TabCtrlTest() {
        // Two tabs share the id 20 so that a lookup by id has a duplicate to choose from.
        tabs.addTab("a", 10);
        tabs.addTab("b", 20);
        tabs.addTab("c", 20);
        tabs.setRect({0, 0, 300, 22});
        // The signals are connected after the tabs are added and placed, so the counters start
        // with what the test itself does.
        tabs.tabChanged.connect([this] { ++changed; });
        tabs.tabClicked.connect([this](int button) { clicked.push_back(button); });
        tabs.tabDoubleClicked.connect([this](int button) { doubleClicked.push_back(button); });
        tabs.tabMenu.connect([this] { ++menus; });
        tabs.tabRenamed.connect(
            [this](int index, const std::string& text) { renamed.emplace_back(index, text); });
    }

    // Call this after a change of selection and before a hit test, since the outlines date from
    // the last painting.
    void repaint() { paint(tabs); }
    static MouseEvent at(int x, int y, int button = 1) { return {false, false, button, x, y, 0}; }
    static MouseEvent wheel(int delta) { return {false, false, 0, 5, 5, delta}; }
    // Takes a pointer to member so that one helper can read either the selected or the hovered
    // flag of the tabs, in tab order.
    std::vector<bool> flags(bool TabCtrl_Item::*flag) const {
        std::vector<bool> out;
        for (int i = 0; i < tabs.tabCount(); ++i)
            out.push_back(tabs.tab(i)->*flag);
        return out;
    }

    // The window is declared before the strip that refers to it, so it is also destroyed after the
    // strip.
    kvtest::UnitWindow window;
    TabCtrl tabs{TabCtrl::LineAbove, window};
    int changed = 0;
    std::vector<int> clicked;
    std::vector<int> doubleClicked;
    int menus = 0;
    std::vector<std::pair<int, std::string>> renamed;
};

TEST_F(TabCtrlTest, ANewControlHasNoSelectionAndIsNoTabStop) {
    TabCtrl fresh(TabCtrl::LineBelow, window);
    EXPECT_EQ(fresh.selectedIndex(), -1);
    EXPECT_EQ(fresh.tabCount(), 0);
    EXPECT_FLOAT_EQ(fresh.tabMarginFactor(), 1.0f);
    EXPECT_TRUE(fresh.drawsBackground());
    EXPECT_TRUE(fresh.isOnPanel());
    EXPECT_FALSE(fresh.isTabStop());
    fresh.setDrawBackground(false);
    // Being on the panel follows from drawing the background, so switching one off switches off
    // the other.
    EXPECT_FALSE(fresh.isOnPanel());
    EXPECT_EQ(fresh.accessibilityId(), 9);
    EXPECT_EQ(fresh.accessibilityName(), "Tab with 0 items");
    EXPECT_EQ(tabs.accessibilityName(), "Tab with 3 items");
    EXPECT_EQ(tabs.accessibilityValue(), "");
    EXPECT_EQ(fresh.tab(0), nullptr);
}

TEST_F(TabCtrlTest, SelectingATabEmitsOnlyWhenTheSelectionChanges) {
    tabs.selectTab(1);
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(tabs.selectedIndex(), 1);
    EXPECT_EQ(flags(&TabCtrl_Item::selected), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(tabs.accessibilityValue(), "b");
    tabs.selectTab(1);
    // Both 3 and -1 lie outside the three tabs and are ignored. In particular -1 does not clear
    // the selection; that takes unselectTab.
    tabs.selectTab(3);
    tabs.selectTab(-1);
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(tabs.selectedIndex(), 1);
    tabs.selectTab(2);
    EXPECT_EQ(changed, 2);
    EXPECT_EQ(flags(&TabCtrl_Item::selected), (std::vector<bool>{false, false, true}));
}

TEST_F(TabCtrlTest, SelectingByIdTakesTheFirstTabWithIt) {
    tabs.selectTabId(20);
    EXPECT_EQ(tabs.selectedIndex(), 1);
    tabs.selectTabId(20);
    // An unknown id leaves the selection as it was, and choosing 20 again does not move on to the
    // second tab with that id.
    tabs.selectTabId(99);
    EXPECT_EQ(tabs.selectedIndex(), 1);
    EXPECT_EQ(changed, 1);
    tabs.addTabs({"d"});
    EXPECT_EQ(tabs.tab(3)->id, 0);
}

TEST_F(TabCtrlTest, UnselectingAndClearingEmitNothing) {
    tabs.selectTab(0);
    tabs.unselectTab();
    EXPECT_EQ(tabs.selectedIndex(), -1);
    EXPECT_EQ(flags(&TabCtrl_Item::selected), (std::vector<bool>{false, false, false}));
    tabs.selectTab(2);
    tabs.clear();
    EXPECT_EQ(tabs.tabCount(), 0);
    EXPECT_EQ(tabs.selectedIndex(), -1);
    // The two signals come from selectTab(0) and selectTab(2). The second one counts as a change
    // because unselectTab had reset the index to -1.
    EXPECT_EQ(changed, 2);
}

struct NextCase {
    int count;
    int selected;
    bool backwards;
    int target;
};

// The target is the selected index plus or minus one, wrapped by the count. With three tabs and no
// selection, backwards gives -1 - 1 + 3 = 1, not the last tab. An empty strip has nothing to wrap
// by and stays at -1.
TEST_F(TabCtrlFixture, NextTabWrapsAroundAndCountsNoSelectionAsMinusOne) {
    kvtest::UnitWindow window;
    for (const NextCase& c :
         {NextCase{3, -1, false, 0}, NextCase{3, -1, true, 1}, NextCase{3, 0, true, 2},
          NextCase{3, 2, false, 0}, NextCase{3, 1, false, 2}, NextCase{1, 0, false, 0},
          NextCase{1, 0, true, 0}, NextCase{0, -1, false, -1}}) {
        TabCtrl tabs(TabCtrl::LineBelow, window);
        for (int i = 0; i < c.count; ++i)
            tabs.addTab(std::to_string(i), i);
        // For -1 this call does nothing and the new strip stays unselected. The signal is
        // connected afterwards, so the starting selection is not counted.
        tabs.selectTab(c.selected);
        int changed = 0;
        tabs.tabChanged.connect([&changed] { ++changed; });
        tabs.nextTab(c.backwards);
        EXPECT_EQ(tabs.selectedIndex(), c.target) << c.count << " " << c.selected;
        // A single tab wraps onto itself, which is no change and so emits nothing.
        EXPECT_EQ(changed, c.target != c.selected ? 1 : 0) << c.count << " " << c.selected;
    }
}

TEST_F(TabCtrlTest, ArrowKeysMoveTheSelectionWithoutWrappingAndLeaveTheKeyUnhandled) {
    const KeyEvent right{false, false, ui::Key_Right, 1};
    const KeyEvent left{false, false, ui::Key_Left, 1};
    // With no selection the right arrow goes from -1 to 0, the first tab.
    tabs.onKeyDown(right);
    EXPECT_EQ(tabs.selectedIndex(), 0);
    EXPECT_FALSE(right.handled);
    tabs.onKeyDown(left);
    EXPECT_EQ(tabs.selectedIndex(), 0);
    tabs.onKeyDown(right);
    tabs.onKeyDown(right);
    tabs.onKeyDown(right);
    EXPECT_EQ(tabs.selectedIndex(), 2);
    tabs.onKeyDown(left);
    EXPECT_EQ(tabs.selectedIndex(), 1);
    EXPECT_FALSE(left.handled);
    // Seven key presses give four signals: the left arrow at 0 and both surplus moves at the ends
    // stay silent, as does nothing else.
    EXPECT_EQ(changed, 4);
}

TEST_F(TabCtrlTest, TheWheelStepsLikeTheArrowKeysAndStopsAtTheEnds) {
    tabs.selectTab(0);
    tabs.onMouseWheel(wheel(120));
    EXPECT_EQ(tabs.selectedIndex(), 0);
    tabs.onMouseWheel(wheel(-120));
    EXPECT_EQ(tabs.selectedIndex(), 1);
    tabs.onMouseWheel(wheel(0));
    EXPECT_EQ(tabs.selectedIndex(), 1);
    // Only the sign of the delta counts, so -1 moves a whole tab just as -120 does. A positive
    // delta moves towards the first tab.
    tabs.onMouseWheel(wheel(-1));
    tabs.onMouseWheel(wheel(-1));
    EXPECT_EQ(tabs.selectedIndex(), 2);
    tabs.onMouseWheel(wheel(1));
    EXPECT_EQ(tabs.selectedIndex(), 1);
    EXPECT_EQ(changed, 4);
}

// The result is what removeTab returns: 0 when a tab was removed and -1 for an index outside the
// strip.
struct RemoveCase {
    int selected;
    int removed;
    int result;
    int newSelected;
};

TEST_F(TabCtrlTest, RemovingATabMovesTheSelectionAndEmitsNothing) {
    for (const RemoveCase& c :
         {RemoveCase{2, 2, 0, 1}, RemoveCase{1, 1, 0, 1}, RemoveCase{2, 0, 0, 1},
          RemoveCase{0, 2, 0, 0}, RemoveCase{-1, 0, 0, -1}, RemoveCase{1, 3, -1, 1},
          RemoveCase{1, -1, -1, 1}}) {
        TabCtrl strip(TabCtrl::LineBelow, window);
        strip.addTabs({"a", "b", "c"});
        strip.selectTab(c.selected);
        // Works out which original letter should now be selected. Tabs from the removed index on
        // have moved down by one, so removing 1 with 1 selected leaves index 1 on "c", while
        // removing 2 with 2 selected falls back to "b".
        const std::string kept =
            c.newSelected >= 0 && c.result == 0
                ? std::string(1, char('a' + c.newSelected + (c.removed <= c.newSelected ? 1 : 0)))
                : "";
        int emitted = 0;
        strip.tabChanged.connect([&emitted] { ++emitted; });
        EXPECT_EQ(strip.removeTab(c.removed), c.result) << c.selected << " " << c.removed;
        EXPECT_EQ(strip.selectedIndex(), c.newSelected) << c.selected << " " << c.removed;
        EXPECT_EQ(emitted, 0);
        // Counting the flags shows that the selected flag moved along with the index and that no
        // second tab kept it.
        int flagged = 0;
        for (int i = 0; i < strip.tabCount(); ++i)
            flagged += strip.tab(i)->selected ? 1 : 0;
        EXPECT_EQ(flagged, c.newSelected >= 0 ? 1 : 0) << c.selected << " " << c.removed;
        if (c.result == 0 && c.newSelected >= 0)
            EXPECT_EQ(strip.tab(c.newSelected)->text, kept) << c.selected << " " << c.removed;
    }
}

TEST_F(TabCtrlTest, RemovingTheOnlyTabLeavesNoSelection) {
    TabCtrl strip(TabCtrl::LineBelow, window);
    strip.addTab("only", 1);
    strip.selectTab(0);
    EXPECT_EQ(strip.removeTab(0), 0);
    EXPECT_EQ(strip.selectedIndex(), -1);
    EXPECT_EQ(strip.tabCount(), 0);
    // Stepping through a strip that has just become empty must leave it without a selection.
    strip.nextTab(false);
    EXPECT_EQ(strip.selectedIndex(), -1);
}

TEST_F(TabCtrlTest, ATabNeverPaintedIsNeverHit) {
    // The tabs already have their rectangles from setRect, but a hit needs the painted outline,
    // which does not exist yet.
    EXPECT_EQ(tabs.hitTest({20, 5}), -1);
    tabs.onMouseDown(at(20, 5));
    EXPECT_TRUE(clicked.empty());
}

TEST_F(TabCtrlTest, TheSelectedTabWinsTheOverlapWithItsNeighbours) {
    repaint();
    // The top edges of "a" (0..36) and "b" (26..62) overlap between 26 and 36.
    EXPECT_EQ(tabs.hitTest({31, 2}), 0);
    tabs.selectTab(1);
    repaint();
    EXPECT_EQ(tabs.hitTest({31, 2}), 1);
    EXPECT_EQ(tabs.hitTest({44, 10}), 1);
    EXPECT_EQ(tabs.hitTest({75, 10}), 2);
    // Outside the slanted left side of "a", and past the last tab.
    EXPECT_EQ(tabs.hitTest({3, 20}), -1);
    EXPECT_EQ(tabs.hitTest({200, 5}), -1);
}

TEST_F(TabCtrlTest, APressOnATabSelectsItAndReportsTheButtonEvenWhenAlreadySelected) {
    repaint();
    // Button 2 selects as well: the press is not filtered by button, and the number is passed on
    // for the listener to judge.
    tabs.onMouseDown(at(44, 10, 2));
    EXPECT_EQ(tabs.selectedIndex(), 1);
    EXPECT_EQ(changed, 1);
    repaint();
    tabs.onMouseDown(at(44, 10, 1));
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(clicked, (std::vector<int>{2, 1}));
    // A press beside the tabs neither reports a click nor clears the selection.
    tabs.onMouseDown(at(250, 10));
    EXPECT_EQ(clicked.size(), 2u);
    EXPECT_EQ(tabs.selectedIndex(), 1);
}

TEST_F(TabCtrlTest, ADoubleClickAnywhereReportsItsButton) {
    // Nothing has been painted, so no tab can be hit, and the signal still comes.
    tabs.onMouseDoubleClick(at(250, 10, 4));
    EXPECT_EQ(doubleClicked, std::vector<int>{4});
    EXPECT_EQ(changed, 0);
}

TEST_F(TabCtrlTest, TheContextMenuSignalComesOnALaterPass) {
    tabs.onContextMenu(at(5, 5, 2));
    // The signal is only queued at this point, so the handler has returned before a listener runs.
    EXPECT_EQ(menus, 0);
    EXPECT_TRUE(kvtest::PumpUntil([this] { return menus == 1; }, kvtest::kAnswerMs));
}

TEST_F(TabCtrlTest, TheHoveredFlagFollowsThePointerAndIsClearedWhenItLeaves) {
    repaint();
    tabs.onMouseMove(at(44, 10));
    EXPECT_EQ(flags(&TabCtrl_Item::hovered), (std::vector<bool>{false, true, false}));
    tabs.onMouseMove(at(250, 10));
    EXPECT_EQ(flags(&TabCtrl_Item::hovered), (std::vector<bool>{false, false, false}));
    // The pointer is put over "a" first so that leaving has a flag to clear.
    tabs.onMouseMove(at(20, 5));
    tabs.onMouseLeave();
    EXPECT_EQ(flags(&TabCtrl_Item::hovered), (std::vector<bool>{false, false, false}));
}

TEST_F(TabCtrlTest, TheSelectedTabIsPaintedLastOverTheBaseLine) {
    tabs.selectTab(1);
    kvtest::RecordingPainter recorder;
    tabs.draw(recorder.painter(), tabs.localRect());
    std::vector<std::string> order;
    for (const kvtest::PaintCall& call : recorder.calls()) {
        // Text calls mark when each tab is drawn. The base line is picked out by its end points,
        // since other lines may be stroked as well.
        if (call.op == "text")
            order.push_back(call.text);
        if (call.op == "stroke" && call.shape == "line" &&
            call.values == std::vector<float>{0, 0.5f, 300, 0.5f}) {
            order.push_back("line");
            EXPECT_EQ(std::get<ui::ColorBrush>(call.paint).color, tabs.lineColor());
        }
    }
    // Unselected tabs go from last to first, so an earlier tab covers its right neighbour. The
    // selected one comes after the line and interrupts it.
    EXPECT_EQ(order, (std::vector<std::string>{"c", "a", "line", "b"}));
}

TEST_F(TabCtrlFixture, TheBaseLineRunsAlongTheBottomInDirectionZero) {
    kvtest::UnitWindow window;
    TabCtrl tabs(TabCtrl::LineBelow, window);
    tabs.addTabs({"a"});
    tabs.setRect({0, 0, 200, 28});
    kvtest::RecordingPainter recorder;
    tabs.draw(recorder.painter(), tabs.localRect());
    const auto& calls = recorder.calls();
    // The line sits half a unit inside the bottom edge: 28 - 0.5 is 27.5.
    EXPECT_TRUE(std::any_of(calls.begin(), calls.end(), [](const kvtest::PaintCall& call) {
        return call.op == "stroke" && call.shape == "line" &&
               call.values == std::vector<float>{0, 27.5f, 200, 27.5f};
    }));
}

struct LineCase {
    int theme;
    TabCtrl::Direction direction;
    bool background;
};

TEST_F(TabCtrlFixture, TheBaseLineColourDependsOnTheThemeDirectionAndBackground) {
    kvtest::UnitWindow window;
    for (const LineCase& c :
         {LineCase{0, TabCtrl::LineBelow, true}, LineCase{1, TabCtrl::LineBelow, true},
          LineCase{2, TabCtrl::LineAbove, false}, LineCase{3, TabCtrl::LineAbove, true},
          LineCase{0, TabCtrl::LineAbove, false}}) {
        testApp.app().setTheme(c.theme);
        TabCtrl tabs(c.direction, window);
        tabs.setDrawBackground(c.background);
        const ui::ColorSettings& cs = tabs.colorSettings();
        Color expected = (c.background ? cs.panelColor() : cs.controlColor()).brighter(0.667);
        // Themes 0 and 3 use the base colour with one factor, and the others add a second factor
        // of 0.85. The alpha of 64 applies just to themes 0 and 3 with the line above, so the case
        // with theme 2 stays without it.
        const bool plain = c.theme == 0 || c.theme == 3;
        if (!plain)
            expected = expected.brighter(0.85);
        if (plain && c.direction == TabCtrl::LineAbove)
            expected.setAlpha(64);
        EXPECT_EQ(tabs.lineColor(), expected) << c.theme << " " << c.direction;
    }
}

TEST_F(TabCtrlTest, RenamingInPlaceReportsOnlyANewText) {
    window.showWindow(true);
    // Without a selection there is no tab to edit, so no editor takes the focus.
    tabs.editSelectedTab(-1);
    EXPECT_EQ(testApp.platform().backend(window).focusedControl, nullptr);
    tabs.selectTab(1);
    // The editor is placed by the tab's editRect, which painting sets.
    repaint();
    // Each call starts a new edit and finds the editor through the focused control. The lambda
    // returns a value, so it cannot use ASSERT_NE; callers do that before using the pointer.
    const auto open = [this] {
        tabs.editSelectedTab(20);
        auto* editor =
            dynamic_cast<ui::InlineEdit*>(testApp.platform().backend(window).focusedControl);
        EXPECT_NE(editor, nullptr);
        return editor;
    };
    ui::InlineEdit* editor = open();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->rect(), tabs.tab(1)->editRect);
    EXPECT_EQ(editor->text(), "b");
    editor->setText("renamed");
    ui::NWidget_onKeyDown(editor, ui::Key_Return);
    EXPECT_EQ(renamed, (std::vector<std::pair<int, std::string>>{{1, "renamed"}}));
    // The owner answers with setTabText; the control leaves the text alone.
    EXPECT_EQ(tabs.tab(1)->text, "b");
    editor = open();
    ASSERT_NE(editor, nullptr);
    editor->setText("cancelled");
    ui::NWidget_onKeyDown(editor, ui::Key_Escape);
    editor = open();
    ASSERT_NE(editor, nullptr);
    // The text is still "b" here, so even an accepted edit reports nothing. The count stays at the
    // one real renaming.
    editor->dismiss(true);
    EXPECT_EQ(renamed.size(), 1u);
}

} // namespace
