/*
 * Checks where a window's frame ends up and how its client area, layouts, title and focus follow
 * from it. Window rects are frames that include the title bar, y grows downwards, and the client
 * area is the frame without the bar. Tests place windows either through the window's own calls,
 * which keep them reachable, or through the fake backend's setFrame, which puts the frame where it
 * is told, as a user's drag would. The screens and their work areas come from the fixture's
 * services, and the expected rects are worked out from them.
 */
#include "ui/layout/BoxLayout.h"
#include "ui/windows/Window.h"
#include "ui/windows/WindowMoves.h"
#include "ui/windows/WindowPrivate.h"
#include "ui/windows/WindowTitle.h"

#include "core/files/UserFolders.h"
#include "support/ui/UiTestApp.h"
#include "ui/TestWidgets.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using kvtest::FakeWindowBackend;
using kvtest::TestWindow;
// The bar adds to the height alone: a client area 200 high takes a frame 220 high, as the literal
// rects further down show.
constexpr float kTitle = FakeWindowBackend::kTitleBarHeight;

class WindowGeometryTest : public testing::Test {
protected:
    WindowGeometryTest() {
        // Each screen is its full area followed by its work area. The work area starts 24 down, so
        // a window pushed to the top shows which of the two was used.
        testApp.services().screenList = {{{0, 0, 1280, 1024}, {0, 24, 1280, 1000}}};
    }
    FakeWindowBackend& backend(const ui::Window& w) { return testApp.platform().backend(w); }

    kvtest::UiTestApp testApp;
    kvtest::Journal journal = kvtest::NewJournal();
    TestWindow window{"w", journal};
};

TEST_F(WindowGeometryTest, AClientSizeFunctionSizesTheFrameAroundTheClientArea) {
    window.setWindowRect({100, 80, 10, 10});
    int width = 300;
    // The window keeps the function, which reads width by reference. A new width therefore has no
    // effect until updateClientSize() calls the function again.
    window.setClientSize([&width] { return ui::Size{float(width), 200}; });
    // The corner 100,80 survives while the 10 by 10 size is replaced.
    EXPECT_EQ(window.windowRect(), (ui::Rect{100, 80, 300, 200 + kTitle}));
    EXPECT_EQ(window.clientSize(), (ui::Size{300, 200}));
    width = 320;
    window.updateClientSize();
    EXPECT_EQ(window.clientSize(), (ui::Size{320, 200}));
}

TEST_F(WindowGeometryTest, TheDefaultClientSizeIsTheRootLayoutsDefaultSize) {
    auto* root = new ui::VLayout(&window);
    // The layout has no children, so its margins are what give it a size above zero.
    root->setMargins({10, 20, 30, 40});
    window.setWindowLayout(root);
    window.setClientSize();
    EXPECT_EQ(window.clientSize(),
              (ui::Size{float(root->defaultWidth()), float(root->defaultHeight())}));
    EXPECT_GT(window.clientSize().width, 0);
}

TEST_F(WindowGeometryTest, AFixedClientSizeStopsResizingAndMinimizingOnlyWithAParent) {
    window.setClientSizeFixed([] { return ui::Size{200, 100}; });
    EXPECT_FALSE(backend(window).resizable);
    EXPECT_TRUE(backend(window).minimizable);
    // Passing a window's id makes that window the parent; this alone sets the child apart from the
    // window above, which can still be minimized.
    ui::Window child(window.windowId());
    child.setClientSizeFixed([] { return ui::Size{200, 100}; });
    EXPECT_FALSE(backend(child).minimizable);
}

TEST_F(WindowGeometryTest, AWindowPlacedOffEveryScreenComesBackIntoView) {
    window.setWindowRect({5000.4f, 300.6f, 200, 100});
    // x lies beyond the screen and becomes 0. The top edge 300.6 rounds down to 300 and the bottom
    // edge 400.6 rounds up to 401, which gives the height 101. The width stays 200, as the edges 0
    // and 200 are whole already.
    EXPECT_EQ(window.windowRect(), (ui::Rect{0, 300, 200, 101}));
    window.setClientSize(ui::Size{150, 50});
    window.setWindowPos({-900, 40});
    // Being pulled back changes the position alone; the size set just before is kept.
    EXPECT_EQ(window.windowRect(), (ui::Rect{0, 40, 150, 50 + kTitle}));
}

TEST_F(WindowGeometryTest, AWindowMovedByItsHandleIsKeptReachable) {
    window.setWindowRect({10, 30, 300, 200});
    const struct {
        ui::Rect asked;
        ui::Rect placed;
    } cases[] = {
        {{100, 200, 320, 240}, {100, 200, 320, 240}},
        {{5000.4f, 300.6f, 200, 100}, {0, 300, 200, 101}}, // x pulled in
        {{100, -500, 200, 100}, {100, 24, 200, 100}},      // y takes the work area's top
        {{-500, -500, 200, 100}, {0, 24, 200, 100}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.asked.x << "," << c.asked.y);
        // Goes through the free function, which has to find the window from its handle. Each row
        // starts from where the row before left the window, and the result depends on the asked
        // rect alone.
        SetWindowRect(window.windowId(), c.asked);
        EXPECT_EQ(window.windowRect(), c.placed);
    }
    // A point keeps the size.
    SetWindowPoint(window.windowId(), {-900, 40});
    EXPECT_EQ(window.windowRect(), (ui::Rect{0, 40, 200, 100}));
    SetWindowPoint(window.windowId(), {50, 60});
    EXPECT_EQ(window.windowRect(), (ui::Rect{50, 60, 200, 100}));
    // A handle of no window moves nothing.
    SetWindowRect(nullptr, {1, 2, 3, 4});
    // An address that is not null but belongs to no window: the handle has to be looked up by its
    // value and not read through.
    SetWindowPoint(reinterpret_cast<WindowId__*>(&journal), {1, 2});
    EXPECT_EQ(window.windowRect(), (ui::Rect{50, 60, 200, 100}));
}

TEST_F(WindowGeometryTest, CentringSitsThirtyOnePointsAboveTheParentsCentre) {
    window.setWindowRect({100, 100, 400, 300});
    ui::Window child(window.windowId());
    child.setWindowRect({0, 0, 200, 100});
    child.centerToParent();
    // The parent's centre is 300,250. Less half the child's size that gives 200,200, and 31 higher
    // is 169.
    EXPECT_EQ(child.windowRect(), (ui::Rect{200, 169, 200, 100}));
    TestWindow alone("alone", journal);
    alone.setWindowRect({0, 0, 280, 200});
    alone.centerToParent();
    // Without a parent the work area takes its place: x is (1280 - 280) / 2 = 500, and y is the
    // area's top 24 plus (1000 - 200) / 2 = 400, less 31.
    EXPECT_EQ(alone.windowRect(), (ui::Rect{500, 24 + 400 - 31, 280, 200}));
}

// The frame lies inside the area; one wider or taller than the area starts at its left or top.
testing::AssertionResult LiesInside(ui::Rect frame, ui::Rect area) {
    // A frame that cannot fit is accepted at one position alone, so its left edge, and below its
    // top edge with the title bar, stay in reach.
    const bool xOk = frame.width > area.width
                         ? frame.x == area.x
                         : frame.x >= area.x && frame.x + frame.width <= area.x + area.width;
    const bool yOk = frame.height > area.height
                         ? frame.y == area.y
                         : frame.y >= area.y && frame.y + frame.height <= area.y + area.height;
    if (xOk && yOk)
        return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "frame " << frame.x << "," << frame.y << " " << frame.width << "x" << frame.height;
}

TEST_F(WindowGeometryTest, ABoxCentredOnItsWindowLiesInsideTheWorkArea) {
    const ui::Rect work{0, 24, 1280, 1000};
    const ui::Rect windows[] = {
        {100, 100, 400, 300},  // left half
        {900, 100, 380, 300},  // right half
        {1000, 700, 280, 324}, // bottom right corner
        {0, 24, 1280, 1000},   // the whole work area
        {-300, 500, 400, 300}, // partly off the left edge
        {1100, -50, 400, 200}, // partly off the top and the right
    };
    // The last is taller than wide: over the window at the bottom its height decides.
    const ui::Size boxes[] = {{200, 100}, {848, 300}, {1280, 1000}, {1400, 1100}, {100, 600}};
    // Each box is tried over each window. For example, 848 wide over the window at 1000,700 has
    // its centre at x 1140 and would run from 716 to 1564, past the right edge at 1280, so
    // centring has to move it left.
    for (const ui::Rect& owner : windows) {
        for (const ui::Size& box : boxes) {
            SCOPED_TRACE(testing::Message() << "window at " << owner.x << "," << owner.y << ", box "
                                            << box.width << "x" << box.height);
            backend(window).setFrame(owner); // also where a window may not be moved to
            ui::Window child(window.windowId());
            child.setWindowRect({0, 0, box.width, box.height});
            child.centerToParent();
            EXPECT_TRUE(LiesInside(child.windowRect(), work));
        }
    }
}

TEST_F(WindowGeometryTest, ABoxThatGrowsOverItsWindowStaysInsideTheWorkArea) {
    const ui::Rect work{0, 24, 1280, 1000};
    window.setWindowRect({900, 300, 380, 300});
    ui::Window child(window.windowId());
    float width = 300;
    child.setClientSize([&width] { return ui::Size{width, 200}; });
    // The window's centre is at x 1090. At 300 wide the box spans 940 to 1240 and fits; at 848 it
    // would end at 1514, beyond 1280.
    child.centerToParent();
    EXPECT_TRUE(LiesInside(child.windowRect(), work));
    // A larger font: centred again at the size it takes now.
    width = 848;
    child.centerToParent();
    EXPECT_EQ(child.windowRect().width, 848);
    EXPECT_TRUE(LiesInside(child.windowRect(), work));
    // Applied while it shows: it grows where it stands, and back inside.
    width = 1000;
    child.updateClientSize();
    EXPECT_EQ(child.windowRect().width, 1000);
    EXPECT_TRUE(LiesInside(child.windowRect(), work));
    // One the user moved partly off the screen stays there while its size stays.
    SetWindowPoint(child.windowId(), {600, 300});
    child.updateClientSize();
    // From 600 the box ends at 1600, outside the work area, and is left there because the update
    // did not change its width of 1000.
    EXPECT_EQ(child.windowRect().x, 600);
}

// Joins the four numbers into one string so that a failed comparison shows both frames whole.
std::string FrameText(ui::Rect r) {
    return testing::PrintToString(r.x) + "," + testing::PrintToString(r.y) + " " +
           testing::PrintToString(r.width) + "x" + testing::PrintToString(r.height);
}

// Two screens, the second left of the primary. A box the program centred that grows is kept
// inside the work area of the screen it lies on, whichever screen its window is on by then; one
// the user moved keeps its corner, also on another screen than its window's.
TEST_F(WindowGeometryTest, ABoxThatGrowsStaysOnTheScreenItLiesOn) {
    const ui::Rect primary{0, 0, 1280, 1024};
    const ui::Rect second{-1280, 0, 1280, 1024};
    // The second screen's work area is its full area, so there the top limit is 0 and not 24.
    testApp.services().screenList = {{primary, {0, 24, 1280, 1000}}, {second, second}};
    struct Place {
        ui::Rect frame;
        // Index into the screen list: 0 is the primary, 1 the screen to its left.
        int screen;
    };
    struct Case {
        const char* what;
        Place owner;
        // Where the user drags the box after it was centred, or its window.
        std::optional<Place> boxMovedTo, ownerMovedTo;
        float grownWidth;
        // The whole frame expected after growing. Its height is 220 in each case, the client
        // height of 200 plus the title bar.
        ui::Rect grown;
    };
    // In the first case the window's centre is x -400, so the box starts at -550. Grown to 1000 it
    // would end at 450, past that screen's right edge at 0, and moves to -1000. In the last it
    // starts at 150, would end at 1350 and moves to 80 on the primary screen, although its window
    // has left. The two moved by the user keep their corner, even where 600 + 1000 passes 1280.
    const Case cases[] = {
        {"centred over its window on the second screen",
         {{-700, 100, 600, 400}, 1},
         {},
         {},
         1000,
         {-1000, 159, 1000, 220}},
        {"moved by the user to the second screen",
         {{100, 100, 400, 300}, 0},
         Place{{-1000, 100, 300, 220}, 1},
         {},
         1000,
         {-1000, 100, 1000, 220}},
        {"moved by the user near the right edge",
         {{100, 100, 400, 300}, 0},
         Place{{600, 300, 300, 220}, 0},
         {},
         1000,
         {600, 300, 1000, 220}},
        {"centred, its window then moved to the second screen",
         {{100, 100, 400, 300}, 0},
         {},
         Place{{-700, 100, 600, 400}, 1},
         1200,
         {80, 109, 1200, 220}},
    };
    // The fake platform does not work out the screen from the frame here, so both are set
    // together. Using the backend's setFrame makes the move the user's and not the program's.
    const auto place = [this](const ui::Window& w, Place p) {
        testApp.services().windowScreens[w.windowId()] = p.screen;
        backend(w).setFrame(p.frame);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        place(window, c.owner);
        ui::Window box(window.windowId());
        float width = 300;
        box.setClientSize([&width] { return ui::Size{width, 200}; });
        // Centred, it lies on its window's screen.
        testApp.services().windowScreens[box.windowId()] = c.owner.screen;
        box.centerToParent();
        if (c.boxMovedTo)
            place(box, *c.boxMovedTo);
        // Moved after the box was centred, so the growth below must go by the box's own screen and
        // not by its window's.
        if (c.ownerMovedTo)
            place(window, *c.ownerMovedTo);
        width = c.grownWidth;
        box.updateClientSize();
        EXPECT_EQ(FrameText(box.windowRect()), FrameText(c.grown));
    }
}

TEST_F(WindowGeometryTest, TheNormalRectIsTheFrameBeforeAZoom) {
    window.setWindowRect({10, 30, 300, 200});
    EXPECT_EQ(window.normalRect(), window.windowRect());
    // Told before the frame changes, with the frame to go back to; the zoomed rect set next must
    // not replace it.
    window.onNativeZoom(true, window.windowRect());
    window.setWindowRect({0, 24, 1280, 1000});
    EXPECT_EQ(window.normalRect(), (ui::Rect{10, 30, 300, 200}));
    window.onNativeZoom(false, {});
    // Once the zoom has ended, the normal rect is again the current frame, whatever that is.
    EXPECT_EQ(window.normalRect(), window.windowRect());
}

TEST_F(WindowGeometryTest, AResizeResizesTheRootLayoutAndTellsTheWindow) {
    auto* root = new ui::VLayout(&window);
    window.setWindowLayout(root);
    window.setWindowRect({0, 40, 300, 220});
    // The layout is placed in client coordinates: its origin is 0,0 although the window stands at
    // 0,40, and its height leaves out the title bar.
    EXPECT_EQ(root->rect(), (ui::Rect{0, 0, 300, 220 - kTitle}));
}

TEST_F(WindowGeometryTest, ScreenAndClientCoordinatesDifferByTheClientOrigin) {
    window.setWindowRect({100, 50, 300, 200});
    // The client origin is the frame's corner moved down by the title bar, so y is 50 + 6 plus the
    // bar. Converting a rect moves its corner and keeps its size.
    EXPECT_EQ(window.toScreen(ui::Point{5, 6}), (ui::Point{105, 56 + kTitle}));
    EXPECT_EQ(window.fromScreen(ui::Rect{105, 56 + kTitle, 7, 8}), (ui::Rect{5, 6, 7, 8}));
}

TEST_F(WindowGeometryTest, ADocumentTitleIsTheFileNameAndTheWindowRepresentsTheFile) {
    window.setDocumentTitle("/data/sounds/bank.slib");
    window.setDocumentModified(true);
    // The title takes the last part of the path, while the backend gets the full path.
    EXPECT_EQ(window.windowTitle(), "bank.slib");
    EXPECT_EQ(backend(window).representedFile, "/data/sounds/bank.slib");
    EXPECT_TRUE(window.isDocumentModified());
    EXPECT_TRUE(backend(window).documentEdited);
}

TEST(DocumentWindowTitle, ShowsTheEditedMarkAndTheFolderWithHomeAsTilde) {
    const std::string home = UserHomePath();
    // An empty home would turn the paths below into ones outside any home folder, so the test ends
    // here instead of comparing them.
    ASSERT_FALSE(home.empty());
    struct Case {
        std::string title, file;
        bool edited;
        std::string shown;
    };
    // A file without a folder part gets no brackets. The last row has a folder whose name merely
    // begins with the home path: the tilde replaces whole path parts, not a matching run of
    // characters.
    const Case cases[] = {
        {"KV Librarian", "", false, "KV Librarian"},
        {"Live Set Library", "Live Set Library", true, "*Live Set Library"},
        {"bank.slib", "/data/bank.slib", false, "bank.slib (/data)"},
        {"bank.slib", "/data/bank.slib", true, "*bank.slib (/data)"},
        {"bank.slib", home + "/Sounds/bank.slib", false, "bank.slib (~/Sounds)"},
        {"bank.slib", home + "x/bank.slib", false, "bank.slib (" + home + "x)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ui::DocumentWindowTitle(c.title, c.file, c.edited), c.shown) << c.file;
}

TEST_F(WindowGeometryTest, RescalingRescalesEveryWidgetOfTheTree) {
    auto* root = new ui::VLayout(&window);
    window.setWindowLayout(root);
    root->addFixed(new kvtest::TestWidget(window, "a", journal), 10);
    // Drops the lines written while the tree was built, so the comparison sees just the two
    // changes.
    journal->clear();
    window.uixChanged();
    window.colorsChanged();
    // The widgets are rescaled before the tree is placed again (in the empty client area).
    EXPECT_EQ(*journal,
              (std::vector<std::string>{"a rescale", "a resize 0x0", "w colours", "a colours"}));
}

TEST_F(WindowGeometryTest, LayoutsSetLaterGoIntoTheRootLayoutAndBecomeTheWindowLayout) {
    auto* content = new kvtest::TestWidget(window, "content", journal);
    // No layout was set before, so this creates the root layout and puts the widget in it with
    // stretch 1.
    window.setWidget(content);
    ui::BoxLayout* root = window.rootLayout();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(window.windowLayout(), root);
    EXPECT_EQ(root->child(0)->widget(), content);
    EXPECT_EQ(root->child(0)->grow().stretch(), 1);
    auto* second = new ui::VLayout(&window);
    // Does not replace the root: the new layout is appended after the content as child 1. From
    // here on rootLayout() and windowLayout() differ.
    window.setWindowLayout(second);
    EXPECT_EQ(window.rootLayout(), root);
    EXPECT_EQ(window.windowLayout(), second);
    EXPECT_EQ(root->child(1), second);
}

TEST_F(WindowGeometryTest, TheFirstShowFocusesTheFirstSelectableWidget) {
    auto* root = new ui::VLayout(&window);
    window.setWindowLayout(root);
    auto* label = new kvtest::TestWidget(window, "label", journal);
    // The label comes first both in creation and in the layout, so focus would land on it if tab
    // stops were not asked for.
    label->setTabStop(false);
    auto* field = new kvtest::TestWidget(window, "field", journal);
    root->addFixed(label, 10);
    root->addFixed(field, 10);
    window.showWindow(true);
    EXPECT_EQ(window.focusWidget(), field);
    EXPECT_TRUE(window.isInitialized());
}

} // namespace
