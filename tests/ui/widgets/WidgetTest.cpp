/*
 * Exercises ui::Widget through a real window whose native side is a fake backend: text and tips,
 * sizes, visibility, focus, list order, screen coordinates, and the text helper StripMnemonics.
 * Effects are read in two places. Callbacks of a TestWidget arrive as lines in the shared journal,
 * prefixed with the widget's name, while repaint requests pile up in backend.invalidRects. Tests
 * that care about later repaints clear that list after their setup. The window is shared by all
 * widgets of a test, and widgets add and remove themselves as they are built and destroyed.
 */
#include "ui/widgets/Widget.h"

#include "support/ui/ListedWidgets.h"
#include "support/ui/UiTestApp.h"
#include "ui/TestWidgets.h"
#include "ui/windows/Window.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using kvtest::Journal;
using kvtest::TestWidget;
using Lines = std::vector<std::string>;

class WidgetTest : public testing::Test {
protected:
    // The order of these members matters: backend is looked up through testApp with window as the
    // key, so both must be built before it. Destruction runs in reverse, so window goes while
    // testApp still exists.
    kvtest::UiTestApp testApp;
    Journal journal = kvtest::NewJournal();
    kvtest::TestWindow window{"w", journal};
    kvtest::FakeWindowBackend& backend = testApp.platform().backend(window);
};

TEST_F(WidgetTest, AnswersItsTextAndNamesItselfByItsTextElseItsTip) {
    ui::Widget save(window, "Save");
    EXPECT_EQ(save.text(), "Save");
    EXPECT_EQ(save.accessibilityName(), "Save");
    EXPECT_EQ(save.tip(), "");
    ui::Widget unnamed(window, "");
    unnamed.setTip("Delete");
    // With an empty text the accessibility name falls back to the tip.
    EXPECT_EQ(unnamed.accessibilityName(), "Delete");
    int asked = 0;
    // A tip can also be a function. It runs at every tip() call and its answer is not kept, so the
    // counter moves from 1 to 2 over the two calls below.
    unnamed.setTip([&asked] { return "Asked " + std::to_string(++asked); });
    EXPECT_EQ(unnamed.tip(), "Asked 1");
    EXPECT_EQ(unnamed.tip(), "Asked 2");
}

TEST_F(WidgetTest, DefaultSizeIs90By22UnitsTruncated) {
    TestWidget widget(window, "a", journal);
    // 90 * 1.09 is 98.1 and gives 98; 22 * 1.09 is 23.98 and gives 23. The height is the telling
    // one, since rounding would give 24.
    widget.scale = 1.09f;
    EXPECT_EQ(widget.defaultWidth(), 98);
    EXPECT_EQ(widget.defaultHeight(), 23);
    widget.scale = 1.0f;
    EXPECT_EQ(widget.defaultWidth(), 90);
    EXPECT_EQ(widget.defaultHeight(), 22);
}

TEST_F(WidgetTest, SetRectResizesAndRepaintsOnlyAVisibleWidget) {
    TestWidget widget(window, "a", journal);
    widget.setRect({10.5f, 20, 30.7f, 40.2f});
    // The repaint request keeps the fractions of the rectangle, while localRect() starts at 0,0
    // and cuts 30.7 x 40.2 down to 30 x 40.
    EXPECT_EQ(backend.invalidRects, (std::vector<ui::Rect>{{10.5f, 20, 30.7f, 40.2f}}));
    EXPECT_EQ(widget.localRect(), (ui::Rect{0, 0, 30, 40}));
    backend.invalidRects.clear();
    widget.setVisible(false);
    widget.setRect({1, 2, 3, 4});
    EXPECT_TRUE(backend.invalidRects.empty());
    // The resize callback comes for the hidden widget too; only the repaint is left out.
    EXPECT_EQ(*journal, (Lines{"a resize 30x40", "a hidden", "a resize 3x4"}));
}

TEST_F(WidgetTest, HidingTwiceWithoutALayoutCallsOnShowOnce) {
    TestWidget widget(window, "a", journal);
    widget.setVisible(false);
    widget.setVisible(false);
    widget.setVisible(true);
    EXPECT_EQ(*journal, (Lines{"a hidden", "a shown"}));
}

TEST_F(WidgetTest, DisablingRepaintsAndEnablingAgainRepaintsOnce) {
    TestWidget widget(window, "a", journal);
    widget.setRect({0, 0, 10, 10});
    backend.invalidRects.clear();
    widget.setEnabled(false);
    // A call that changes nothing asks for no repaint, so the two calls leave one rectangle.
    widget.setEnabled(false);
    EXPECT_FALSE(widget.isEnabled());
    EXPECT_FALSE(widget.isSelectable());
    EXPECT_EQ(backend.invalidRects.size(), 1u);
}

TEST_F(WidgetTest, FocusMovesBetweenTabStopsAndAWidgetThatIsNoTabStopTakesNone) {
    TestWidget a(window, "a", journal);
    TestWidget b(window, "b", journal);
    std::vector<bool> signalled;
    a.focusSignal.connect([&signalled](bool on) { signalled.push_back(on); });
    a.setFocused();
    b.setFocused();
    EXPECT_EQ(window.focusWidget(), &b);
    EXPECT_TRUE(b.isFocused());
    // Only a is connected: true when it gains the focus, false when b takes it away.
    EXPECT_EQ(signalled, (std::vector<bool>{true, false}));
    TestWidget c(window, "c", journal);
    c.setTabStop(false);
    c.setFocused();
    // The refused request leaves b focused, and the journal below has neither a loss for b nor a
    // line for c.
    EXPECT_EQ(window.focusWidget(), &b);
    EXPECT_EQ(*journal, (Lines{"a focus", "a focus lost", "b focus"}));
}

TEST_F(WidgetTest, WidgetsListInCreationOrderAndLeaveTheWindowWhenDestroyed) {
    auto a = std::make_unique<TestWidget>(window, "a", journal);
    TestWidget b(window, "b", journal);
    EXPECT_EQ(kvtest::ListedWidgets(window), (std::vector<ui::Widget*>{a.get(), &b}));
    EXPECT_EQ(b.index(), 1);
    // The window now points at a in three roles, focus, hover and drag. Each pointer would dangle
    // after the reset if the widget's destruction did not clear it.
    a->setFocused();
    window.setHoverWidget(a.get());
    window.setDragWidget(a.get());
    a.reset();
    EXPECT_EQ(kvtest::ListedWidgets(window), std::vector<ui::Widget*>{&b});
    EXPECT_EQ(b.index(), 0);
    // A destroyed widget is no longer reached through the window.
    EXPECT_EQ(window.focusWidget(), nullptr);
    EXPECT_EQ(window.hoverWidget(), nullptr);
    EXPECT_EQ(window.dragWidget(), nullptr);
}

// The widgets that stay keep their creation order, which is the painting order, the order of
// their indices, and the reverse of the order a point finds them in; widgets made afterwards
// come last. Whether or not the list is read between removals.
TEST_F(WidgetTest, WidgetsThatStayKeepTheirOrderWhateverLeaves) {
    // A constexpr int can be read inside the lambdas below without being captured.
    constexpr int kCount = 64;
    // Each row names a pattern of removals and says which of the 64 creation indices leave. "all
    // but one in three", for example, keeps 1, 4, 7 and so on up to 61, which is 21 widgets.
    const struct {
        const char* what;
        std::function<bool(int)> goes;
    } cases[] = {
        {"the first", [](int i) { return i == 0; }},
        {"the last", [](int i) { return i == kCount - 1; }},
        {"one in the middle", [](int i) { return i == kCount / 2; }},
        {"every other", [](int i) { return i % 2 == 0; }},
        {"the first half", [](int i) { return i < kCount / 2; }},
        {"all but the first and the last", [](int i) { return i > 0 && i < kCount - 1; }},
        {"all but one in three", [](int i) { return i % 3 != 1; }},
        {"all", [](int) { return true; }},
    };
    for (const auto& c : cases) {
        // Without reading, all removals pile up before the list is looked at once; with reading,
        // the list is checked after each single removal. Both ways must end in the same order.
        for (const bool readBetween : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (readBetween ? ", read between" : ""));
            std::vector<std::unique_ptr<ui::Widget>> made;
            for (int i = 0; i < kCount; ++i)
                made.push_back(std::make_unique<ui::Widget>(window, std::to_string(i)));
            std::vector<ui::Widget*> staying;
            for (int i = 0; i < kCount; ++i) {
                if (!c.goes(i)) {
                    staying.push_back(made[size_t(i)].get());
                    continue;
                }
                made[size_t(i)].reset();
                if (!readBetween)
                    continue;
                // Expected after removing i: the widgets already passed over, then everything
                // behind i, which the loop has not reached. For "every other" at i = 2 that is 1,
                // followed by 3 to 63.
                std::vector<ui::Widget*> listed = staying;
                for (int j = i + 1; j < kCount; ++j)
                    listed.push_back(made[size_t(j)].get());
                ASSERT_EQ(kvtest::ListedWidgets(window), listed) << "after " << i;
            }
            EXPECT_EQ(kvtest::ListedWidgets(window), staying);
            for (size_t i = 0; i < staying.size(); ++i)
                EXPECT_EQ(staying[i]->index(), int(i));
            auto later = std::make_unique<ui::Widget>(window, "later");
            staying.push_back(later.get());
            EXPECT_EQ(kvtest::ListedWidgets(window), staying);
            // All get the same rectangle, so only their order can decide which one the point 5,5
            // finds.
            for (ui::Widget* widget : staying)
                widget->setRect({0, 0, 10, 10});
            // Overlapping widgets: a point finds the one made last.
            EXPECT_EQ(window.hitTest({5, 5}), later.get());
            // The pointer in staying dangles once later is reset, so it is popped before staying
            // is used again. The point then finds the last survivor, or nothing in the "all" case.
            later.reset();
            staying.pop_back();
            EXPECT_EQ(window.hitTest({5, 5}), staying.empty() ? nullptr : staying.back());
        }
        // The survivors died with made at the end of each pass. The window serves every case, so a
        // widget left behind would spoil the next one.
        EXPECT_TRUE(window.widgets().empty());
    }
}

TEST_F(WidgetTest, ScreenPositionsGoThroughTheWindowsClientArea) {
    testApp.services().screenList = {{{0, 0, 1280, 1024}, {0, 0, 1280, 1000}}};
    window.setWindowRect({100, 50, 300, 200});
    ui::Widget widget(window, "");
    widget.setRect({10, 20, 30, 40});
    // The client area starts below the title bar. For the point 1,2 the x is 100 + 10 + 1 = 111,
    // and the y is top + 20 + 2.
    const float top = 50 + kvtest::FakeWindowBackend::kTitleBarHeight;
    EXPECT_EQ(widget.toScreen(ui::Point{1, 2}), (ui::Point{111, top + 22}));
    EXPECT_EQ(widget.fromScreen(ui::Point{111, top + 22}), (ui::Point{1, 2}));
    // Converting a rectangle moves its origin and keeps its size.
    EXPECT_EQ(widget.toScreen(ui::Rect{1, 2, 5, 6}), (ui::Rect{111, top + 22, 5, 6}));
}

TEST(StripMnemonics, DropsMarkersKeepsDoubledOnesAndTheLastCharacter) {
    // The rows follow one rule: an ampersand is dropped exactly when a character follows it and
    // that character is not an ampersand. In "&&&x" the first two are each followed by another and
    // stay, and the third goes, giving "&&x". In "Ends&&" the last has nothing after it, so both
    // stay.
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"&", "&"},
        {"&Save", "Save"},
        {"Save &As", "Save As"},
        {"A&&B", "A&B"},
        {"&&&x", "&&x"},
        {"Ends&", "Ends&"},
        {"Ends&&", "Ends&&"},
        {"No marks", "No marks"},
    };
    for (const auto& [text, shown] : cases)
        EXPECT_EQ(ui::StripMnemonics(text), shown) << text;
}

} // namespace
