#include "EditorE2e.h"

#include "editor/controls/keyboard/KeyboardDlg.h"
#include "support/gtk/GtkMenus.h"
#include "support/x11/XWindows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using MenusE2e = kvtest::EditorE2e;

// Beside the keyboard, with the focus in it as after the user played, every menu of the bar
// opens with all its entries on the screen; so it does once the keyboard is hidden again.
TEST_F(MenusE2e, EveryMenuOpensWholeWhileTheKeyboardIsShownAndAfter) {
    ASSERT_TRUE(kvtest::HasXTest());
    run([&](VorelEdit& window) {
        window.onCommand(23);
        KeyboardDlg* keyboard = window.keyboardDlg();
        ASSERT_NE(keyboard, nullptr);
        ASSERT_TRUE(until([&] { return keyboard->isWindowVisible(); }));
        const auto focusKeyboard = [&] {
            keyboard->activateWindow();
            until([&] { return keyboard->isWindowActivated(); });
        };
        EXPECT_EQ(kvtest::EntriesOffScreenInEachMenu(testApp, window, focusKeyboard),
                  std::vector<std::string>{});

        window.onCommand(23);
        ASSERT_EQ(window.keyboardDlg(), nullptr);
        EXPECT_EQ(kvtest::EntriesOffScreenInEachMenu(testApp, window, [] {}),
                  std::vector<std::string>{});
    });
}

} // namespace
