/*
 * Right-clicks a list row with synthetic X input, picks the first menu item by keyboard and
 * follows the sound into the simulated piano. The menu's entries are captured while it is open and
 * checked after the transfer has ended.
 */
#include "LibrarianE2e.h"

#include "library/views/VoicesListView.h"
#include "support/gtk/GtkMenus.h"
#include "support/gtk/ScenarioSteps.h"
#include "support/piano/KvPianoSound.h"
#include "support/x11/XWindows.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

class ContextMenuE2e : public kvtest::LibrarianE2e {};

// A right click on a row opens the Sound menu there, its first item the default; choosing that
// item sends the row's sound into the piano's edit buffer.
TEST_F(ContextMenuE2e, ARightClickOnARowOpensTheSoundMenuAndRunsTheChosenItem) {
    ASSERT_TRUE(kvtest::HasXTest());
    nameEverySound();
    run([&](VorelLib& window) {
        receiveLiveSet(window);
        readyForInput(window);
        // The piano's own sound 12 is renamed after the library received it. The name "Sound 12"
        // in the edit buffer can then come only from the row, not from the piano recalling its
        // stored sound.
        kvtest::KvPianoSound stale = piano.sound(12);
        stale.setName("Stale");
        piano.setSound(12, stale);
        window.list()->setCurSel(12, {12});
        const ui::Point cell = rowOnScreen(window, 12);
        kvtest::GtkTestApp::settleDisplay();

        std::vector<std::string> shown;
        ui::Menu& menu = *window.soundMenu();
        // Registered before the click, because the act has to read and answer the menu while it is
        // up.
        once([&] { return kvtest::IsMenuShown(menu); },
             [&] {
                 shown = kvtest::ShownMenuItems(menu);
                 kvtest::GtkTestApp::settleDisplay();
                 // Down moves onto the first entry and Return chooses it.
                 kvtest::PressKey(XK_Down);
                 kvtest::PressKey(XK_Return);
             });
        kvtest::FakePointerMove(int(cell.x), int(cell.y));
        kvtest::FakeButton(3, true);
        kvtest::FakeButton(3, false);
        EXPECT_TRUE(until(
            [&] { return piano.currentSound() == 12 && piano.editBuffer().name() == "Sound 12"; }));
        EXPECT_TRUE(transfersEnded());
        // Separators show only between items, as in the menu bar.
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.front(), "Send to _Edit Buffer") << testing::PrintToString(shown);
        EXPECT_NE(shown.back(), "-") << testing::PrintToString(shown);
        // Two neighbouring "-" entries would mean that a group between separators came out empty.
        EXPECT_EQ(std::ranges::adjacent_find(shown,
                                             [](const std::string& a, const std::string& b) {
                                                 return a == "-" && b == "-";
                                             }),
                  shown.end())
            << testing::PrintToString(shown);
    });
}

} // namespace
