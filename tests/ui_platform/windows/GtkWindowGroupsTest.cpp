#include "ui/app/AppOperations.h"
#include "ui/app/Application.h"
#include "ui/dialogs/Dialog.h"
#include "ui/windows/Window.h"
#include "ui_platform/GtkHandles.h"

#include "support/gtk/GtkTestApp.h"
#include "support/gtk/GtkWindows.h"
#include "support/gtk/ScenarioDelegate.h"
#include "support/x11/XWindows.h"
#include "ui/windows/InputWidget.h"

#include <algorithm>
#include <functional>
#include <gdk/gdkx.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <memory>
#include <string>

// Which windows a running dialog holds: a sheet only its parent, a modal dialog every main
// window; and floating dialogs, which stay above the active main window and hide while the
// program is inactive. Real windows and X input, without a window manager.
namespace {

using kvtest::InputWidget;

class GtkWindowGroupsTest : public testing::Test {
protected:
    void run(std::function<void(ui::Window&)> scenario) {
        app.setDelegate(std::make_unique<kvtest::ScenarioDelegate>([scenario](ui::Window& main) {
            scenario(main);
            main.closeWindow();
        }));
        app.exec();
        EXPECT_FALSE(testApp.timedOut());
    }
    bool runNestedUntil(const std::function<bool()>& done) { return testApp.runNestedUntil(done); }
    bool journalHas(const std::string& line) const {
        return std::find(journal->begin(), journal->end(), line) != journal->end();
    }
    // Fills the window with a widget that journals its events under the name, and places the
    // window's frame; returns once it is shown at that place.
    void prepare(ui::Window& window, const char* name, ui::Point at) {
        window.setClientSize(ui::Size{200, 120});
        window.setWidget(new InputWidget(window, name, journal, {}));
        window.showWindow(true);
        window.setWindowPos(at);
        runNestedUntil([&] {
            return window.clientSize() == ui::Size{200, 120} && window.windowRect().x == at.x &&
                   window.windowRect().y == at.y;
        });
        window.rootLayout()->resize(window.clientSize());
    }
    static void click(ui::Window& window, ui::Point p) {
        const ui::Point at = window.toScreen(p);
        kvtest::FakePointerMove(int(at.x), int(at.y));
        kvtest::FakeButton(1, true);
        kvtest::FakeButton(1, false);
    }
    // Moves the keyboard focus as a window manager would, then tells GTK that the user acted
    // now: the server ignores a focus request stamped before the last focus change, and the
    // windows that later tests present ask with GTK's idea of the user's last action.
    static void focus(unsigned long xid, ui::Window& ours) {
        kvtest::FocusWindow(xid);
        GdkWindow* gdk = gtk_widget_get_window(GTK_WIDGET(ui::ToGtkWindow(ours.windowId())));
        gdk_x11_window_set_user_time(gdk, gdk_x11_get_server_time(gdk));
    }
    static bool mapped(ui::Window& window) {
        return gtk_widget_get_mapped(GTK_WIDGET(ui::ToGtkWindow(window.windowId())));
    }

    kvtest::GtkTestApp testApp;
    Application& app = testApp.app();
    kvtest::Journal journal = kvtest::NewJournal();
};

TEST_F(GtkWindowGroupsTest, WhileASheetHoldsItsWindowTheOtherMainWindowTakesClicks) {
    ASSERT_TRUE(kvtest::HasXTest());
    bool secondClicked = false, firstClicked = true;
    run([&](ui::Window& main) {
        prepare(main, "first", {0, 0});
        auto* second = new ui::Window();
        second->setAutoDelete();
        prepare(*second, "second", {400, 0});
        ui::Dialog sheet("Sheet", main.windowId());
        sheet.setClientSize(ui::Size{60, 30});
        sheet.beginModal({});
        runNestedUntil([&] { return mapped(sheet); });
        // In order: a click on the first window outside the sheet, then one on the second.
        click(main, {10, 10});
        click(*second, {10, 10});
        secondClicked = runNestedUntil([&] { return journalHas("second up 10,10"); });
        firstClicked = journalHas("first down 10,10");
        sheet.endModal(ui::ModalCancel);
        second->closeWindow();
    });
    EXPECT_TRUE(secondClicked);
    EXPECT_FALSE(firstClicked);
}

TEST_F(GtkWindowGroupsTest, AModalDialogHoldsEveryMainWindow) {
    ASSERT_TRUE(kvtest::HasXTest());
    bool dialogClicked = false, othersClicked = true;
    run([&](ui::Window& main) {
        prepare(main, "first", {0, 0});
        auto* second = new ui::Window();
        second->setAutoDelete();
        prepare(*second, "second", {400, 0});
        ui::Dialog dialog("Modal", main.windowId());
        dialog.setClientSize(ui::Size{200, 120});
        dialog.setWidget(new InputWidget(dialog, "dialog", journal, {}));
        app.post([&] {
            runNestedUntil([&] { return mapped(dialog) && dialog.clientSize().width > 0; });
            dialog.setWindowPos({0, 400});
            runNestedUntil([&] { return dialog.windowRect().y == 400; });
            dialog.rootLayout()->resize(dialog.clientSize());
            // In order: both main windows, then the dialog.
            click(main, {10, 10});
            click(*second, {10, 10});
            click(dialog, {10, 10});
            dialogClicked = runNestedUntil([&] { return journalHas("dialog up 10,10"); });
            othersClicked = journalHas("first down 10,10") || journalHas("second down 10,10");
            dialog.endModal(ui::ModalCancel);
        });
        dialog.doModal();
        second->closeWindow();
    });
    EXPECT_TRUE(dialogClicked);
    EXPECT_FALSE(othersClicked);
}

TEST_F(GtkWindowGroupsTest, AFloatingDialogStaysAboveTheActiveMainWindowAndHidesWhileInactive) {
    GtkWindow *first = nullptr, *secondWindow = nullptr;
    GtkWindow *aboveFirst = nullptr, *aboveSecond = nullptr, *aboveAgain = nullptr;
    bool hidden = false, shownAgain = false, focusStayed = false;
    run([&](ui::Window& main) {
        prepare(main, "first", {0, 0});
        auto* second = new ui::Window();
        second->setAutoDelete();
        prepare(*second, "second", {400, 0});
        first = ui::ToGtkWindow(main.windowId());
        secondWindow = ui::ToGtkWindow(second->windowId());
        // The windows' own focus requests are over before the test moves the focus.
        kvtest::GtkTestApp::settleDisplay();
        focus(kvtest::XidOf(main.windowId()), main);
        runNestedUntil([&] { return main.isWindowActivated() && !second->isWindowActivated(); });
        ui::Dialog floating("Floating", second->windowId());
        floating.setClientSize(ui::Size{80, 40});
        floating.showModeless();
        runNestedUntil([&] { return mapped(floating); });
        kvtest::GtkTestApp::settleDisplay();
        GtkWindow* dialog = ui::ToGtkWindow(floating.windowId());
        aboveFirst = gtk_window_get_transient_for(dialog);

        focus(kvtest::XidOf(second->windowId()), *second);
        runNestedUntil([&] { return gtk_window_get_transient_for(dialog) != aboveFirst; });
        aboveSecond = gtk_window_get_transient_for(dialog);

        const unsigned long other = kvtest::CreateForeignWindow();
        focus(other, main);
        hidden = runNestedUntil([&] { return !gtk_widget_get_visible(GTK_WIDGET(dialog)); });

        focus(kvtest::XidOf(main.windowId()), main);
        shownAgain = runNestedUntil([&] { return mapped(floating); });
        aboveAgain = gtk_window_get_transient_for(dialog);
        kvtest::GtkTestApp::settleDisplay();
        focusStayed = main.isWindowActivated();
        kvtest::DestroyForeignWindow(other);
        floating.endModal(ui::ModalCancel);
        second->closeWindow();
    });
    // Made for the second window, it floats above the first while that one is active.
    EXPECT_EQ(aboveFirst, first);
    EXPECT_EQ(aboveSecond, secondWindow);
    EXPECT_TRUE(hidden);
    EXPECT_TRUE(shownAgain);
    EXPECT_EQ(aboveAgain, first);
    EXPECT_TRUE(focusStayed);
}

} // namespace
