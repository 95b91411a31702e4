/*
 * Clicks the Name header of the search dialog three times with a simulated pointer and checks the
 * rows and the sort arrow after each click. The scenario is set as the application's delegate and
 * runs inside app.exec(); it posts the clicking step, then enters the dialog's modal loop, which
 * runs that step. What it sees is stored in locals of the test and compared after exec() has
 * returned.
 */
#include "library/dialogs/ParamSearchDlg.h"

#include "midi/banks/DeviceTable.h"
#include "ui/app/Application.h"
#include "ui/windows/Window.h"

#include "support/gtk/GtkLists.h"
#include "support/gtk/GtkTestApp.h"
#include "support/gtk/GtkWindows.h"
#include "support/gtk/ScenarioDelegate.h"
#include "support/gtk/ScenarioSteps.h"
#include "support/x11/XWindows.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

// std::tolower is undefined for negative values other than EOF, so each char goes through unsigned
// char first.
bool LessIgnoringCase(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) <
               std::tolower(static_cast<unsigned char>(y));
    });
}

// The search dialog's results on a real display, its header clicked with the pointer as a user
// clicks it: the table lies below the filter line, away from its window's origin.
class GtkParamSearchHeaderTest : public testing::Test {
protected:
    bool waitFor(const std::function<bool()>& done) { return kvtest::RunUntil(testApp, done); }

    kvtest::GtkTestApp testApp;
    // Refers into testApp, which therefore has to be declared first.
    Application& app = testApp.app();
};

TEST_F(GtkParamSearchHeaderTest, ClicksOnTheNameHeaderSortBothWaysThenGiveTheOrderBack) {
    ASSERT_TRUE(kvtest::HasXTest());
    DeviceTable values(nullptr, "Pads:Slow|Keys:Soft|Lead|Keys:Hard|Pads:Fast");
    int current = 0;
    ValueSearchRequest request;
    request.items = &values;
    // The last index of the five entries, not their number.
    request.max = 4;
    request.catSep = ':';
    request.getData = [&current] { return current; };
    request.changeData = [&current](int data) { current = data; };
    struct Seen {
        Names names;
        // The column's arrow: 0 for ascending, 1 for descending and -1 when the column shows none.
        int arrow = -1;
    };
    std::vector<Seen> seen;
    Names delivered;
    app.setDelegate(std::make_unique<kvtest::ScenarioDelegate>([&](ui::Window& window) {
        window.showWindow(true);
        waitFor([&] { return window.isWindowActivated(); });
        ParamSearchDlg dlg(request, window.windowId());
        // Posted before doModal(), which blocks until endDialog(); posted after it, the step would
        // come too late to click anything.
        app.post([&] {
            waitFor([&] { return dlg.isWindowVisible() && dlg.clientSize().width > 0; });
            NListCtrl& list = dlg.list();
            WidgetId__* table = list.viewportHandle();
            auto names = [&] {
                Names shown;
                for (int row = 0; row < list.rows(); ++row)
                    shown.push_back(list.itemText(row, 0));
                return shown;
            };
            // Taken before the first click, as the order the third click must bring back.
            delivered = names();
            kvtest::GtkTestApp::settleDisplay();
            const ui::Point header = kvtest::TableHeaderOnScreen(table, 0);
            // The pointer stays here for all three clicks, so the header is located once, after
            // the display has settled.
            kvtest::FakePointerMove(int(header.x), int(header.y));
            kvtest::GtkTestApp::settleDisplay();
            for (int click = 0; click < 3; ++click) {
                // The state before the click is what the wait below compares with; reading
                // straight after the button events could still give the old rows.
                const Names before = names();
                const int arrowBefore = kvtest::TableSortArrow(table, 0);
                kvtest::FakeButton(1, true);
                kvtest::FakeButton(1, false);
                waitFor([&] {
                    return names() != before || kvtest::TableSortArrow(table, 0) != arrowBefore;
                });
                seen.push_back({names(), kvtest::TableSortArrow(table, 0)});
            }
            // Lets doModal() return, after which the window closes.
            dlg.endDialog(ui::ModalCancel);
        });
        dlg.doModal();
        window.closeWindow();
    }));
    app.exec();
    EXPECT_FALSE(testApp.timedOut());
    Names ascending = delivered;
    std::stable_sort(ascending.begin(), ascending.end(), LessIgnoringCase);
    ASSERT_NE(ascending, delivered) << "the entries must come in an unsorted order";
    // A plain reversal is enough because the five entries differ, so no ties have an order of
    // their own.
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
