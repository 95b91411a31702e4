/*
 * Drives a draggable splitter between two parts of a box layout and checks where it ends up, how
 * it draws and what it stores. Positions are kept in UI units but read in pixels: at the scale of
 * 2 set here, 13 units read as 26. split() builds the layout, setRect() places it, and drag()
 * plays a press, moves and a release. A named splitter reads its position from the profile when
 * built and writes it back when destroyed, so stored values are checked only after that.
 */
#include "ui/layout/Sizer.h"
#include "ui/layout/BoxLayout.h"
#include "ui/layout/LayoutLeaves.h"
#include "ui/windows/WindowPrivate.h"

#include "support/ui/RecordingPainter.h"
#include "support/ui/UiTestApp.h"
#include "ui/layout/LayoutTestWidgets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using kvtest::SizedWidget;

constexpr const char* kSection = "SizersUIX";
constexpr const char* kName = "LibraryView-TreeSizer";

MouseEvent At(int x, int y = 0) {
    MouseEvent event;
    event.button = 1;
    event.x = x;
    event.y = y;
    return event;
}

// A layout of two stretching parts with a splitter between them, 5 units thick, in a window
// whose UI unit is 2.
class SizerTest : public testing::Test {
protected:
    void SetUp() override { window.priv().uiScale = 2; }

    ui::Sizer* split(const std::string& name, int position,
                     ui::Direction direction = ui::Horizontal) {
        // The old layout goes first, so a named splitter in it has written its position before a
        // new one of that name reads it. Pointers from an earlier split() are dead from here on.
        layout.reset();
        first = new SizedWidget(window, 1, 1);
        second = new SizedWidget(window, 1, 1);
        if (direction == ui::Horizontal)
            layout = std::make_unique<ui::HLayout>(&window);
        else
            layout = std::make_unique<ui::VLayout>(&window);
        layout->addExpanded(new ui::WidgetItem(first), ui::Stretch(1));
        auto* sizer = static_cast<ui::Sizer*>(layout->addSizer(window, name, position, 5));
        layout->addExpanded(new ui::WidgetItem(second), ui::Stretch(1));
        return sizer;
    }
    // Presses at `press` and drags through the moves, the splitter holding the press.
    void drag(ui::Sizer* sizer, int press, const std::vector<int>& moves) {
        // The splitter moves only while it is the window's drag widget; without this line the
        // moves would merely set the cursor.
        window.setDragWidget(sizer);
        sizer->onMouseDown(At(press));
        for (int x : moves)
            sizer->onMouseMove(At(x));
        sizer->onMouseUp(At(moves.empty() ? press : moves.back()));
        window.setDragWidget(nullptr);
    }
    Application& app() { return testApp.app(); }
    std::vector<ui::MouseCursor>& cursors() { return testApp.services().cursors; }

    // Members die in reverse order: the layout before the window, and both before the app, whose
    // profile a dying splitter writes to.
    kvtest::UiTestApp testApp;
    ui::Window window;
    SizedWidget* first = nullptr;
    SizedWidget* second = nullptr;
    std::unique_ptr<ui::BoxLayout> layout;
};

// The anchor stays at the press, and each move adds its whole distance from it. In the case "moves
// in steps" that gives 10 + 4/2 = 12, 12 + 6/2 = 15 and 15 + 20/2 = 25.
TEST_F(SizerTest, DraggingMovesTheBoundaryByTheSumTruncatedAndClampsToTheRoom) {
    struct Case {
        const char* what;
        int press;
        std::vector<int> moves;
        int position; // UI units afterwards
    };
    // The layout is 300 wide with margins of 5 units (10 pixels) on each side: the splitter
    // (10 pixels) fits up to (300 - 10 - 10 - 10) / 2 = 135 units.
    const Case cases[] = {
        {"7 pixels right at unit 2 from 10 gives 13.5, truncated", 3, {10}, 13},
        {"7 pixels left at unit 2 from 10 gives 6.5, truncated", 3, {-4}, 6},
        {"each move adds its distance from the anchor to the truncated position", 3, {4, 4}, 10},
        {"moves in steps", 0, {4, 6, 20}, 25},
        {"far past the start gives 0", 3, {-10000}, 0},
        {"far past the end gives the room left for the first part", 3, {10000}, 135},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        ui::Sizer* sizer = split("", 10);
        layout->setMargins({5, 0, 5, 0});
        layout->setRect({0, 0, 300, 50});
        const int before = testApp.platform().backend(window).invalidations;
        drag(sizer, test.press, test.moves);
        EXPECT_EQ(sizer->sizerPosition(), test.position * 2);
        // The layout was placed again at once and the window repainted.
        EXPECT_EQ(sizer->rect().x, 10 + test.position * 2);
        EXPECT_EQ(first->rect().width, test.position * 2);
        EXPECT_GT(testApp.platform().backend(window).invalidations, before);
    }
}

// The margins want 20 pixels and the splitter 10, but the layout is only 10 wide, so the room is
// negative. The position then clamps to 0, even for a drag of 100 pixels to the right.
TEST_F(SizerTest, ALayoutSmallerThanItsMarginsKeepsTheSplitterAtTheStart) {
    ui::Sizer* sizer = split("", 10);
    layout->setMargins({5, 0, 5, 0});
    layout->setRect({0, 0, 10, 50});
    drag(sizer, 0, {100});
    EXPECT_EQ(sizer->sizerPosition(), 0);
    for (const ui::Widget* w : std::vector<const ui::Widget*>{first, sizer, second})
        EXPECT_GE(w->rect().width, 0);
}

TEST_F(SizerTest, MovesWithoutThePressOnlySetTheResizeCursor) {
    ui::Sizer* sizer = split("", 10);
    layout->setRect({0, 0, 300, 50});
    sizer->onMouseMove(At(50));
    // Now another widget holds the press, which must not move the splitter either.
    window.setDragWidget(first);
    sizer->onMouseMove(At(50));
    EXPECT_EQ(sizer->sizerPosition(), 20);
    EXPECT_EQ(cursors(),
              (std::vector{ui::MouseCursor::SizeHorizontal, ui::MouseCursor::SizeHorizontal}));
}

TEST_F(SizerTest, AVerticalSplitterFollowsThePointersYWithTheUpDownCursor) {
    ui::Sizer* sizer = split("", 10, ui::Vertical);
    layout->setRect({0, 0, 50, 300});
    window.setDragWidget(sizer);
    sizer->onMouseDown(At(100, 2));
    // The x jumps by 200 pixels and must not count. The y grows by 6 pixels, 3 units, so 10 units
    // become 13, or 26 pixels.
    sizer->onMouseMove(At(-100, 8));
    EXPECT_EQ(sizer->dir(), ui::Vertical);
    EXPECT_EQ(sizer->sizerPosition(), 26);
    EXPECT_EQ(sizer->rect(), (ui::Rect{0, 26, 50, 10}));
    EXPECT_EQ(cursors().back(), ui::MouseCursor::SizeVertical);
}

TEST_F(SizerTest, ADoubleClickSetsTheAnchorAndAReleaseTheCursor) {
    ui::Sizer* sizer = split("", 10);
    layout->setRect({0, 0, 300, 50});
    window.setDragWidget(sizer);
    // The double click alone sets the anchor at 9, so the move to 13 adds 4 pixels and 20 become
    // 24.
    sizer->onMouseDoubleClick(At(9));
    sizer->onMouseMove(At(9));
    EXPECT_EQ(sizer->sizerPosition(), 20);
    sizer->onMouseMove(At(13));
    EXPECT_EQ(sizer->sizerPosition(), 24);
    cursors().clear();
    sizer->onMouseUp(At(13));
    EXPECT_EQ(cursors(), std::vector{ui::MouseCursor::SizeHorizontal});
}

TEST_F(SizerTest, ASplitterManagesItsCursorIsNoTabStopAndDrawsOnlyWithAFunction) {
    ui::Sizer* sizer = split("", 10);
    EXPECT_TRUE(sizer->hasCursor());
    EXPECT_FALSE(sizer->isTabStop());
    EXPECT_FALSE(sizer->isTransparent());
    kvtest::RecordingPainter rec;
    sizer->draw(rec.painter(), {0, 0, 10, 50});
    EXPECT_TRUE(rec.calls().empty());
    sizer->drawFunction = [](ui::Painter& painter, ui::Rect rect) {
        painter.fillRect(rect, Color::fromRgb(1, 2, 3));
    };
    sizer->draw(rec.painter(), {0, 0, 10, 50});
    EXPECT_EQ(rec.calls().size(), 1u);
}

TEST_F(SizerTest, ANamedSplitterStartsAtItsStoredPositionAndStoresItWhenItDies) {
    ui::Sizer* sizer = split(kName, 200);
    EXPECT_EQ(sizer->sizerPosition(), 400);
    layout->setRect({0, 0, 300, 50});
    // The room is only (300 - 10) / 2 = 145 units, yet the drag counts from the 200 kept, not from
    // where the splitter shows: 120 pixels to the left are 60 units, which leaves 140.
    drag(sizer, 0, {-120});
    layout.reset();
    EXPECT_EQ(app().readProfileInt(kSection, kName, -1), 140);

    // Through the settings file.
    ASSERT_TRUE(app().settings().save());
    // Overwrites the value in memory after the save; load() must bring back 140, which reads as
    // 280 pixels.
    app().writeProfileInt(kSection, kName, 3);
    ASSERT_TRUE(app().settings().load());
    EXPECT_EQ(split(kName, 200)->sizerPosition(), 280);
}

TEST_F(SizerTest, AWindowStoresItsSplittersWhenItIsDestroyed) {
    auto other = std::make_unique<ui::Window>();
    auto* root = new ui::HLayout(other.get());
    // The window takes the layout over, so the splitter dies with the window and stores its 80 in
    // UI units.
    other->setWindowLayout(root);
    root->addSizer(*other, kName, 80, 5);
    other.reset();
    EXPECT_EQ(app().readProfileInt(kSection, kName, -1), 80);
}

TEST_F(SizerTest, ASplitterWithoutANameIsNeitherReadNorStored) {
    // If this value were read, the splitter would start at 154 pixels; if the splitter stored
    // itself, the 77 would become 10.
    app().writeProfileInt(kSection, "", 77);
    EXPECT_EQ(split("", 10)->sizerPosition(), 20);
    layout.reset();
    EXPECT_EQ(app().readProfileInt(kSection, "", -1), 77);
}

// An unusable stored value counts as missing, and the dying splitter replaces it with the default
// of 200. The largest value kept is 1 << 24, because single precision holds each whole number up
// to there, while (1 << 24) + 1 is the first it cannot hold.
TEST_F(SizerTest, AMissingOrBrokenStoredPositionGivesTheDefaultAndLosesNothingElse) {
    struct Case {
        const char* what;
        std::function<void(Application&)> store;
        int position;
    };
    // "missing" first: every later case stores something.
    const Case cases[] = {
        {"missing", [](Application&) {}, 200},
        {"text", [](Application& a) { a.writeProfileString(kSection, kName, "wide"); }, 200},
        {"fraction", [](Application& a) { a.writeProfileDouble(kSection, kName, 12.5); }, 200},
        {"negative", [](Application& a) { a.writeProfileInt(kSection, kName, -4); }, 200},
        {"beyond exact single precision",
         [](Application& a) { a.writeProfileInt(kSection, kName, (1 << 24) + 1); }, 200},
        {"largest kept", [](Application& a) { a.writeProfileInt(kSection, kName, 1 << 24); },
         1 << 24},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        app().writeProfileInt(kSection, "Other", 70);
        app().writeProfileInt("Appearance", "theme", 2);
        test.store(app());
        ui::Sizer* sizer = split(kName, 200);
        EXPECT_EQ(sizer->sizerPosition(), test.position * 2);
        // A stored position beyond the room shows the splitter at the far end.
        layout->setRect({0, 0, 300, 50});
        // 290 is the width less the splitter's 10 pixels. Even the default, 400 pixels, lies
        // beyond it, so placing clamps in each case while the position kept stays as it was.
        EXPECT_EQ(sizer->rect().x, std::min(test.position * 2, 290));
        layout.reset();
        EXPECT_EQ(app().readProfileInt(kSection, kName, -1), test.position);
        EXPECT_EQ(app().readProfileInt(kSection, "Other", -1), 70);
        EXPECT_EQ(app().readProfileInt("Appearance", "theme", -1), 2);
    }
}

} // namespace
