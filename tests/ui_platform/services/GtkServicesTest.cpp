/*
 * Runs the desktop services against a real GTK display: screens, pointer, keys, clipboard, cursor,
 * theme and the check for a running application. The window tests show a window, let settle
 * process the events, and only then read back what GTK made of it. The last test needs a session
 * bus, so it starts its own and plays the other application through OwnName.
 */
#include "ui/input/InputState.h"
#include "ui/services/Pointer.h"
#include "ui/services/Processes.h"
#include "ui/services/Screens.h"
#include "ui/services/SystemServices.h"
#include "ui/windows/Window.h"
#include "ui_platform/GtkHandles.h"

#include "support/QueuePump.h"
#include "support/SessionBus.h"
#include "support/gtk/GtkTestApp.h"

#include <gio/gio.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

class GtkServicesTest : public testing::Test {
protected:
    // Lets GTK map the window and take its events.
    void settle() {
        // A fixed number of rounds, not a wait for a condition: showing a window or moving the
        // pointer takes several exchanges with the display before the result can be read.
        for (int i = 0; i < 20; ++i)
            Application::repeatProcessEvents(5, true);
    }

    // Each test gets a new fixture and so a new application. Windows are locals of the test bodies
    // and are destroyed before it.
    kvtest::GtkTestApp testApp;
};

TEST_F(GtkServicesTest, ScreensComeFromTheMonitorsWithThePrimaryAtTheOrigin) {
    // This point lies off the screens, yet it must still give a work area with a real size.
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
    // The frame may include decorations around the client area, so it can be larger than 300 by
    // 200 but not smaller.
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
    // The dash and the quotation marks take more than one byte each in UTF-8, so a conversion to a
    // narrower encoding would show.
    CopyToClipboard("Grand Piano – «1»");
    EXPECT_EQ(PasteFromClipboard(), "Grand Piano – «1»");
}

TEST_F(GtkServicesTest, AHiddenPointerGetsTheBlankCursorUntilShownAgain) {
    ui::Window window;
    window.showWindow(true);
    settle();
    // The GdkWindow exists only once the widget is realized, hence the showing and settling first.
    // It is borrowed from the widget and not released.
    GdkWindow* gdk = gtk_widget_get_window(GTK_WIDGET(ui::ToGtkWindow(window.windowId())));
    ShowMouse(false);
    ASSERT_NE(gdk_window_get_cursor(gdk), nullptr);
    EXPECT_EQ(gdk_cursor_get_cursor_type(gdk_window_get_cursor(gdk)), GDK_BLANK_CURSOR);
    // Choosing another cursor while the pointer is hidden must not bring it back.
    SetCursor(ui::MouseCursor::Wait);
    EXPECT_EQ(gdk_cursor_get_cursor_type(gdk_window_get_cursor(gdk)), GDK_BLANK_CURSOR);
    ShowMouse(true);
    GdkCursor* cursor = gdk_window_get_cursor(gdk);
    // A null cursor means that the window uses its parent's, which counts as shown.
    EXPECT_TRUE(cursor == nullptr || gdk_cursor_get_cursor_type(cursor) != GDK_BLANK_CURSOR);
}

TEST_F(GtkServicesTest, TheThemeGivesAnOpaqueAccentColourAndFonts) {
    EXPECT_EQ(AccentColor().alpha(), 255);
    EXPECT_FALSE(GetSystemFonts().empty());
    EXPECT_GT(Mac_ScrollerWidth(), 0);
}

// A connection of its own to the bus at the address that owns the name.
GDBusConnection* OwnName(const std::string& address, const std::string& name) {
    // As a message bus connection, GIO says Hello to the bus while connecting; without that the
    // bus would refuse the name request.
    const auto flags = GDBusConnectionFlags(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                            G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION);
    // Opened separately rather than taken from GIO's shared bus connection, so that closing it
    // takes the name away and disturbs nobody else. The caller owns the reference returned.
    GDBusConnection* connection =
        g_dbus_connection_new_for_address_sync(address.c_str(), flags, nullptr, nullptr, nullptr);
    if (connection == nullptr)
        return nullptr;
    // Flag 4 asks not to be queued, so a name already taken gives another reply code at once. The
    // call consumes the floating parameters; the reply has to be released.
    GVariant* reply = g_dbus_connection_call_sync(
        connection, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
        "RequestName", g_variant_new("(su)", name.c_str(), 4u), G_VARIANT_TYPE("(u)"),
        G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr);
    // Stays 0 when the call fails. That is no reply code of the bus, so failure leaves by the same
    // exit as a refused name.
    guint32 result = 0;
    if (reply != nullptr) {
        g_variant_get(reply, "(u)", &result);
        g_variant_unref(reply);
    }
    // 1: the connection is the name's primary owner.
    if (result != 1) {
        g_object_unref(connection);
        return nullptr;
    }
    return connection;
}

TEST_F(GtkServicesTest, AnApplicationRunsWhileItsIdHasAnOwnerOnTheSessionBus) {
    const std::string id = "com.edrintalvo.KVProbe";
    kvtest::SessionBus bus;
    ASSERT_FALSE(bus.address().empty()) << "no session bus could be started";
    {
        // The inner block ends this object before the unreachable address is set up below, so the
        // two never overlap.
        const kvtest::SessionBusAddress session(bus.address());
        EXPECT_EQ(IsApplicationRunning(id), std::optional<bool>(false));
        GDBusConnection* owner = OwnName(bus.address(), id);
        ASSERT_NE(owner, nullptr);
        EXPECT_EQ(IsApplicationRunning(id), std::optional<bool>(true));
        // A name that merely begins with the owned one must not count as running.
        EXPECT_EQ(IsApplicationRunning(id + "Other"), std::optional<bool>(false));
        // The answer may lag behind the close, so it is polled. An empty optional doesn't equal
        // false, so losing the bus would not pass for the name being gone.
        g_dbus_connection_close_sync(owner, nullptr, nullptr);
        g_object_unref(owner);
        // The bus drops the name once it has seen the owner's connection end.
        EXPECT_TRUE(kvtest::WaitUntil([&] { return IsApplicationRunning(id) == false; },
                                      kvtest::kAnswerMs));
    }
    const kvtest::SessionBusAddress nowhere("unix:path=/nonexistent/kv-session-bus");
    EXPECT_EQ(IsApplicationRunning(id), std::nullopt) << "no session bus can be reached";
}

} // namespace
