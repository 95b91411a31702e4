#include "LibrarianE2e.h"

#include "apps/librarian/AppDelegate.h"
#include "editor/controls/ctrls/PianoCtrl.h"
#include "editor/controls/keyboard/KeyboardDlg.h"
#include "support/gtk/GtkMenus.h"
#include "support/gtk/GtkTestApp.h"
#include "support/x11/XWindows.h"
#include "ui/commands/Command.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using KeyboardE2e = kvtest::LibrarianE2e;

// A Note On as the piano's log shows it: status 9n and a velocity other than 00.
bool IsNoteOn(const std::string& line) {
    return line.size() == 8 && line[0] == '9' && line.substr(6) != "00";
}

// Command 65 shows the keyboard and checks itself; a click on a key plays the piano; a second
// 65 hides the keyboard and takes the check away.
TEST_F(KeyboardE2e, TheKeyboardCommandShowsAKeyboardThatPlaysThePiano) {
    ASSERT_TRUE(kvtest::HasXTest());
    run([&](VorelLib& window) {
        auto* delegate = static_cast<AppDelegate*>(Application::instance()->delegate());
        window.onCommand(65);
        KeyboardDlg* keyboard = delegate->keyboard();
        ASSERT_NE(keyboard, nullptr);
        ASSERT_TRUE(until([&] { return keyboard->isWindowVisible(); }));
        ASSERT_TRUE(until([&] { return window.command(65)->checked; }));

        // A white key near the middle, low on the key where no black key lies.
        ASSERT_TRUE(until([&] { return keyboard->piano().rect().width > 0; }));
        kvtest::GtkTestApp::settleDisplay();
        const ui::Rect keys = keyboard->piano().rect();
        const ui::Point at =
            keyboard->toScreen(ui::Point{keys.x + keys.width / 2, keys.y + keys.height * 0.9f});
        ASSERT_TRUE(piano.waitIdle());
        piano.clearLog();
        kvtest::FakePointerMove(int(at.x), int(at.y));
        kvtest::GtkTestApp::settleDisplay();
        kvtest::FakeButton(1, true);
        kvtest::FakeButton(1, false);
        EXPECT_TRUE(until([&] {
            for (const std::string& line : received())
                if (IsNoteOn(line))
                    return true;
            return false;
        })) << "the click plays a note on the piano";

        window.onCommand(65);
        EXPECT_EQ(delegate->keyboard(), nullptr);
        EXPECT_TRUE(until([&] { return !window.command(65)->checked; }));
    });
}

// Beside the keyboard, with the focus in it as after the user played, every menu of the bar
// opens with all its entries on the screen; so it does once the keyboard is gone again.
TEST_F(KeyboardE2e, EveryMenuOpensWholeWhileTheKeyboardIsShownAndAfter) {
    ASSERT_TRUE(kvtest::HasXTest());
    run([&](VorelLib& window) {
        auto* delegate = static_cast<AppDelegate*>(Application::instance()->delegate());
        window.onCommand(65);
        KeyboardDlg* keyboard = delegate->keyboard();
        ASSERT_NE(keyboard, nullptr);
        const auto focusKeyboard = [&] {
            keyboard->activateWindow();
            until([&] { return keyboard->isWindowActivated(); });
        };
        EXPECT_EQ(kvtest::EntriesOffScreenInEachMenu(testApp, window, focusKeyboard),
                  std::vector<std::string>{});

        window.onCommand(65);
        ASSERT_EQ(delegate->keyboard(), nullptr);
        EXPECT_EQ(kvtest::EntriesOffScreenInEachMenu(testApp, window, [] {}),
                  std::vector<std::string>{});
    });
}

} // namespace
