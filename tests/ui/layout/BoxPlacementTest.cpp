/*
 * Checks where box layouts put their items. A table lists rects, margins, spacings and items along
 * with the expected slots; the fixture builds a layout from one case, sets its rect and compares
 * the children's rects with the slots. A test of the slicing iterator comes first and covers the
 * arithmetic of cutting a rect piece by piece. The later tests build their layouts by hand to
 * check nesting, default sizes, sizes given as functions and the window's layout update. The
 * window's UI scale is shared state: it starts at 1 for each fixture test, and building a case
 * overwrites it.
 */
#include "ui/layout/BoxLayout.h"
#include "ui/layout/LayoutLeaves.h"
#include "ui/layout/RectIterator.h"
#include "ui/layout/Sizer.h"
#include "ui/windows/WindowPrivate.h"

#include "support/ui/UiTestApp.h"
#include "ui/layout/LayoutTestWidgets.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <ostream>
#include <vector>

namespace {

using kvtest::SizedWidget;

// The room runs from 10 to 110. After 30 is cut, nextR(50) leaves 50 at the far end, so its slice
// is 70 - 50 = 20 long. Asking for 80 of the remaining 50 gives 50, and later cuts are empty at
// 110. advanceBy is the exception: it does not clamp, so it returns 5 and the room drops to -5.
TEST(RectIterator, CutsSlicesAlongItsDirectionClampedToTheRoom) {
    ui::RectIterator<ui::Horizontal> row(ui::Rect{10, 5, 100, 20});
    EXPECT_EQ(row.next(30), (ui::Rect{10, 5, 30, 20}));
    EXPECT_EQ(row.nextR(50), (ui::Rect{40, 5, 20, 20}));
    EXPECT_EQ(row.advance(80, false), (ui::Rect{60, 5, 50, 20}));
    EXPECT_EQ(row.next(10), (ui::Rect{110, 5, 0, 20}));
    EXPECT_EQ(row.rest(), (ui::Rect{110, 5, 0, 20}));
    EXPECT_EQ(row.advanceBy(5), (ui::Rect{110, 5, 5, 20}));
    EXPECT_EQ(row.room(), -5);

    // A start left of or above 0 is moved to 0 and the size shrinks by the same amount: 30 - 4 =
    // 26 wide and 50 - 10 = 40 high.
    ui::RectIterator<ui::Vertical> column(ui::Rect{-4, -10, 30, 50});
    EXPECT_EQ(column.rect(), (ui::Rect{0, 0, 26, 40}));
    EXPECT_EQ(column.size(), 40);
    // With true the argument is what to leave, not what to take: 40 - 15 = 25 is cut and 15
    // remains.
    EXPECT_EQ(column.advance(15, true), (ui::Rect{0, 0, 26, 25}));
    EXPECT_EQ(column.rest(), (ui::Rect{0, 25, 26, 15}));
    // This rect ends at -10, so nothing of it is left after clamping; the size is 0 rather than
    // negative.
    EXPECT_EQ(ui::RectIterator<ui::Horizontal>(ui::Rect{-20, 0, 10, 10}).size(), 0);
}

// One item of a case: what it is and its size in UI units.
struct Entry {
    // Selects the layout call that build() makes for the entry, and with it the meaning of size.
    enum Kind { Fixed, Stretch, Spacer, Splitter } kind;
    int size;          // fixed size, weight, or the splitter's position
    int thickness = 0; // splitter
    bool hidden = false;
};

Entry F(int size) {
    return {Entry::Fixed, size};
}
Entry S(int weight) {
    return {Entry::Stretch, weight};
}
Entry Sp(int size) {
    return {Entry::Spacer, size};
}
// The position is measured from the start of the part being split. With 40 and 5 in a room of 100,
// the items before the splitter share 0 to 40, the splitter covers 40 to 45 and the rest starts at
// 45.
Entry Sz(int position, int thickness) {
    return {Entry::Splitter, position, thickness};
}
// Takes the entry by value, so it can wrap any of the helpers above inside the table.
Entry Hidden(Entry entry) {
    entry.hidden = true;
    return entry;
}

// Where an item lands along the layout's direction; a hidden item is never placed.
struct Slot {
    float at;
    float length;
    bool operator==(const Slot&) const = default;
};
// Matches the rect that build() gives each widget before placement. No expected slot of a placed
// item may use these values, or the test would take that item for a hidden one.
constexpr Slot kUnplaced{-1, -1};

// GoogleTest finds this overload by its name and argument type, so a failed comparison shows the
// two numbers instead of raw bytes.
void PrintTo(const Slot& slot, std::ostream* os) {
    *os << "{" << slot.at << ", " << slot.length << "}";
}

// One row of the table. In the first case three gaps of 4 and fixed sizes of 20 and 10 leave 100 -
// 12 - 30 = 58 to share by weights 1 and 2. That gives 19 and 38 after truncation, so the last
// item ends at 99 and one pixel stays empty.
struct PlacementCase {
    const char* what;
    ui::Direction direction;
    // Pixels per UI unit, with each product truncated. At 1.5 the margins 2, 3, 4, 5 become 3, 4,
    // 6, 7, and the spacing of 2 becomes 3. In a rect at 10 and 100 wide, the fixed 10 covers 13
    // to 28 and the stretching item gets 91 - 15 - 3 = 73 from 31 on.
    float unit;
    ui::Rect rect;
    ui::Margins margins;
    int spacing;
    std::vector<Entry> items;
    // One slot for each item, in the same order, hidden ones included.
    std::vector<Slot> slots;
    Slot across;
};

// Each case: what it shows; direction, UI unit, rect, margins and spacing (units); the items;
// where each lands along the direction; where all land across it.
// clang-format off
const PlacementCase kPlacements[] = {
    {"fixed and stretching items share the spare room, the remainders stay empty",
     ui::Horizontal, 1, {0, 0, 100, 30}, {}, 4, {F(20), S(1), S(2), F(10)},
     {{0, 20}, {24, 19}, {47, 38}, {89, 10}}, {0, 30}},
    {"vertical layouts are the mirror image",
     ui::Vertical, 1, {0, 0, 30, 100}, {}, 4, {F(20), S(1), S(2), F(10)},
     {{0, 20}, {24, 19}, {47, 38}, {89, 10}}, {0, 30}},
    {"without spare room the gap and the last item take what is left",
     ui::Horizontal, 1, {0, 0, 30, 10}, {}, 4, {F(20), F(20)},
     {{0, 20}, {24, 6}}, {0, 10}},
    {"a stretching item without spare room is placed with length 0",
     ui::Horizontal, 1, {0, 0, 30, 10}, {}, 0, {F(20), S(1), F(20)},
     {{0, 20}, {20, 0}, {20, 10}}, {0, 10}},
    {"items beyond the end of the room get empty slices",
     ui::Vertical, 1, {0, 0, 10, 25}, {}, 2, {F(20), F(20), F(20)},
     {{0, 20}, {22, 3}, {25, 0}}, {0, 10}},
    {"weights of 0 leave the spare room empty",
     ui::Horizontal, 1, {0, 0, 100, 10}, {}, 0, {S(0), F(10)},
     {{0, 0}, {0, 10}}, {0, 10}},
    {"a negative weight counts as 0 and leaves the room to the others",
     ui::Horizontal, 1, {0, 0, 100, 10}, {}, 0, {S(-1), S(1), F(10)},
     {{0, 0}, {0, 90}, {90, 10}}, {0, 10}},
    {"negative weights alone leave the spare room empty",
     ui::Horizontal, 1, {0, 0, 100, 10}, {}, 0, {S(-1), S(-5), F(10)},
     {{0, 0}, {0, 0}, {0, 10}}, {0, 10}},
    {"the largest weights share the room without overflowing",
     ui::Horizontal, 1, {0, 0, 100, 10}, {}, 0, {S(INT_MAX), S(INT_MAX), S(INT_MIN)},
     {{0, 50}, {50, 50}, {100, 0}}, {0, 10}},
    {"a spacer has no gap on either side, neighbouring spacers none between them",
     ui::Horizontal, 1, {0, 0, 100, 10}, {}, 4, {F(10), Sp(8), F(10), Sp(5), Sp(5), F(10)},
     {{0, 10}, {10, 8}, {18, 10}, {28, 5}, {33, 5}, {38, 10}}, {0, 10}},
    {"a hidden item takes no room and no spacing",
     ui::Horizontal, 1, {0, 0, 100, 10}, {}, 4, {F(20), Hidden(F(20)), F(20)},
     {{0, 20}, kUnplaced, {24, 20}}, {0, 10}},
    {"margins, spacing and fixed sizes are pixels at the UI unit",
     ui::Horizontal, 1.5f, {10, 20, 100, 50}, {2, 3, 4, 5}, 2, {F(10), S(1)},
     {{13, 15}, {31, 73}}, {24, 39}},
    {"a rect starting left of 0 is placed from 0 and shrinks by as much",
     ui::Horizontal, 1, {-10, 0, 100, 10}, {}, 0, {S(1)},
     {{0, 90}}, {0, 10}},
    {"the part before a splitter gets its position, with no spacing beside the splitter",
     ui::Horizontal, 1, {0, 0, 100, 10}, {}, 4, {F(10), F(10), Sz(40, 5), F(10), S(1)},
     {{0, 10}, {14, 10}, {40, 5}, {45, 10}, {59, 41}}, {0, 10}},
    {"a splitter beyond the room sits at the far end",
     ui::Horizontal, 1, {0, 0, 100, 10}, {}, 0, {S(1), Sz(200, 5), S(1)},
     {{0, 95}, {95, 5}, {100, 0}}, {0, 10}},
    {"in a layout narrower than a splitter the first part is empty and the splitter gets the room",
     ui::Horizontal, 1, {0, 0, 3, 10}, {}, 0, {S(1), Sz(10, 5), S(1)},
     {{0, 0}, {0, 3}, {3, 0}}, {0, 10}},
    {"a splitter first leaves its position empty before it",
     ui::Horizontal, 1, {0, 0, 100, 10}, {}, 0, {Sz(30, 5), S(1)},
     {{30, 5}, {35, 65}}, {0, 10}},
    {"a hidden splitter does not split the layout",
     ui::Horizontal, 1, {0, 0, 100, 10}, {}, 0, {S(1), Hidden(Sz(30, 5)), S(1)},
     {{0, 50}, kUnplaced, {50, 50}}, {0, 10}},
    {"a second splitter splits the rest, its position counted from the rest's start",
     ui::Horizontal, 1, {0, 0, 100, 10}, {}, 0, {S(1), Sz(20, 2), S(1), Sz(30, 2), S(1)},
     {{0, 20}, {20, 2}, {22, 30}, {52, 2}, {54, 46}}, {0, 10}},
    {"a splitter's position and thickness follow the UI unit",
     ui::Horizontal, 2, {0, 0, 100, 10}, {}, 0, {S(1), Sz(10, 3), S(1)},
     {{0, 20}, {20, 6}, {26, 74}}, {0, 10}},
    {"a vertical layout splits along its height",
     ui::Vertical, 1, {5, 0, 10, 100}, {}, 0, {S(1), Sz(30, 5), S(1)},
     {{0, 30}, {30, 5}, {35, 65}}, {5, 10}},
};
// clang-format on

class BoxPlacementTest : public testing::Test {
protected:
    // At a scale of 1 UI units equal pixels, so the hand-built tests can state their sums
    // directly.
    void SetUp() override { window.priv().uiScale = 1; }

    // Turns a table row into a layout that has not been placed yet. The caller owns the result and
    // must let go of it before the window, which the layout uses as its scaler.
    std::unique_ptr<ui::BoxLayout> build(const PlacementCase& test) {
        // Set anew for each case because the cases of one test share the window; a scale left over
        // from the previous row would spoil the numbers.
        window.priv().uiScale = test.unit;
        std::unique_ptr<ui::BoxLayout> layout;
        if (test.direction == ui::Horizontal)
            layout = std::make_unique<ui::HLayout>(&window);
        else
            layout = std::make_unique<ui::VLayout>(&window);
        layout->setMargins(test.margins);
        layout->setSpacing(test.spacing);
        for (const Entry& entry : test.items) {
            ui::Widget* widget = nullptr;
            switch (entry.kind) {
            case Entry::Fixed:
                widget = new SizedWidget(window, 1, 1);
                layout->addFixed(widget, entry.size);
                break;
            case Entry::Stretch:
                widget = new SizedWidget(window, 1, 1);
                layout->addExpanded(new ui::WidgetItem(widget), ui::Stretch(entry.size));
                break;
            case Entry::Spacer:
                // The spacer's placeholder is a widget like the others, so its place can be
                // checked in the same way.
                widget = layout->addSpacer(window, entry.size);
                break;
            case Entry::Splitter:
                widget = layout->addSizer(window, "", entry.size, entry.thickness);
                break;
            }
            // Marks the widget as not yet placed. Without this, a hidden item that was wrongly
            // placed could not be told from one that was left alone.
            widget->setRect({-1, -1, -1, -1});
            if (entry.hidden)
                widget->setVisible(false);
        }
        return layout;
    }

    // Reduces a rect to its start and length in one direction. Passing the other direction gives
    // the extent across the layout, so one helper serves both checks.
    static Slot along(const ui::Widget* widget, ui::Direction direction) {
        const ui::Rect r = widget->rect();
        return direction == ui::Horizontal ? Slot{r.x, r.width} : Slot{r.y, r.height};
    }

    // Declared before the window, so it is constructed first and destroyed last.
    kvtest::UiTestApp testApp;
    ui::Window window;
};

// The two traces name the case and the item index in a failure message, since the expectations are
// shared by the whole table.
TEST_F(BoxPlacementTest, PlacesItemsAsTheTableSays) {
    for (const PlacementCase& test : kPlacements) {
        SCOPED_TRACE(test.what);
        std::unique_ptr<ui::BoxLayout> layout = build(test);
        layout->setRect(test.rect);
        // Must stop the test on a mismatch, because the loop below uses the slot index to fetch
        // children.
        ASSERT_EQ(layout->childCount(), test.slots.size());
        const ui::Direction across =
            test.direction == ui::Horizontal ? ui::Vertical : ui::Horizontal;
        for (size_t i = 0; i < test.slots.size(); ++i) {
            SCOPED_TRACE(i);
            const ui::Widget* widget = layout->child(i)->widget();
            if (test.slots[i] == kUnplaced) {
                // A hidden item must keep its marker rect in both directions, so the whole rect is
                // compared here.
                EXPECT_EQ(widget->rect(), (ui::Rect{-1, -1, -1, -1}));
                continue;
            }
            EXPECT_EQ(along(widget, test.direction), test.slots[i]);
            EXPECT_EQ(along(widget, across), test.across);
        }
    }
}

// The fixed item and the spacing use 30 + 2, so the column starts at 32 and gets 68. Its rect is
// the whole slice; its margins of 1 only move its contents, which is why the inner widget starts
// at 33, 1 and is 66 wide.
TEST_F(BoxPlacementTest, ANestedLayoutPlacesItsOwnItemsInsideItsSlice) {
    ui::HLayout row(&window);
    row.setSpacing(2);
    auto* column = new ui::VLayout(&window);
    column->setMargins({1, 1, 1, 1});
    auto* top = new SizedWidget(window, 1, 1);
    column->addFixed(top, 10);
    row.addFixed(new SizedWidget(window, 1, 1), 30);
    row.addExpanded(column, ui::Stretch(1));
    row.setRect({0, 0, 100, 40});
    EXPECT_EQ(column->rect(), (ui::Rect{32, 0, 68, 40}));
    EXPECT_EQ(top->rect(), (ui::Rect{33, 1, 66, 10}));
}

// A fixed size replaces the widget's default along the direction, while a stretching item counts
// with its default. Across the direction the widgets' own defaults are compared, whatever their
// fixed size.
TEST_F(BoxPlacementTest, DefaultSizesSumAlongTheDirectionAndTakeTheLargestAcrossIt) {
    ui::HLayout row(&window);
    row.setMargins({1, 2, 3, 4});
    row.setSpacing(4);
    // Large enough that counting it in either sum would be noticed once it is hidden.
    auto* hidden = new SizedWidget(window, 500, 500);
    row.addFixed(new SizedWidget(window, 7, 30), 20);
    row.addExpanded(new ui::WidgetItem(new SizedWidget(window, 90, 22)), ui::Stretch(1));
    row.addFixed(hidden, 10);
    row.addSpacer(window, 8);
    // A fixed size of 0 stands for the widget's own default, here 15.
    row.addFixed(new SizedWidget(window, 15, 12), 0);
    hidden->setVisible(false);
    // 20 fixed, 90 by default, 8 of the spacer, 15 by default; one gap of 4 (none at the spacer).
    EXPECT_EQ(row.defaultWidth(), 1 + 20 + 4 + 90 + 8 + 15 + 3);
    // The tallest visible widget is 30 high, and the margins add 2 and 4.
    EXPECT_EQ(row.defaultHeight(), 2 + 30 + 4);

    ui::VLayout column(&window);
    column.setMargins({1, 2, 3, 4});
    column.setSpacing(6);
    column.addSpacer(window, 8);
    column.addSpacer(window, 12);
    // Neighbouring spacers have no gap between them, so the spacing of 6 does not appear.
    EXPECT_EQ(column.defaultHeight(), 2 + 20 + 4);
    EXPECT_EQ(column.defaultWidth(), 1 + 0 + 3);
    column.addFixed(new SizedWidget(window, 40, 5), 0);
    column.addFixed(new SizedWidget(window, 60, 5), 0);
    // The spacing appears once, between the two widgets; none is added between the last spacer and
    // the first widget.
    EXPECT_EQ(column.defaultHeight(), 2 + 20 + 5 + 6 + 5 + 4);
    EXPECT_EQ(column.defaultWidth(), 1 + 60 + 3);
}

TEST_F(BoxPlacementTest, FunctionSizesAreAskedAgainAtEveryPlacement) {
    ui::HLayout row(&window);
    int size = 10;
    auto* widget = new SizedWidget(window, 1, 1);
    // Captures the variable by reference, so the change below reaches the layout without any call
    // that announces it.
    row.addFixed(widget, ui::DynValue(std::function<int()>([&size] { return size; })));
    row.setRect({0, 0, 100, 10});
    EXPECT_EQ(widget->rect().width, 10);
    size = 25;
    // Places the items again inside the rect set earlier, which is enough to ask the function a
    // second time.
    row.reposition();
    EXPECT_EQ(widget->rect().width, 25);
}

TEST_F(BoxPlacementTest, UpdatingTheWindowLayoutPlacesTheRootAgainAndRepaints) {
    // No window layout has been set at this point; updating must cope with that too.
    window.updateLayout();
    auto* root = new ui::HLayout(&window);
    window.setWindowLayout(root);
    auto* widget = new SizedWidget(window, 1, 1);
    int size = 10;
    root->addFixed(widget, ui::DynValue(std::function<int()>([&size] { return size; })));
    root->setRect({0, 0, 100, 10});
    size = 30;
    // Setting up may already have invalidated the window, so the test looks for growth instead of
    // an exact count.
    const int before = testApp.platform().backend(window).invalidations;
    window.updateLayout();
    EXPECT_EQ(widget->rect().width, 30);
    EXPECT_GT(testApp.platform().backend(window).invalidations, before);
}

} // namespace
