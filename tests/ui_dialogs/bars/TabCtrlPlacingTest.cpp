/*
 * Pins down the geometry of the tab strip: tab widths, the step from one tab to the next,
 * shrinking, default heights and the rectangle of the rename editor. Tabs are placed from their
 * text width, the UI unit, the height and the margin factor, while the editor's rectangle is set
 * later, by painting. Tab sizes are cut to whole numbers, so the expected values are exact.
 */
#include "TabCtrlFixture.h"

#include <string>

namespace {

using kvtest::TabCtrlFixture;

// The width is that of the tab's rectangle. The advance is the distance to the next tab, which is
// smaller because neighbours overlap.
struct PlaceCase {
    float scale;
    TabCtrl::Direction direction;
    float height;
    float margin;
    std::string text;
    int width;
    int advance;
};

// "abc" is 18.15 wide, so the text part is 19 + 2 x trunc(4u); a long text is capped at
// trunc(150u). Direction 1 slants by trunc(0.381966 H).
TEST_F(TabCtrlFixture, ATabIsAsWideAsItsTextPlusTheSlantsAndMarginsOfTheHeight) {
    // At 6.05 per character this measures 605, well over the cap of 150 at scale 1 and 300 at
    // scale 2.
    const std::string longText(100, 'x');
    // In the first case 27 for the text part plus 3 and 21 makes 51. Half the margin factor cuts
    // the 21 to 10, which gives 40. At scale 2 the text still takes 19 but its insets grow to 2 x
    // 8, so 35 + 48 gives 83.
    for (const PlaceCase& c : {
             PlaceCase{1, TabCtrl::LineBelow, 28, 1.0f, "abc", 51, 48},
             PlaceCase{1, TabCtrl::LineBelow, 28, 0.5f, "abc", 40, 37},
             PlaceCase{1, TabCtrl::LineBelow, 28, 1.0f, longText, 174, 171},
             PlaceCase{1, TabCtrl::LineAbove, 22, 1.0f, "abc", 48, 38},
             PlaceCase{1, TabCtrl::LineAbove, 22, 1.0f, "", 29, 19},
             PlaceCase{1, TabCtrl::LineAbove, 22, 1.0f, longText, 171, 161},
             PlaceCase{2, TabCtrl::LineBelow, 56, 1.0f, "abc", 83, 77},
             PlaceCase{2, TabCtrl::LineAbove, 44, 1.0f, "abc", 78, 58},
             PlaceCase{2, TabCtrl::LineAbove, 44, 1.0f, longText, 343, 323},
         }) {
        kvtest::ScaledWindow window(c.scale);
        TabCtrl tabs(c.direction, window);
        tabs.setTabMarginFactor(c.margin);
        tabs.addTab(c.text, 0);
        tabs.setRect({0, 0, 1000, c.height});
        TabCtrl_Item& item = *tabs.tab(0);
        EXPECT_EQ(item.rect, (ui::Rect{0, 0, float(c.width), c.height}))
            << c.scale << " " << c.direction << " " << c.text;
        // The result is a distance, not a position, so starting at 7 does not add to it. The call
        // moves the tab, which is why its rectangle is checked first.
        EXPECT_EQ(item.placeItem(7, 1.0f), c.advance) << c.scale << " " << c.text;
        EXPECT_EQ(item.rect.x, 7);
    }
}

TEST_F(TabCtrlFixture, NeighboursInDirectionOneOverlapByTheSlantAndTwoUnits) {
    kvtest::UnitWindow window;
    TabCtrl tabs(TabCtrl::LineAbove, window);
    tabs.addTabs({"abc", "abc", "abc"});
    tabs.setOffset(5);
    tabs.updateTabSizes();
    tabs.setRect({0, 0, 500, 22});
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(tabs.tab(i)->rect, (ui::Rect{5 + 38.0f * float(i), 0, 48, 22})) << i;
    // trunc(0.381966 x 22) + 2.
    EXPECT_EQ(tabs.tab(0)->rect.x + tabs.tab(0)->rect.width - tabs.tab(1)->rect.x, 10);
}

TEST_F(TabCtrlFixture, AStripTooNarrowShrinksEveryTabByOneFactorToEndAtItsWidth) {
    kvtest::UnitWindow window;
    TabCtrl tabs(TabCtrl::LineBelow, window);
    tabs.addTabs({"abc", "abc", "abc"});
    // Unshrunk the advances end at 144; shrink 120 / 144 makes each tab trunc(51 x 0.8333).
    tabs.setRect({0, 0, 120, 28});
    // The overlap of 3 is not shrunk: steps of 42 - 3 put the tabs at 0, 39 and 78, and the last
    // one ends at exactly 120.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(tabs.tab(i)->rect, (ui::Rect{39.0f * float(i), 0, 42, 28})) << i;
    // With an offset the room left of it is kept: shrink (120 - 30) / (174 - 30), 0.625.
    tabs.setOffset(30);
    tabs.updateTabSizes();
    EXPECT_EQ(tabs.tab(0)->rect, (ui::Rect{30, 0, 31, 28}));
    EXPECT_EQ(tabs.tab(2)->rect, (ui::Rect{30 + 2 * 28, 0, 31, 28}));
}

TEST_F(TabCtrlFixture, SelectingATabNeverChangesItsWidth) {
    kvtest::UnitWindow window;
    TabCtrl tabs(TabCtrl::LineBelow, window);
    tabs.addTabs({"abc", "defgh"});
    tabs.setRect({0, 0, 500, 28});
    const ui::Rect before = tabs.tab(1)->rect;
    tabs.selectTab(1);
    tabs.updateTabSizes();
    // The x of tab 1 depends on the tab before it, so this also catches a change in the width of
    // tab 0.
    EXPECT_EQ(tabs.tab(1)->rect, before);
}

TEST_F(TabCtrlFixture, SettingATextPlacesTheTabsAgain) {
    kvtest::UnitWindow window;
    TabCtrl tabs(TabCtrl::LineBelow, window);
    tabs.addTabs({"abc", "abc"});
    tabs.setRect({0, 0, 500, 28});
    tabs.setTabText(0, "");
    // The empty text leaves the insets: 8 + 3 + 21.
    EXPECT_EQ(tabs.tab(0)->rect.width, 32);
    // The next tab moves up to 32 - 3, the overlap being the same as for a tab with text.
    EXPECT_EQ(tabs.tab(1)->rect.x, 29);
    EXPECT_EQ(tabs.tab(0)->text, "");
    tabs.setTabText(5, "ignored");
    EXPECT_EQ(tabs.tabCount(), 2);
}

TEST_F(TabCtrlFixture, TheDefaultHeightDependsOnTheDirection) {
    kvtest::ScaledWindow window(1.5f);
    EXPECT_EQ(TabCtrl(TabCtrl::LineBelow, window).defaultHeight(), 42);
    EXPECT_EQ(TabCtrl(TabCtrl::LineAbove, window).defaultHeight(), 33);
}

TEST_F(TabCtrlFixture, TheEditorRectangleIsCentredOnThePaintedTabInWindowCoordinates) {
    kvtest::UnitWindow window;
    TabCtrl tabs(TabCtrl::LineAbove, window);
    tabs.addTabs({"abc", "abc"});
    tabs.setRect({10, 50, 500, 22});
    // Painting must come first because it sets editRect. With the control at x 10 and an inset of
    // 3, tab 0 gives 10 + 0 + 3 and tab 1 gives 10 + 38 + 3.
    paint(tabs);
    // The unselected tab's outline spans x 0..48 and y -0.5..21.87: its floored box is
    // (0, -1, 48, 22.87), so the editor is 48 - 6 wide, 22 - 2 high, centred at y -1 + 1.
    EXPECT_EQ(tabs.tab(0)->editRect, (ui::Rect{13, 50, 42, 20}));
    EXPECT_EQ(tabs.tab(1)->editRect, (ui::Rect{51, 50, 42, 20}));
}

} // namespace
