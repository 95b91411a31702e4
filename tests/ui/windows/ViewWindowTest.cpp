/*
 * Checks that a window hosted in another window's view shares that window's native window and
 * leaves it as it was when the view is sized, fixed or closed. The fixture shows a host window and
 * builds the view from the host's widget id. The tests then act on the view and read both windows,
 * their fake backends and the application's window lists.
 */
#include "ui/windows/ViewWindow.h"

#include "support/ui/FakeHostedBackend.h"
#include "support/ui/UiTestApp.h"
#include "ui/TestWindows.h"

#include <gtest/gtest.h>

namespace {

// A view-hosted window that notes its resizes.
class HostedWindow : public ui::ViewWindow {
public:
    using ui::ViewWindow::ViewWindow;
    void onResize(ui::Size size) override { resized = size; }
    ui::Size resized;
};

class ViewWindowTest : public testing::Test {
protected:
    ViewWindowTest() {
        testApp.services().screenList = {{{0, 0, 1280, 1024}, {0, 0, 1280, 1024}}};
        host.setWindowRect({100, 100, 400, 300});
        host.showWindow(true);
    }
    // The static_cast checks nothing: it is valid as long as a window built from a widget id gets
    // a FakeHostedBackend.
    kvtest::FakeHostedBackend& backend() {
        return static_cast<kvtest::FakeHostedBackend&>(*view.priv().backend);
    }

    kvtest::UiTestApp testApp;
    Application& app = testApp.app();
    kvtest::TestWindow host{"host", kvtest::NewJournal()};
    HostedWindow view{host.widgetId()};
};

TEST_F(ViewWindowTest, LivesInTheHostsNativeWindowAndIsNotAMainWindow) {
    EXPECT_EQ(view.windowType(), ui::ViewHostedWindow);
    EXPECT_EQ(view.hostView(), host.widgetId());
    EXPECT_EQ(view.windowId(), host.windowId());
    EXPECT_EQ(backend().host(), &testApp.platform().backend(host));
    EXPECT_EQ(app.mainWindows(), std::vector<ui::Window*>{&host});
    EXPECT_EQ(app.windows(), (std::vector<ui::Window*>{&host, &view}));
}

TEST_F(ViewWindowTest, SettingTheRectOnlySizesTheViewAndFixingItChangesNoButtons) {
    // Kept to show that the position 30,40 given to the view does not reach the host's frame.
    const ui::Rect hostFrame = host.windowRect();
    view.setWindowRect({30, 40, 200, 120});
    EXPECT_EQ(view.clientSize(), (ui::Size{200, 120}));
    EXPECT_EQ(view.resized, (ui::Size{200, 120}));
    EXPECT_EQ(host.windowRect(), hostFrame);
    view.setClientSizeFixed([] { return ui::Size{150, 90}; });
    EXPECT_EQ(view.clientSize(), (ui::Size{150, 90}));
    EXPECT_FALSE(backend().fixedSizeAsked);
    EXPECT_TRUE(testApp.platform().backend(host).resizable);
}

TEST_F(ViewWindowTest, ClosingDismissesTheViewWithoutHidingTheHostWindow) {
    view.showWindow(true);
    EXPECT_TRUE(view.isWindowVisible());
    view.closeWindow();
    EXPECT_TRUE(view.isDismissed());
    EXPECT_TRUE(host.isWindowVisible());
    // The view is a fixture member and outlives its closing; what goes is its entry in the
    // application's list.
    EXPECT_EQ(app.windows(), std::vector<ui::Window*>{&host});
}

} // namespace
