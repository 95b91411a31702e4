#include "library/dialogs/ParamSearchDlg.h"

#include "midi/banks/DeviceTable.h"
#include "ui/app/Application.h"
#include "ui/windows/Window.h"
#include "ui_dialogs/edits/EditBox.h"

#include "support/gtk/GtkTestApp.h"
#include "support/gtk/GtkWindows.h"
#include "support/gtk/ScenarioDelegate.h"
#include "support/gtk/ScenarioSteps.h"
#include "support/x11/XWindows.h"

#include <X11/keysym.h>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// A value field's search dialog on a real display: arrow keys typed into the real filter line
// move the table, and the caret stays in the line.
class GtkParamSearchKeysTest : public testing::Test {
protected:
    bool waitFor(const std::function<bool()>& done) { return kvtest::RunUntil(testApp, done); }

    kvtest::GtkTestApp testApp;
    Application& app = testApp.app();
};

TEST_F(GtkParamSearchKeysTest, UpAndDownInTheFilterLineMoveTheTable) {
    ASSERT_TRUE(kvtest::HasXTest());
    // An inline table of five entries; the field holds the second.
    DeviceTable values(nullptr, "Keys:Soft|Keys:Hard|Pads:Slow|Pads:Fast|Lead");
    int current = 1;
    std::vector<int> written;
    ValueSearchRequest request;
    request.items = &values;
    request.max = 4;
    request.catSep = ':';
    request.getData = [&current] { return current; };
    request.changeData = [&](int data) {
        written.push_back(data);
        current = data;
    };
    int selectedAfterKeys = -1;
    bool lineKeptFocus = false;
    int result = -1;
    app.setDelegate(std::make_unique<kvtest::ScenarioDelegate>([&](ui::Window& window) {
        window.showWindow(true);
        waitFor([&] { return window.isWindowActivated(); });
        ParamSearchDlg dlg(request, window.windowId());
        app.post([&] {
            waitFor([&] { return dlg.isWindowVisible() && dlg.clientSize().width > 0; });
            // Without a window manager the keyboard may follow the pointer.
            const ui::Rect frame = dlg.windowRect();
            kvtest::FakePointerMove(int(frame.x + frame.width / 2),
                                    int(frame.y + frame.height / 2));
            kvtest::FocusWindow(kvtest::XidOf(dlg.windowId()));
            waitFor([&] { return dlg.isWindowActivated(); });
            dlg.filterEdit()->ctrl->setFocused();
            waitFor([&] { return dlg.filterEdit()->ctrl->isFocused(); });
            kvtest::GtkTestApp::settleDisplay();
            testApp.drainQueue();
            kvtest::PressKey(XK_Down);
            kvtest::PressKey(XK_Down);
            kvtest::PressKey(XK_Up);
            kvtest::PressKey(XK_Down);
            waitFor([&] { return dlg.list().curSel() == 3; });
            selectedAfterKeys = dlg.list().curSel();
            lineKeptFocus = dlg.filterEdit()->ctrl->isFocused();
            // The table's pause after the last move has passed once the choice is written.
            waitFor([&] { return current == 3; });
            kvtest::PressKey(XK_Return);
            waitFor([&] { return !dlg.isModal(); });
            if (dlg.isModal())
                dlg.endDialog(ui::ModalCancel);
        });
        result = dlg.doModal();
        window.closeWindow();
    }));
    app.exec();
    EXPECT_FALSE(testApp.timedOut());
    EXPECT_EQ(selectedAfterKeys, 3);
    EXPECT_TRUE(lineKeptFocus);
    EXPECT_EQ(result, ui::ModalOk);
    ASSERT_FALSE(written.empty());
    EXPECT_EQ(written.back(), 3);
    EXPECT_EQ(current, 3);
}

} // namespace
