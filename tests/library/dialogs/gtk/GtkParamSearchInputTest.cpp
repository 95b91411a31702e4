#include "library/dialogs/ParamSearchDlg.h"

#include "midi/banks/DeviceTable.h"
#include "ui/app/Application.h"
#include "ui/windows/Window.h"
#include "ui_dialogs/edits/EditBox.h"

#include "support/gtk/GtkLists.h"
#include "support/gtk/GtkTestApp.h"
#include "support/gtk/GtkWindows.h"
#include "support/gtk/ScenarioDelegate.h"
#include "support/gtk/ScenarioSteps.h"
#include "support/x11/XWindows.h"

#include <X11/keysym.h>
#include <algorithm>
#include <cctype>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

bool LessIgnoringCase(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) <
               std::tolower(static_cast<unsigned char>(y));
    });
}

// A value field's search dialog on a real display, driven by the user's keys and pointer: the
// table lies below the filter line, away from its window's origin.
class GtkParamSearchInputTest : public testing::Test {
protected:
    bool waitFor(const std::function<bool()>& done) { return kvtest::RunUntil(testApp, done); }
    // The search of a field over the inline table, whose value is current; every value written
    // is also kept in written.
    static ValueSearchRequest requestFor(DeviceTable& values, int& current,
                                         std::vector<int>& written) {
        ValueSearchRequest request;
        request.items = &values;
        request.max = 4;
        request.catSep = ':';
        request.getData = [&current] { return current; };
        request.changeData = [&current, &written](int data) {
            written.push_back(data);
            current = data;
        };
        return request;
    }
    // Opens the search dialog over a shown window and, once it shows, runs act from the
    // dialog's own loop; act ends the dialog. The dialog's ending.
    int runDialog(const ValueSearchRequest& request,
                  const std::function<void(ParamSearchDlg&)>& act) {
        int result = -1;
        app.setDelegate(std::make_unique<kvtest::ScenarioDelegate>([&](ui::Window& window) {
            window.showWindow(true);
            waitFor([&] { return window.isWindowActivated(); });
            ParamSearchDlg dlg(request, window.windowId());
            app.post([&] {
                waitFor([&] { return dlg.isWindowVisible() && dlg.clientSize().width > 0; });
                act(dlg);
            });
            result = dlg.doModal();
            window.closeWindow();
        }));
        app.exec();
        EXPECT_FALSE(testApp.timedOut());
        return result;
    }

    kvtest::GtkTestApp testApp;
    Application& app = testApp.app();
};

// Arrow keys typed into the real filter line move the table, and the caret stays in the line.
TEST_F(GtkParamSearchInputTest, UpAndDownInTheFilterLineMoveTheTable) {
    ASSERT_TRUE(kvtest::HasXTest());
    // An inline table of five entries; the field holds the second.
    DeviceTable values(nullptr, "Keys:Soft|Keys:Hard|Pads:Slow|Pads:Fast|Lead");
    int current = 1;
    std::vector<int> written;
    ValueSearchRequest request = requestFor(values, current, written);
    int selectedAfterKeys = -1;
    bool lineKeptFocus = false;
    const int result = runDialog(request, [&](ParamSearchDlg& dlg) {
        // Without a window manager the keyboard may follow the pointer.
        const ui::Rect frame = dlg.windowRect();
        kvtest::FakePointerMove(int(frame.x + frame.width / 2), int(frame.y + frame.height / 2));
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
    EXPECT_EQ(selectedAfterKeys, 3);
    EXPECT_TRUE(lineKeptFocus);
    EXPECT_EQ(result, ui::ModalOk);
    ASSERT_FALSE(written.empty());
    EXPECT_EQ(written.back(), 3);
    EXPECT_EQ(current, 3);
}

// Clicks on the Name header made with the pointer sort both ways, then give the order back.
TEST_F(GtkParamSearchInputTest, ClicksOnTheNameHeaderSortBothWaysThenGiveTheOrderBack) {
    ASSERT_TRUE(kvtest::HasXTest());
    DeviceTable values(nullptr, "Pads:Slow|Keys:Soft|Lead|Keys:Hard|Pads:Fast");
    int current = 0;
    std::vector<int> written;
    ValueSearchRequest request = requestFor(values, current, written);
    struct Seen {
        Names names;
        int arrow = -1;
    };
    std::vector<Seen> seen;
    Names delivered;
    runDialog(request, [&](ParamSearchDlg& dlg) {
        NListCtrl& list = dlg.list();
        WidgetId__* table = list.viewportHandle();
        auto names = [&] {
            Names shown;
            for (int row = 0; row < list.rows(); ++row)
                shown.push_back(list.itemText(row, 0));
            return shown;
        };
        delivered = names();
        kvtest::GtkTestApp::settleDisplay();
        const ui::Point header = kvtest::TableHeaderOnScreen(table, 0);
        kvtest::FakePointerMove(int(header.x), int(header.y));
        kvtest::GtkTestApp::settleDisplay();
        for (int click = 0; click < 3; ++click) {
            const Names before = names();
            const int arrowBefore = kvtest::TableSortArrow(table, 0);
            kvtest::FakeButton(1, true);
            kvtest::FakeButton(1, false);
            waitFor([&] {
                return names() != before || kvtest::TableSortArrow(table, 0) != arrowBefore;
            });
            seen.push_back({names(), kvtest::TableSortArrow(table, 0)});
        }
        dlg.endDialog(ui::ModalCancel);
    });
    Names ascending = delivered;
    std::stable_sort(ascending.begin(), ascending.end(), LessIgnoringCase);
    ASSERT_NE(ascending, delivered) << "the entries must come in an unsorted order";
    const Names descending(ascending.rbegin(), ascending.rend());
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].names, ascending);
    EXPECT_EQ(seen[0].arrow, 0);
    EXPECT_EQ(seen[1].names, descending);
    EXPECT_EQ(seen[1].arrow, 1);
    EXPECT_EQ(seen[2].names, delivered);
    EXPECT_EQ(seen[2].arrow, -1);
}

} // namespace
