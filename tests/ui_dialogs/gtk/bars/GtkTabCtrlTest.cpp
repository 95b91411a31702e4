#include "ui_dialogs/bars/TabCtrl.h"

#include "ui/app/AppOperations.h"
#include "ui/app/Application.h"

#include "support/gtk/GtkTestApp.h"
#include "support/gtk/ScenarioDelegate.h"
#include "support/x11/XWindows.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// A tab strip on the real platform, painted by GTK and hit by real X events: a click on the
// middle tab selects it through the outline its paint left, and a turn of the wheel towards the
// user moves on to the last tab.
TEST(GtkTabCtrlTest, RealClicksAndWheelTurnsSelectTabsThroughTheirPaintedOutlines) {
    ASSERT_TRUE(kvtest::HasXTest());
    kvtest::GtkTestApp testApp;
    Application& app = testApp.app();
    std::vector<int> clicked;
    std::vector<int> selections;
    app.setDelegate(std::make_unique<kvtest::ScenarioDelegate>([&](ui::Window& window) {
        auto* tabs = new TabCtrl(TabCtrl::LineBelow, window);
        tabs->addTabs({"First", "Second", "Third"});
        tabs->tabClicked.connect([&clicked](int button) { clicked.push_back(button); });
        tabs->tabChanged.connect([&] { selections.push_back(tabs->selectedIndex()); });
        window.setWidget(tabs);
        window.showWindow(true);
        AppRunModal([&] {
            return !(window.isWindowActivated() && window.clientSize().width > 0) &&
                   !testApp.timedOut();
        });
        tabs->setRect({0, 0, window.clientSize().width, float(tabs->defaultHeight())});
        tabs->invalidate();
        // The outlines come from the first paint.
        AppRunModal([&] { return tabs->tab(2)->outline.empty() && !testApp.timedOut(); });
        const ui::Rect middle = tabs->tab(1)->rect;
        const ui::Point at =
            window.toScreen(ui::Point{middle.x + middle.width / 2, middle.height / 2});
        kvtest::FakePointerMove(int(at.x), int(at.y));
        kvtest::FakeButton(1, true);
        kvtest::FakeButton(1, false);
        AppRunModal([&] { return clicked.empty() && !testApp.timedOut(); });
        kvtest::FakeButton(5, true);
        kvtest::FakeButton(5, false);
        AppRunModal([&] { return selections.size() < 2 && !testApp.timedOut(); });
        window.closeWindow();
    }));
    app.exec();
    EXPECT_FALSE(testApp.timedOut());
    EXPECT_EQ(clicked, std::vector<int>{1});
    EXPECT_EQ(selections, (std::vector<int>{1, 2}));
}

} // namespace
