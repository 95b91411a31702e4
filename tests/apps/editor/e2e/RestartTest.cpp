/*
 * Restarts the editor three times over the same user folders and checks that what one start leaves
 * behind is what the next one finds. The test first writes a settings file for the librarian, then
 * alternates restart() and run(): the scenarios check the window place, keyboard and recent files
 * they were given, and the first two change some of these for their successor. The starts
 * therefore depend on their order. At the end the librarian's file is compared with the text taken
 * before the first of these starts.
 */
#include "EditorE2e.h"

#include "core/app/CoreApp.h"
#include "core/app/Settings.h"
#include "core/app/Startup.h"
#include "device_kv/Vorel.h"
#include "editor/controls/keyboard/KeyboardDlg.h"
#include "support/piano/KvPianoSound.h"
#include "ui/commands/Command.h"
#include "ui/commands/MruMenu.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Reads in binary, so two results compare byte for byte; a file that cannot be opened gives an
// empty string.
std::string FileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class RestartE2e : public kvtest::EditorE2e {
protected:
    // A program's settings file under the test's user folders, as that program keeps it.
    static Settings settingsOf(const ProgramIdentity& program) {
        // Both programs share the company part, so only the program's name keeps their settings
        // apart.
        return Settings(CoreApp::instance()->company(), std::string(program.name));
    }

    // A closed keyboard may leave no dialog at all, so the null check has to come first.
    static bool keyboardShown(const VorelEdit& window) {
        return window.keyboardDlg() != nullptr && window.keyboardDlg()->isWindowVisible();
    }
    // The keyboard's menu entry shows its state within an idle tick.
    bool keyboardEntryChecked(VorelEdit& window, bool checked) {
        return until([&] { return window.command(23)->checked == checked; });
    }
    static std::vector<std::string> recentFiles(VorelEdit& window) {
        const qv::vector<std::string> list = window.m_mruMenu->fromRegistry();
        return {list.begin(), list.end()};
    }
    // Moves the window through the toolkit and waits until the display has it there.
    bool moveTo(VorelEdit& window, ui::Point to) {
        window.setWindowPos(to);
        return at(window, to);
    }
    // Polls, because a move takes effect on the display some time after it is asked for. Only the
    // top left corner counts, not the size.
    bool at(VorelEdit& window, ui::Point to) {
        return until([&] {
            const ui::Rect frame = window.windowRect();
            return frame.x == to.x && frame.y == to.y;
        });
    }
    // Text for failure messages, such as "11,150".
    std::string where(VorelEdit& window) const {
        const ui::Rect frame = window.windowRect();
        std::ostringstream text;
        text << frame.x << "," << frame.y;
        return text.str();
    }
    // The title is both the file's name and the sound's name, so the name in the piano's edit
    // buffer tells which file was opened.
    std::string soundFile(const std::string& title) const {
        kvtest::KvPianoSound sound = kvtest::KvPianoSound::Factory(4);
        sound.setName(title);
        return writeFile(title + ".kvsound", sound.dump(Vorel::EDIT_BUFFER));
    }
};

// Where the window was, whether the keyboard was open and the recent sound files come back at
// the next start, each start's own state the next one's; the librarian's settings beside them
// are neither read nor changed.
TEST_F(RestartE2e, WindowPlaceKeyboardAndRecentFilesComeBackAndStayApartFromTheLibrarian) {
    // The window (about 1266 x 804 here) stays whole on the 1280 x 1024 screen at each place.
    const ui::Point librarianPlace{13, 205}, first{11, 150}, second{2, 31};
    const std::string librarianFile = writeFile("library.kvlib", {'k', 'v'});
    std::string librarianText;
    {
        Settings librarian = settingsOf(kLibrarianProgram);
        // Each value differs from what the editor is expected to show at its first start, so a
        // setting read from the wrong file is noticed.
        librarian.writeInt("Windows", "MainWindow.x", int(librarianPlace.x));
        librarian.writeInt("Windows", "MainWindow.y", int(librarianPlace.y));
        librarian.writeInt("", "ShowKeyboard", 1);
        librarian.writeString("", "MRU", librarianFile);
        ASSERT_TRUE(librarian.save());
        // Taken after the save, so it holds what is on the disk when the editor starts.
        librarianText = FileText(librarian.path());
    }
    const std::string opened = soundFile("Restart One");

    // Started with the librarian's settings already there.
    restart();
    run([&](VorelEdit& window) {
        readyForInput(window);
        const ui::Rect frame = window.windowRect();
        // Fails only when both coordinates match: a window at 13,100 passes, one at 13,205 does
        // not.
        EXPECT_FALSE(frame.x == librarianPlace.x && frame.y == librarianPlace.y)
            << "the librarian's window place";
        EXPECT_FALSE(keyboardShown(window)) << "the librarian's keyboard setting";
        EXPECT_TRUE(recentFiles(window).empty()) << testing::PrintToString(recentFiles(window));

        EXPECT_TRUE(moveTo(window, first)) << where(window);
        window.onCommand(23);
        EXPECT_TRUE(until([&] { return keyboardShown(window); }));
        EXPECT_TRUE(keyboardEntryChecked(window, true));
        // Opening the file also puts it on the recent list that the next start checks. The sound
        // travels to the piano, so the edit buffer is read only once the piano is idle.
        ASSERT_TRUE(window.openFile(opened));
        ASSERT_TRUE(piano.waitIdle());
        EXPECT_EQ(piano.editBuffer().name(), "Restart One");
    });
    // An ASSERT inside the scenario leaves only the lambda, so the test has to stop here itself
    // before another start builds on a state that was not reached.
    ASSERT_FALSE(HasFailure());

    restart();
    run([&](VorelEdit& window) {
        readyForInput(window);
        EXPECT_TRUE(at(window, first)) << where(window);
        EXPECT_TRUE(keyboardShown(window));
        EXPECT_TRUE(keyboardEntryChecked(window, true));
        EXPECT_EQ(recentFiles(window), std::vector<std::string>{opened});
        EXPECT_EQ(window.mruFileAt(0), opened);

        // A second place and a hidden keyboard replace the first values, so the last start shows
        // that the settings are written anew each time.
        EXPECT_TRUE(moveTo(window, second)) << where(window);
        window.onCommand(23);
        EXPECT_TRUE(until([&] { return !keyboardShown(window); }));
        EXPECT_TRUE(keyboardEntryChecked(window, false));
    });
    ASSERT_FALSE(HasFailure());

    restart();
    run([&](VorelEdit& window) {
        readyForInput(window);
        EXPECT_TRUE(at(window, second)) << where(window);
        EXPECT_FALSE(keyboardShown(window));
        EXPECT_TRUE(keyboardEntryChecked(window, false));
        // The second scenario opened no file, so the entry has to survive a start that only
        // carried it along.
        EXPECT_EQ(recentFiles(window), std::vector<std::string>{opened});
    });

    const Settings editor = settingsOf(kEditorProgram);
    const Settings librarian = settingsOf(kLibrarianProgram);
    EXPECT_NE(editor.path(), librarian.path());
    EXPECT_TRUE(std::filesystem::exists(editor.path()));
    // Compares the whole text, so even the same values written in another order would fail.
    EXPECT_EQ(FileText(librarian.path()), librarianText);
}

} // namespace
