#include "EditorE2e.h"

#include "editor/controls/keyboard/KeyboardDlg.h"
#include "support/gtk/GtkMenus.h"
#include "support/x11/XWindows.h"
#include "ui/commands/Menu.h"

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

// With no recent sound file yet, Sound > Recent Files opens with one entry that says it is
// empty and cannot be chosen.
TEST_F(MenusE2e, AnEmptyRecentFilesMenuSaysItIsEmpty) {
    run([&](VorelEdit& window) {
        auto& sound = static_cast<ui::Menu&>(*window.mainMenu()->items().front());
        ui::Menu* recent = nullptr;
        for (const auto& item : sound.items())
            if (item->command()->text == "Recent Files")
                recent = dynamic_cast<ui::Menu*>(item.get());
        ASSERT_NE(recent, nullptr);
        ASSERT_TRUE(kvtest::SelectBarMenu(window, 0));
        ASSERT_TRUE(until([&] { return kvtest::IsMenuShown(sound); }));
        EXPECT_EQ(kvtest::ShownMenuItems(*recent), std::vector<std::string>{"(Empty)"});
        EXPECT_EQ(kvtest::ShownDisabledMenuItems(*recent), std::vector<std::string>{"(Empty)"});
        kvtest::DeactivateMenuBar(window);
        until([&] { return !kvtest::IsMenuShown(sound); });
    });
}

} // namespace
