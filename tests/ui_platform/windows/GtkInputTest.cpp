#include "ui/app/AppOperations.h"
#include "ui/app/Application.h"
#include "ui/windows/Window.h"

#include "support/gtk/GtkTestApp.h"
#include "support/gtk/ScenarioDelegate.h"
#include "support/x11/XWindows.h"
#include "ui/windows/InputWidget.h"

#include <X11/keysym.h>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

using Lines = std::vector<std::string>;

// Real key and button events, made by the X server's test extension, reach a window's widget as
// the toolkit's events.
TEST(GtkInputTest, KeysAndButtonsFromTheXServerArriveAsToolkitEvents) {
    ASSERT_TRUE(kvtest::HasXTest());
    kvtest::GtkTestApp testApp;
    Application& app = testApp.app();
    kvtest::Journal journal = kvtest::NewJournal();
    Lines seen;
    app.setDelegate(std::make_unique<kvtest::ScenarioDelegate>([&](ui::Window& window) {
        auto* widget = new kvtest::InputWidget(window, "A", journal, {});
        window.setWidget(widget);
        window.showWindow(true);
        AppRunModal([&] {
            return !(window.isWindowActivated() && window.clientSize().width > 0) &&
                   !testApp.timedOut();
        });
        // The window was shown before the widget came: place it and give it the focus.
        widget->setRect({0, 0, window.clientSize().width, window.clientSize().height});
        widget->setFocused();
        const ui::Point at = window.toScreen(ui::Point{40, 30});
        kvtest::FakePointerMove(int(at.x), int(at.y));
        kvtest::FakeButton(1, true);
        kvtest::FakeButton(1, false);
        for (unsigned long keysym : {XK_a, XK_KP_Enter}) {
            kvtest::FakeKey(keysym, true);
            kvtest::FakeKey(keysym, false);
        }
        kvtest::FakeKey(XK_Shift_L, true);
        kvtest::FakeKey(XK_Tab, true);
        kvtest::FakeKey(XK_Tab, false);
        kvtest::FakeKey(XK_b, true);
        kvtest::FakeKey(XK_b, false);
        kvtest::FakeKey(XK_Shift_L, false);
        // The last release comes in seconds at most (the application's watchdog bounds it).
        AppRunModal([&] {
            return std::find(journal->begin(), journal->end(), "A key up 42") == journal->end() &&
                   !testApp.timedOut();
        });
        // Windows of other tests on the same display may take the focus for a moment before the
        // keys are sent; focus changes are not what this test is about.
        for (const std::string& line : *journal)
            if (line.find(" move ") == std::string::npos &&
                line.find(" enter") == std::string::npos && !line.starts_with("A focus"))
                seen.push_back(line);
        window.closeWindow();
    }));
    app.exec();
    EXPECT_FALSE(testApp.timedOut());
    // Shift+Tab is Backtab: the window's focus traversal takes it, no widget sees it.
    EXPECT_EQ(seen, (Lines{"A down 40,30", "A up 40,30", "A char a", "A key 41", "A key up 41",
                           "A key 1000005", "A key up 1000005", "A key up 1000002", "A char B",
                           "A key 42", "A key up 42"}));
}

} // namespace
