#include "ui_dialogs/search/ListSearchDlg.h"

#include "ui/app/Application.h"
#include "ui/layout/BoxLayout.h"
#include "ui/layout/LayoutLeaves.h"
#include "ui/windows/Window.h"
#include "ui_dialogs/edits/EditBox.h"
#include "ui_platform/GtkHandles.h"

#include "support/gtk/GtkTestApp.h"
#include "support/gtk/GtkWindows.h"
#include "support/gtk/ScenarioDelegate.h"
#include "support/gtk/ScenarioSteps.h"
#include "support/x11/XWindows.h"

#include <X11/keysym.h>
#include <functional>
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <string>
#include <vector>

namespace {

// The search dialog over a real list under X: keys typed into its real field, and a double
// click on a row of the real list after the result list was sorted.
class GtkListSearchDlgTest : public testing::Test {
protected:
    // Runs the dialog modally over a source list of six voices; drive acts on it from inside
    // its loop and should end it. Returns the dialog's result and source row.
    void run(const std::function<void(ListSearchDlg&)>& drive) {
        app.setDelegate(std::make_unique<kvtest::ScenarioDelegate>([&](ui::Window& window) {
            source = makeSource(window);
            window.showWindow(true);
            waitFor([&] { return window.isWindowActivated(); });
            ListSearchDlg dlg(window.windowId(), "GtkSearch", source, nullptr, -1);
            app.post([&] {
                waitFor([&] { return dlg.clientSize().width > 0; });
                pointInto(dlg);
                kvtest::FocusWindow(kvtest::XidOf(dlg.windowId()));
                waitFor([&] { return dlg.isWindowActivated(); });
                kvtest::GtkTestApp::settleDisplay();
                drive(dlg);
                // A scenario that failed half-way still ends the dialog.
                if (dlg.isModal())
                    dlg.endDialog(ui::ModalCancel);
            });
            result = dlg.doModal();
            chosen = dlg.selectedIndex();
            window.closeWindow();
        }));
        app.exec();
        EXPECT_FALSE(testApp.timedOut());
    }
    static NListCtrl* makeSource(ui::Window& window) {
        auto* list = new NListCtrl(window);
        list->addColumn("Name", 120, false);
        list->addColumn("Number", 60, false);
        const std::vector<std::string> names{"Grand Piano", "Electric piano", "Strings",
                                             "PIANO Pad",   "Organ",          "Pipe"};
        const std::vector<int> numbers{20, 3, 100, 7, 45, 9};
        for (size_t i = 0; i < names.size(); ++i) {
            const int row = list->appendItem(names[i]);
            list->setItemText(row, 1, std::to_string(numbers[i]));
            list->setItemValue(row, 1, numbers[i]);
        }
        list->updateContents(true, true);
        window.setWindowLayout(new ui::VLayout(&window));
        window.windowLayout()->addExpanded(new ui::NItem(list), ui::Stretch(1));
        return list;
    }
    bool waitFor(const std::function<bool()>& done) { return kvtest::RunUntil(testApp, done); }
    // Without a window manager the keyboard may follow the pointer, which an earlier test may
    // have left anywhere: the pointer goes to the middle of the dialog, which is then given the
    // keyboard outright, as a window manager would, before any key is typed.
    void pointInto(ui::Window& dlg) {
        GtkWidget* top = GTK_WIDGET(ui::ToGtkWindow(dlg.windowId()));
        waitFor([&] { return gtk_widget_get_mapped(top); });
        int x = 0, y = 0;
        gdk_window_get_origin(gtk_widget_get_window(top), &x, &y);
        kvtest::FakePointerMove(x + gtk_widget_get_allocated_width(top) / 2,
                                y + gtk_widget_get_allocated_height(top) / 2);
    }
    static void press(unsigned long keysym) { kvtest::PressKey(keysym); }
    kvtest::GtkTestApp testApp;
    Application& app = testApp.app();
    NListCtrl* source = nullptr;
    int result = -1;
    int chosen = -2;
};

TEST_F(GtkListSearchDlgTest, TypedTextFiltersTheListArrowsInTheFieldMoveInItAndReturnChooses) {
    ASSERT_TRUE(kvtest::HasXTest());
    std::vector<int> listed;
    bool fieldKeptFocus = false;
    ui::Size size, expected;
    run([&](ListSearchDlg& dlg) {
        // Nothing is stored yet: the default size.
        size = ui::Size{dlg.windowRect().width, dlg.windowRect().height};
        expected = ui::Size{600 * dlg.scaleUIX(), 540 * dlg.scaleUIX()};
        dlg.editBox()->ctrl->setFocused();
        ASSERT_TRUE(waitFor([&] { return dlg.editBox()->ctrl->isFocused(); }));
        // A field selects all its text once it has the focus, posted after the focus events:
        // that has to be over before typing, or it would select the first letter typed and
        // the second would replace it.
        kvtest::GtkTestApp::settleDisplay();
        testApp.drainQueue();
        press(XK_p);
        press(XK_i);
        ASSERT_TRUE(waitFor([&] { return dlg.editBox()->text() == "pi"; }))
            << "typed: \"" << dlg.editBox()->text() << "\"";
        // The pause may be over already on a slow machine; firing again filters the same.
        dlg.filterTimer().timeout();
        for (int row = 0; row < dlg.list()->rows(); ++row)
            listed.push_back(std::get<int>(dlg.list()->rowData(row)));
        press(XK_Down);
        press(XK_Down);
        press(XK_Down);
        press(XK_Up);
        ASSERT_TRUE(waitFor([&] { return dlg.list()->curSel() == 1; }));
        fieldKeptFocus = dlg.editBox()->ctrl->isFocused();
        press(XK_Return);
        waitFor([&] { return !dlg.isModal(); });
    });
    EXPECT_NEAR(size.width, expected.width, 1.0f);
    EXPECT_NEAR(size.height, expected.height, 1.0f);
    EXPECT_EQ(listed, (std::vector<int>{0, 1, 3, 5}));
    EXPECT_TRUE(fieldKeptFocus);
    EXPECT_EQ(result, ui::ModalOk);
    EXPECT_EQ(chosen, 1);
}

// The double click comes in through the list's double-click entry, as the GTK list view
// delivers it; the list view's own test presses twice under X.
TEST_F(GtkListSearchDlgTest, ADoubleClickOnASortedRowEndsWithOkAndNamesItsSourceRow) {
    ASSERT_TRUE(kvtest::HasXTest());
    std::string clicked;
    run([&](ListSearchDlg& dlg) {
        ListSearchDlg::ListCtrl& list = *dlg.list();
        // Ascending by number: 3, 7, 9, 20, 45, 100.
        list.onColumnClicked(1);
        ASSERT_EQ(list.itemText(3, 1), "20");
        clicked = list.itemText(3, 0);
        list.nativeDoubleClicked(3, 0);
        waitFor([&] { return !dlg.isModal(); });
    });
    EXPECT_EQ(clicked, "Grand Piano");
    EXPECT_EQ(result, ui::ModalOk);
    EXPECT_EQ(chosen, 0);
}

} // namespace
