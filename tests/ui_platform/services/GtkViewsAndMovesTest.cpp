/*
 * Checks coordinate conversion, windows that are moved off the screens, and the diagnostics
 * drawings, on real GTK windows. Each window test shows its window and runs the loop through
 * settleUntil until GTK reports the state it needs, because mapping and moving finish only as
 * events arrive. Expected positions come from GDK or from the work area, so they don't depend on
 * the size of the display.
 */
#include "ui/app/Application.h"
#include "ui/services/Screens.h"
#include "ui/services/SystemDiagnostics.h"
#include "ui/services/SystemServices.h"
#include "ui/windows/Window.h"
#include "ui/windows/WindowMoves.h"
#include "ui_platform/services/GtkServices.h"

#include "support/gtk/Canvas.h"
#include "support/gtk/GtkTestApp.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace {

class GtkViewsAndMovesTest : public testing::Test {
protected:
    // Runs the loop until done, for at most the test's time.
    bool settleUntil(const std::function<bool()>& done) { return testApp.runNestedUntil(done); }

    // Outlives the windows, which are locals of the test bodies, and supplies the time limit for
    // settleUntil.
    kvtest::GtkTestApp testApp;
};

TEST_F(GtkViewsAndMovesTest, AWindowsClientViewConvertsByWhereGdkHasIt) {
    ui::Window window;
    window.setClientSize({300, 200});
    window.setWindowRect({150, 120, 300, 200});
    window.showWindow(true);
    GtkWidget* area = reinterpret_cast<GtkWidget*>(window.widgetId());
    // Before it is mapped the area may have no GdkWindow or no final place, and the origin read
    // below would be meaningless.
    ASSERT_TRUE(settleUntil([&] { return gtk_widget_get_mapped(area); }));
    int x = 0, y = 0;
    gdk_window_get_origin(gtk_widget_get_window(area), &x, &y);
    // GDK counts from the root window's corner and the services from their own screen origin, so
    // that is subtracted. With the area at 2070,120 and the origin at 1920,0 the corner is
    // 150,120, and the client point 5,6 becomes 155,126.
    const GdkPoint origin = ui::ScreenOriginInRoot();
    const ui::Point corner{float(x - origin.x), float(y - origin.y)};
    EXPECT_EQ(ToScreen(window.widgetId(), ui::Point{5, 6}),
              (ui::Point{corner.x + 5, corner.y + 6}));
    EXPECT_EQ(FromScreen(window.widgetId(), ui::Rect{corner.x + 7, corner.y + 8, 9, 10}),
              (ui::Rect{7, 8, 9, 10}));
    EXPECT_EQ(ToScreen(window.widgetId(), ui::Point{5, 6}), window.toScreen(ui::Point{5, 6}));
}

TEST_F(GtkViewsAndMovesTest, AWindowMovedOffEveryScreenByItsHandleComesBack) {
    ui::Window window;
    window.setClientSize({300, 200});
    window.showWindow(true);
    ASSERT_TRUE(settleUntil([&] { return window.isWindowVisible(); }));
    const ui::Rect work = GetWorkspaceRect(window.windowId());
    // Only x is out of reach here. It must return to the left edge of the work area, while y and
    // the new size are kept.
    SetWindowRect(window.windowId(), {work.x + work.width + 4000, 120, 320, 210});
    EXPECT_TRUE(settleUntil([&] {
        const ui::Rect frame = window.windowRect();
        return frame.x == work.x && frame.y == 120 && frame.width == 320;
    })) << window.windowRect().x
        << "," << window.windowRect().y;
    // Now y is out of reach: it goes to the top of the work area and x stays at 60. This call
    // gives no size, so the width of 320 must survive from the one before.
    SetWindowPoint(window.windowId(), {60, work.y + work.height + 4000});
    EXPECT_TRUE(settleUntil([&] {
        const ui::Rect frame = window.windowRect();
        return frame.x == 60 && frame.y == work.y && frame.width == 320;
    })) << window.windowRect().x
        << "," << window.windowRect().y;
}

TEST_F(GtkViewsAndMovesTest, TheDiagnosticsShowTheThemesColoursAndTheViews) {
    // The menus highlight an item in the theme's selection colour.
    EXPECT_EQ(SelectedMenuItemColor(), AccentColor());
    EXPECT_EQ(MenuItemTextColor().alpha(), 255);
    EXPECT_NE(MenuItemTextColor(), SelectedMenuItemColor());

    // The cast to a reference throws if the platform's services are of another type, which ends
    // the test at once.
    auto& services = dynamic_cast<ui::GtkServices&>(Application::instance()->platform().services());
    const auto colors = services.systemColors();
    ASSERT_FALSE(colors.empty());
    EXPECT_EQ(colors.front().first, "theme_fg_color");
    kvtest::Canvas canvas(300, 400);
    DrawSystemColors(canvas.painter(), {0, 0, 300, 400});
    // Each row's swatch: from 2 to 16 points down its row of 18.
    for (std::size_t i = 0; i < colors.size() && i < 20; ++i) {
        SCOPED_TRACE(colors[i].first);
        // Samples the middle of a swatch: row 2 covers 38 to 52 and is read at 45. The limit of 20
        // rows ends at 360, inside the canvas height of 400.
        const kvtest::Pixel p = canvas.at(8, int(i) * 18 + 9);
        const Color c = colors[i].second;
        // A translucent colour mixes with what lies under it, so the pixel can't be expected to
        // equal it.
        if (c.alpha() != 255)
            continue;
        EXPECT_TRUE(p.r == c.red() && p.g == c.green() && p.b == c.blue());
    }

    ui::Window window;
    window.showWindow(true);
    ASSERT_TRUE(settleUntil([&] { return window.isWindowVisible(); }));
    // The description must name the GTK type behind the handle; a null handle gets a fixed text
    // instead.
    const std::string described = TestNativeView(window.widgetId());
    EXPECT_NE(described.find("GtkDrawingArea"), std::string::npos) << described;
    EXPECT_EQ(TestNativeView(nullptr), "no view");
}

} // namespace
