#include "ui/input/InputState.h"
#include "ui/services/Pointer.h"
#include "ui/services/Screens.h"
#include "ui/services/SystemServices.h"
#include "ui/windows/Window.h"
#include "ui_platform/GtkHandles.h"

#include "support/gtk/GtkTestApp.h"

#include <gtest/gtest.h>

namespace {

class GtkServicesTest : public testing::Test {
protected:
    // Lets GTK map the window and take its events.
    void settle() {
        for (int i = 0; i < 20; ++i)
            Application::repeatProcessEvents(5, true);
    }

    kvtest::GtkTestApp testApp;
};

TEST_F(GtkServicesTest, ScreensComeFromTheMonitorsWithThePrimaryAtTheOrigin) {
    const ui::Rect work = GetWorkspaceRect(ui::Point{-10, -10});
    EXPECT_FALSE(IsPointOffScreen({0, 0}));
    EXPECT_TRUE(IsPointOffScreen({-10, 10}));
    EXPECT_GT(work.width, 0);
    EXPECT_GT(work.height, 0);
    EXPECT_EQ(GetWindowRect(nullptr).x, 0);
    EXPECT_GE(GetWindowRect(nullptr).y, work.height);
}

TEST_F(GtkServicesTest, AShownWindowHasAFrameOnThePrimaryScreen) {
    ui::Window window;
    window.setClientSize({300, 200});
    window.showWindow(true);
    settle();
    const ui::Rect frame = window.windowRect();
    EXPECT_GE(frame.width, 300);
    EXPECT_GE(frame.height, 200);
    EXPECT_FALSE(IsPointOffMonitor(window.windowId(), {frame.x, frame.y}));
    EXPECT_EQ(GetWorkspaceRect(window.windowId()), GetWorkspaceRect(ui::Point{0, 0}));
}

TEST_F(GtkServicesTest, ThePointerGoesWhereItIsWarped) {
    MoveMouse({123, 77});
    settle();
    EXPECT_EQ(GetMousePos(), (ui::Point{123, 77}));
}

TEST_F(GtkServicesTest, NothingIsHeldWhenNobodyTouchesTheKeysOrTheMouse) {
    EXPECT_TRUE(ui::KeyboardState().none());
    EXPECT_TRUE(ui::MouseState().none());
}

TEST_F(GtkServicesTest, TheClipboardKeepsUtf8Text) {
    CopyToClipboard("Grand Piano – «1»");
    EXPECT_EQ(PasteFromClipboard(), "Grand Piano – «1»");
}

TEST_F(GtkServicesTest, AHiddenPointerGetsTheBlankCursorUntilShownAgain) {
    ui::Window window;
    window.showWindow(true);
    settle();
    GdkWindow* gdk = gtk_widget_get_window(GTK_WIDGET(ui::ToGtkWindow(window.windowId())));
    ShowMouse(false);
    ASSERT_NE(gdk_window_get_cursor(gdk), nullptr);
    EXPECT_EQ(gdk_cursor_get_cursor_type(gdk_window_get_cursor(gdk)), GDK_BLANK_CURSOR);
    SetCursor(ui::MouseCursor::Wait);
    EXPECT_EQ(gdk_cursor_get_cursor_type(gdk_window_get_cursor(gdk)), GDK_BLANK_CURSOR);
    ShowMouse(true);
    GdkCursor* cursor = gdk_window_get_cursor(gdk);
    EXPECT_TRUE(cursor == nullptr || gdk_cursor_get_cursor_type(cursor) != GDK_BLANK_CURSOR);
}

TEST_F(GtkServicesTest, TheThemeGivesAnOpaqueAccentColourAndFonts) {
    EXPECT_EQ(AccentColor().alpha(), 255);
    EXPECT_FALSE(GetSystemFonts().empty());
    EXPECT_GT(Mac_ScrollerWidth(), 0);
}

} // namespace
