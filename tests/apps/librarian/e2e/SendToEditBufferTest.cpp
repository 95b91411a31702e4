#include "LibrarianE2e.h"

#include "core/files/Files.h"
#include "library/views/VoicesListView.h"
#include "support/ScratchFolder.h"
#include "support/gtk/ScenarioSteps.h"
#include "support/piano/KvPianoSound.h"
#include "support/x11/XWindows.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

// The editor's update markers in the hand-off folder, beside the program's temporary folder.
std::set<std::string> Markers() {
    std::set<std::string> names;
    std::error_code ec;
    const std::filesystem::path folder =
        std::filesystem::path(AppTempFolder()).parent_path() / "editor-hand-off";
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (const std::string name = entry.path().filename().string();
            name.starts_with("--update_"))
            names.insert(name);
    return names;
}

class SendToEditBufferE2e : public kvtest::LibrarianE2e {};

// The command, Return on the list and a double click on a row each select the row's sound on
// the piano, send its dump into the edit buffer and leave the editor's update marker; the
// editor is told only when it runs, and here it does not.
TEST_F(SendToEditBufferE2e, CommandReturnAndDoubleClickFillTheEditBuffer) {
    ASSERT_TRUE(kvtest::HasXTest());
    nameEverySound();
    ScratchFolder folder;
    run([&](VorelLib& window) {
        receiveLiveSet(window);
        const std::string record = stubEditor(window, folder.path());
        readyForInput(window);
        const struct {
            const char* how;
            int row;
            std::function<void()> send;
        } cases[] = {{"the command", 7, [&] { window.onCommand(35); }},
                     {"Return", 8, [] { kvtest::PressKey(XK_Return); }},
                     {"a double click", 9, [&] {
                          const ui::Point cell = rowOnScreen(window, 9);
                          kvtest::GtkTestApp::settleDisplay();
                          kvtest::FakePointerMove(int(cell.x), int(cell.y));
                          for (int click = 0; click < 2; ++click) {
                              kvtest::FakeButton(1, true);
                              kvtest::FakeButton(1, false);
                          }
                      }}};
        for (const auto& c : cases) {
            SCOPED_TRACE(c.how);
            // The piano's own copy differs: only the dump makes the edit buffer the library's.
            kvtest::KvPianoSound stale = piano.sound(c.row);
            stale.setName("Stale");
            piano.setSound(c.row, stale);
            const std::string sent = "Sound " + std::to_string(c.row);
            ASSERT_EQ(shownNames(window)[size_t(c.row)], sent);
            if (c.row != 9)
                window.list()->setCurSel(c.row, {c.row});
            const std::set<std::string> before = Markers();
            c.send();
            EXPECT_TRUE(until([&] {
                return piano.currentSound() == c.row && piano.editBuffer().name() == sent;
            }));
            EXPECT_TRUE(transfersEnded());
            EXPECT_TRUE(until([&] {
                const std::set<std::string> after = Markers();
                return std::ranges::any_of(
                    after, [&](const std::string& name) { return !before.contains(name); });
            })) << "a new update marker";
        }
        // The editor started on its own command records its start: the sends started none.
        window.onCommand(67);
        ASSERT_TRUE(until([&] { return !starts(record).empty(); }));
        EXPECT_EQ(starts(record), std::vector<std::string>{""});
    });
}

} // namespace
