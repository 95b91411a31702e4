/*
 * Checks how window frames are written to the "Windows" section of the settings and how they are
 * brought back on a desk of two screens. The Store and Load functions act at once under the name
 * given, while the Persist functions give a window a key under which it stores itself when it
 * closes or is destroyed. Loading passes through several rules in turn: rescaling by the stored
 * scale, limits on the size, the work area of the screen, and centring on a parent or cascading
 * where no place is used. The tests set up the screens and the stored numbers by hand and compare
 * the resulting frames.
 */
#include "ui_dialogs/geometry/WindowCascade.h"
#include "ui_dialogs/geometry/WindowGeometry.h"

#include "core/app/CoreApp.h"
#include "support/ui/UiTestApp.h"
#include "ui/TestWindows.h"

#include <climits>
#include <gtest/gtest.h>
#include <string>

namespace {

using kvtest::TestWindow;

// Two screens side by side: the primary one with a 24-point panel at the top, and a smaller one
// to its right.
class WindowGeometryStore : public testing::Test {
protected:
    WindowGeometryStore() {
        testApp.services().screenList = {{{0, 0, 1280, 1024}, {0, 24, 1280, 1000}},
                                         {{1280, 0, 1024, 768}, {1280, 0, 1024, 768}}};
    }
    CoreApp& core() { return *CoreApp::instance(); }
    // The fallback -999 is a value that no test stores, so it means that the key is absent.
    int stored(const std::string& key) { return core().readProfileInt("Windows", key, -999); }
    // Writes the keys as StoreWindowState() does, but with any frame and scale a test likes;
    // fractions of a coordinate are cut off.
    void store(const std::string& name, ui::Rect frame, double dpi) {
        core().writeProfileInt("Windows", name + ".x", int(frame.x));
        core().writeProfileInt("Windows", name + ".y", int(frame.y));
        core().writeProfileInt("Windows", name + ".w", int(frame.width));
        core().writeProfileInt("Windows", name + ".h", int(frame.height));
        core().writeProfileDouble("Windows", name + ".dpi", dpi);
    }
    // A main window at the frame on the screen (the primary one unless told), and a child of it.
    void placeParent(ui::Rect frame, int screen = 0) {
        // The screen is looked up by window id in the fake services, so the caller has to pass a
        // frame that really lies on the screen it names.
        parent.setWindowRect(frame);
        testApp.services().windowScreens[parent.windowId()] = screen;
    }
    // Where centerToParent puts a frame of the size over the parent.
    ui::Point centredOnParent(ui::Size size) const {
        // For the parent at 100, 100 of 600 by 400 and a size of 200 by 100, x is 100 + 300 - 100
        // = 300 and y is 100 + 200 - 50 - 31 = 219.
        const ui::Rect p = parent.windowRect();
        return {p.x + p.width / 2 - size.width / 2, p.y + p.height / 2 - size.height / 2 - 31};
    }
    static ui::Point corner(const ui::Window& w) {
        const ui::Rect r = w.windowRect();
        return {r.x, r.y};
    }

    kvtest::UiTestApp testApp;
    kvtest::UnitWindow parent;
    // Takes its parent's id, so `parent` must be declared before it.
    ui::Window child{parent.windowId()};
};

TEST_F(WindowGeometryStore, StoringWritesTheNormalFrameAndTheScale) {
    parent.setWindowRect({100, 80, 640, 480});
    StoreWindowState(parent, "Main");
    EXPECT_EQ(stored("Main.x"), 100);
    EXPECT_EQ(stored("Main.y"), 80);
    EXPECT_EQ(stored("Main.w"), 640);
    EXPECT_EQ(stored("Main.h"), 480);
    EXPECT_DOUBLE_EQ(core().readProfileDouble("Windows", "Main.dpi", 0), 1.0);

    // A zoomed window keeps the frame it had before.
    parent.onNativeZoom(true, {30, 40, 500, 300});
    // The window now fills the work area, but the frame handed over with the zoom is the one to
    // store: x is 30 and not 0, the width 500 and not 1280.
    parent.setWindowRect({0, 24, 1280, 1000});
    StoreWindowState(parent, "Main");
    EXPECT_EQ(stored("Main.x"), 30);
    EXPECT_EQ(stored("Main.w"), 500);
}

TEST_F(WindowGeometryStore, AStoredPlaceAndSizeComeBack) {
    parent.setWindowRect({100, 80, 640, 480});
    StoreWindowState(parent, "Image");
    TestWindow again("again", kvtest::NewJournal());
    LoadWindowState(again, "Image", ui::Size{800, 600});
    EXPECT_EQ(again.windowRect(), (ui::Rect{100, 80, 640, 480}));
    // At its stored size it would run past the bottom of the work area: it comes back whole.
    store("Image", {100, 900, 640, 480}, 1.0);
    LoadWindowState(again, "Image", ui::Size{800, 600});
    // 900 + 480 = 1380 passes the bottom edge at 1024, so the window moves up to 544 and keeps its
    // size.
    EXPECT_EQ(again.windowRect(), (ui::Rect{100, 1024 - 480, 640, 480}));
}

// What is stored under "S" (nothing where empty), the default given and the size that loads.
struct SizeCase {
    const char* what;
    std::optional<int> w, h;
    std::optional<double> dpi;
    // Writes the scale as an integer, which is not taken as a scale: 1600 stays 1600 and does not
    // become 800.
    bool dpiAsInteger;
    // Without a default the size falls back to 1024 by 768; with one, each side that is not stored
    // takes its own half of the default.
    std::optional<ui::Size> def;
    ui::Size expected;
};

TEST_F(WindowGeometryStore, StoredSizesAreRescaledKeptAboveTheMinimumAndSaneWhenDamaged) {
    // The scale divides stored and default sides alike: 1600 by 1200 at 2 gives 800 by 600, and at
    // 4 a stored 60 becomes 15, which is raised to 50, while the default 400 becomes 100. A
    // negative scale is ignored. A side ends up no smaller than 50 and no larger than 32767, even
    // when a tiny scale makes the quotient enormous.
    const SizeCase cases[] = {
        {"nothing stored, no default", {}, {}, {}, false, {}, {1024, 768}},
        {"nothing stored, a default", {}, {}, {}, false, ui::Size{300, 200}, {300, 200}},
        {"too small", 30, -5, {}, false, {}, {50, 50}},
        {"stored at scale 2", 1600, 1200, 2.0, false, {}, {800, 600}},
        {"stored at scale 0.5", 400, 300, 0.5, false, {}, {800, 600}},
        {"scale written as an integer", 1600, {}, 2, true, ui::Size{10, 700}, {1600, 700}},
        {"negative scale", 640, {}, -2.0, false, ui::Size{100, 100}, {640, 100}},
        {"absurd width", INT_MAX, {}, {}, false, ui::Size{100, 100}, {32767, 100}},
        {"absurd scale", 640, {}, 1e-300, false, ui::Size{100, 100}, {32767, 32767}},
        {"rescaled below the minimum", 60, {}, 4.0, false, ui::Size{100, 400}, {50, 100}},
    };
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A text where a number belongs reads as nothing stored.
        for (const char* key : {"S.w", "S.h", "S.dpi"})
            core().writeProfileString("Windows", key, "");
        // A side without a value keeps the empty text written above, so nothing leaks in from the
        // case before.
        if (c.w)
            core().writeProfileInt("Windows", "S.w", *c.w);
        if (c.h)
            core().writeProfileInt("Windows", "S.h", *c.h);
        if (c.dpi && c.dpiAsInteger)
            core().writeProfileInt("Windows", "S.dpi", int(*c.dpi));
        else if (c.dpi)
            core().writeProfileDouble("Windows", "S.dpi", *c.dpi);
        EXPECT_EQ(load_window_size(parent, "S", c.def), c.expected);
    }
}

TEST_F(WindowGeometryStore, TheDefaultSizeIsCountedInUiUnits) {
    class Scaled : public TestWindow {
    public:
        Scaled() : TestWindow("scaled", kvtest::NewJournal()) {}
        float scaleUIX() const override { return 1.5f; }
    } scaled;
    // 1024 * 1.5 = 1536 and 768 * 1.5 = 1152: the built-in size grows with the scale of the window
    // it is loaded for.
    EXPECT_EQ(load_window_size(scaled, "Nothing"), (ui::Size{1536, 1152}));
}

TEST_F(WindowGeometryStore, APositionIsMissingOnlyWithoutDefaultOrAsMinusOneMinusOne) {
    EXPECT_FALSE(load_window_point("P"));
    EXPECT_EQ(load_window_point("P", ui::Point{40, 50}), (ui::Point{40, 50}));
    core().writeProfileInt("Windows", "P.x", -1);
    core().writeProfileInt("Windows", "P.y", -1);
    // The stored pair -1, -1 says that there is no place, and it overrules the default, unlike an
    // absent key.
    EXPECT_FALSE(load_window_point("P", ui::Point{40, 50}));
    core().writeProfileInt("Windows", "P.y", 7);
    // One -1 alone is an ordinary coordinate, as on a screen that reaches left of the origin.
    EXPECT_EQ(load_window_point("P"), (ui::Point{-1, 7}));
}

TEST_F(WindowGeometryStore, AFirstRunPlacesTheWindowAtTheDefaultPoint) {
    parent.setWindowRect({0, 0, 300, 200});
    LoadWindowPos(parent, "Keyboard", ui::Point{120, 300});
    EXPECT_EQ(corner(parent), (ui::Point{120, 300}));
}

TEST_F(WindowGeometryStore, AStoredMinusOneMinusOneCentresTheWindow) {
    placeParent({100, 100, 600, 400});
    child.setWindowRect({0, 0, 200, 100});
    core().writeProfileInt("Windows", "K.x", -1);
    core().writeProfileInt("Windows", "K.y", -1);
    // The point 5, 5 is not used: the stored pair counts as an answer, and it asks for centring.
    LoadWindowPos(child, "K", ui::Point{5, 5});
    EXPECT_EQ(corner(child), centredOnParent({200, 100}));
}

// Frames are compared as text in the table tests, so a failed case prints its coordinates.
std::string Text(ui::Point p) {
    return testing::PrintToString(p.x) + "," + testing::PrintToString(p.y);
}

std::string Text(ui::Rect r) {
    return Text(ui::Point{r.x, r.y}) + " " + Text(ui::Point{r.width, r.height});
}

// A dialog stored on its parent's screen opens there, whole on that screen; one stored on
// another screen, or on none, opens centred on its parent.
TEST_F(WindowGeometryStore, AStoredDialogOpensWholeOnItsParentsScreen) {
    placeParent({100, 100, 600, 400});
    child.setWindowRect({0, 0, 200, 100});
    const ui::Point centred = centredOnParent({200, 100});
    // The lowest y at which a height of 100 fits is 1024 - 100 = 924, so 1006 is pulled up to it.
    // A window at x 1200 reaches 1400 and crosses the border at 1280, yet it stays where it was;
    // one at 1080 ends exactly on the border and only its y changes.
    const struct {
        const char* what;
        ui::Point at;
        ui::Point placed;
    } cases[] = {
        {"on the parent's screen", {300, 500}, {300, 500}},
        {"on the other screen", {1500, 100}, centred},
        {"on a screen that is gone", {4000, 100}, centred},
        {"running past the bottom of the work area", {300, 1006}, {300, 924}},
        {"across the parent's screen and the other", {1200, 500}, {1200, 500}},
        {"flush with the other screen, past the bottom", {1080, 1006}, {1080, 924}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Undoes the placing of the case before, so that a load which moved nothing could not pass
        // by accident.
        child.setWindowRect({0, 0, 200, 100});
        store("Dlg", {c.at.x, c.at.y, 200, 100}, 1.0);
        LoadWindowPos(child, "Dlg");
        EXPECT_EQ(Text(corner(child)), Text(c.placed));
    }
}

// A size stored on a larger screen is bounded by the work area of the screen the window opens
// on before it is placed, so that it opens whole: a dialog over its parent (Remove Duplicates)
// on whichever screen the parent is, a main window at the cascade (the librarian), a window at
// its stored place on either screen.
TEST_F(WindowGeometryStore, ARestoredSizeLargerThanTheWorkAreaIsBoundedByIt) {
    // Size calls LoadWindowSize(), which leaves the stored place aside; State calls
    // LoadWindowState(), which uses both place and size.
    enum class Load { Size, State };
    // The size is cut to the work area first and the place is fitted afterwards. The dialog of 600
    // by 2500 keeps its width and is centred at x 100; its height becomes 1000, for which only y
    // 24 fits. A main window cut to the full work area has no room left for a cascade step, so it
    // lands on the area's corner.
    const struct {
        const char* what;
        Load load;
        bool dialog;     // else a main window
        int screen;      // of the dialog's parent, or of the main window
        ui::Rect stored; // at (-1, -1): no place stored
        ui::Rect placed;
    } cases[] = {
        {"a dialog centred on its parent",
         Load::Size,
         true,
         0,
         {0, 0, 3000, 2500},
         {0, 24, 1280, 1000}},
        {"a dialog too tall only", Load::Size, true, 0, {0, 0, 600, 2500}, {100, 24, 600, 1000}},
        {"a dialog over a parent on the smaller screen",
         Load::Size,
         true,
         1,
         {0, 0, 3000, 2500},
         {1280, 0, 1024, 768}},
        {"a main window at the cascade",
         Load::Size,
         false,
         0,
         {0, 0, 3000, 2500},
         {0, 24, 1280, 1000}},
        {"a main window on the smaller screen, at the cascade",
         Load::Size,
         false,
         1,
         {0, 0, 3000, 2500},
         {1280, 0, 1024, 768}},
        {"at a place on the other screen",
         Load::State,
         false,
         0,
         {1400, 10, 3000, 2500},
         {1280, 0, 1024, 768}},
        {"at a place on the parent's screen",
         Load::State,
         true,
         0,
         {0, 500, 3000, 2500},
         {0, 24, 1280, 1000}},
        {"without a place, centred on the parent",
         Load::State,
         true,
         0,
         {-1, -1, 3000, 2500},
         {0, 24, 1280, 1000}},
        {"without a place, over a parent on the smaller screen",
         Load::State,
         true,
         1,
         {-1, -1, 3000, 2500},
         {1280, 0, 1024, 768}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        placeParent(c.screen == 0 ? ui::Rect{100, 100, 600, 400} : ui::Rect{1500, 100, 600, 400},
                    c.screen);
        TestWindow mainWindow("main", kvtest::NewJournal());
        // Has to be set before the load, which bounds the size by the work area of the window's
        // screen.
        testApp.services().windowScreens[mainWindow.windowId()] = c.screen;
        ui::Window& window = c.dialog ? child : static_cast<ui::Window&>(mainWindow);
        window.setWindowRect({0, 0, 200, 100});
        // The cases share one name, so all four numbers and the scale are written anew each time.
        store("Big", c.stored, 1.0);
        if (c.load == Load::Size)
            LoadWindowSize(window, "Big");
        else
            LoadWindowState(window, "Big");
        EXPECT_EQ(Text(window.windowRect()), Text(c.placed));
    }
}

TEST_F(WindowGeometryStore, AParentlessWindowStoredOffEveryScreenIsPulledBackOntoOne) {
    parent.setWindowRect({0, 0, 300, 200});
    store("Off", {4000, 300, 300, 200}, 1.0);
    LoadWindowPos(parent, "Off");
    // x goes to the left edge, not to 980, the last place where a width of 300 would fit; y
    // already fits and is kept.
    EXPECT_EQ(corner(parent), (ui::Point{0, 300}));
    store("Off", {-5000, -5000, 300, 200}, 1.0);
    LoadWindowState(parent, "Off");
    // The top is 24 and not 0, because the work area begins below the panel.
    EXPECT_EQ(parent.windowRect(), (ui::Rect{0, 24, 300, 200}));
}

TEST_F(WindowGeometryStore, LoadingTheSizeCentresADialogAndCascadesAMainWindow) {
    placeParent({100, 100, 600, 400});
    // The place 0, 0 stored here has no effect, as only the size is loaded: the child is centred
    // at 250, 144.
    store("Pick", {0, 0, 300, 250}, 1.0);
    LoadWindowSize(child, "Pick");
    EXPECT_EQ(child.windowRect().width, 300);
    EXPECT_EQ(corner(child), centredOnParent({300, 250}));

    TestWindow first("first", kvtest::NewJournal());
    TestWindow second("second", kvtest::NewJournal());
    LoadWindowSize(first, "Never stored");
    LoadWindowSize(second, "Never stored");
    EXPECT_EQ(first.windowRect().width, 1024);
    EXPECT_EQ(first.windowRect().height, 768);
    // The cascade is the program's: it may start again at the work area's corner here.
    const ui::Point a = corner(first);
    const ui::Point b = corner(second);
    // The first place of a cascade is already one step in from the corner of the work area at 0,
    // 24.
    const ui::Point restart{0 + WindowCascade::kStep, 24 + WindowCascade::kStep};
    // Either the second window is one step further down and right than the first, or it no longer
    // fitted there and the cascade began again.
    EXPECT_TRUE(b == (ui::Point{a.x + WindowCascade::kStep, a.y + WindowCascade::kStep}) ||
                b == restart);
    EXPECT_GE(a.x, restart.x);
    EXPECT_GE(a.y, restart.y);
}

TEST_F(WindowGeometryStore, WithoutStoredPlaceTheStateTakesTheSizeAndIsCentred) {
    placeParent({100, 100, 600, 400});
    LoadWindowState(child, "Image", ui::Size{320, 240});
    const ui::Point centred = centredOnParent({320, 240});
    // Centring uses the size just loaded and not the one the child had: x is 100 + 300 - 160 = 240
    // and y is 100 + 200 - 120 - 31 = 149.
    EXPECT_EQ(child.windowRect(), (ui::Rect{centred.x, centred.y, 320, 240}));
}

TEST_F(WindowGeometryStore, TheCascadeStepsDownAndStartsAgainWhenAFrameNoLongerFits) {
    // A cascade of the test's own, so its places do not depend on windows opened earlier in the
    // program.
    WindowCascade cascade;
    const ui::Rect work{0, 24, 400, 300};
    EXPECT_EQ(cascade.next(work, {300, 200}), (ui::Point{22, 46}));
    EXPECT_EQ(cascade.next(work, {300, 200}), (ui::Point{44, 68}));
    // The work area ends at 400 across and at 24 + 300 = 324 down. With a step of 22 the third
    // frame ends at 366 and 290, so it still fits.
    EXPECT_EQ(cascade.next(work, {300, 200}), (ui::Point{66, 90}));
    // 88 + 300 fits in 400, but 112 + 200 does not fit in 324.
    EXPECT_EQ(cascade.next(work, {300, 220}), (ui::Point{22, 46}));
    // A frame too large for the area still starts one step inside it.
    EXPECT_EQ(cascade.next(work, {900, 900}), (ui::Point{22, 46}));
}

TEST_F(WindowGeometryStore, AKeptWindowStoresItsGeometryOnceAtItsFirstClose) {
    auto* window = new TestWindow("kept", kvtest::NewJournal());
    PersistWindowSize(*window, "Kept", ui::Size{400, 300});
    // Differs from the default size, so the values checked below must come from the frame at
    // closing. The place is stored as well, although only the size was asked for when opening.
    window->setWindowRect({60, 70, 410, 310});
    window->dismissWindow();
    EXPECT_EQ(stored("Kept.x"), 60);
    EXPECT_EQ(stored("Kept.w"), 410);
    // A marker put in by hand: if the second close or the destructor stored again, it would be
    // replaced by 410.
    core().writeProfileInt("Windows", "Kept.w", 999);
    window->dismissWindow();
    delete window;
    EXPECT_EQ(stored("Kept.w"), 999);
}

TEST_F(WindowGeometryStore, AKeptWindowDestroyedWithoutCloseStoresAsItGoes) {
    {
        // The inner block ends the window's life before the checks, without any close.
        TestWindow window("kept", kvtest::NewJournal());
        PersistWindowPos(window, "First");
        // The second call replaces the key, and a window stores under its last key only.
        PersistWindowPos(window, "Renamed", ui::Point{10, 30});
        EXPECT_EQ(window.persistKey(), "Renamed");
        window.setWindowRect({15, 35, 200, 100});
    }
    EXPECT_EQ(stored("Renamed.x"), 15);
    EXPECT_EQ(stored("Renamed.h"), 100);
    // The fallback comes back, so nothing was written under the key that was replaced.
    EXPECT_EQ(stored("First.x"), -999);
}

TEST_F(WindowGeometryStore, AWindowWithoutKeyStoresNothing) {
    {
        TestWindow window("plain", kvtest::NewJournal());
        window.setWindowRect({15, 35, 200, 100});
    }
    // Searches the settings as a whole, so a geometry stored under any name, even an empty one,
    // would be noticed.
    EXPECT_EQ(core().settings().json().toString().find("Windows"), std::string::npos);
}

} // namespace
