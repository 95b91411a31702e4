#include "EditorE2e.h"

#include "midi/device/MidiDevice.h"
#include "support/gtk/GtkFileChoosers.h"
#include "support/gtk/ScenarioSteps.h"
#include "support/piano/KvPianoSound.h"
#include "ui/dialogs/Dialog.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using kvtest::KvPianoSound;

// The file commands from their keys, the program's own file chooser answered as a user answers
// it.
class FilesE2e : public kvtest::EditorE2e {
protected:
    FilesE2e() {
        KvPianoSound other = KvPianoSound::Factory(4);
        other.setName("Other");
        piano.setSound(kOther, other);
    }
    // The next file chooser goes to the path and is accepted once it shows it.
    void answerChooser(const std::string& path) {
        once(kvtest::FileChooserReady, [this, path] {
            kvtest::PointFileChooserAt(path);
            once([path] { return kvtest::FileChooserPath() == path; },
                 [] { kvtest::AnswerFileChooser(true); });
        });
    }
    // The key pressed with Ctrl on the ready window, the piano's log cleared first.
    void pressCtrl(VorelEdit& window, unsigned long key) {
        readyForInput(window);
        ASSERT_TRUE(piano.waitIdle());
        piano.clearLog();
        kvtest::PressKey(key, XK_Control_L);
    }
    // Save As from its key, into the path.
    void saveAs(VorelEdit& window, const std::string& path) {
        answerChooser(path);
        pressCtrl(window, XK_s);
    }
    // The one message box said, or empty.
    std::string onlyBox() const { return said.size() == 1 ? said.front() : std::string(); }

    static constexpr int kOther = 5;
};

// A saved sound is the piano's 433-byte dump. Opened again, it goes to the edit buffer, even with
// another sound there, and to the top of the recent files.
TEST_F(FilesE2e, ASavedSoundReopensIntoTheEditBufferAndTheRecentFiles) {
    ASSERT_TRUE(kvtest::HasXTest());
    const std::string first = folder + "/first.kvsound", second = folder + "/second.kvsound";
    run([&](VorelEdit& window) {
        const KvPianoSound saved = piano.editBuffer();
        saveAs(window, first);
        ASSERT_TRUE(until([&] { return window.mruFileAt(0) == first; }));
        EXPECT_EQ(std::filesystem::file_size(first), 433u);

        piano.selectSound(kOther);
        ASSERT_TRUE(until([&] { return !(piano.editBuffer() == saved); }));
        saveAs(window, second);
        ASSERT_TRUE(until([&] { return window.mruFileAt(0) == second; }));
        EXPECT_EQ(std::filesystem::file_size(second), 433u);

        answerChooser(first);
        pressCtrl(window, XK_o);
        ASSERT_TRUE(until([&] { return window.mruFileAt(0) == first; }));
        ASSERT_TRUE(piano.waitIdle());
        EXPECT_EQ(dumpsAndStores(), std::vector<std::string>{"7F 00"})
            << testing::PrintToString(received());
        EXPECT_EQ(piano.editBuffer(), saved);
        EXPECT_EQ(window.mruFileAt(1), second);
    });
    EXPECT_TRUE(said.empty()) << testing::PrintToString(said);
}

// A text file is no sound: it is refused as an illegal file, nothing reaches the piano and the
// file stays out of the recent files.
TEST_F(FilesE2e, ATextFileIsAnIllegalFile) {
    ASSERT_TRUE(kvtest::HasXTest());
    const std::string path = writeFile("notes.kvsound", {'h', 'e', 'l', 'l', 'o', '\n'});
    run([&](VorelEdit& window) {
        answerBox(ui::ModalOk);
        answerChooser(path);
        pressCtrl(window, XK_o);
        ASSERT_TRUE(until([&] { return !said.empty(); }));
        ASSERT_TRUE(piano.waitIdle());
        EXPECT_NE(onlyBox().find("Illegal file"), std::string::npos) << onlyBox();
        // The piano is only asked whether it is there.
        for (const std::string& line : received())
            EXPECT_EQ(line, "F0 7E 00 06 01 F7");
        EXPECT_EQ(window.mruFileAt(0), "");
    });
}

// When the piano does not send its sound, the save says so and writes nothing.
TEST_F(FilesE2e, ASaveWithoutTheSoundWritesNoFile) {
    ASSERT_TRUE(kvtest::HasXTest());
    const std::string path = folder + "/unsent.kvsound";
    run([&](VorelEdit& window) {
        // The dropped reply is waited out: the wait only has to pass.
        device().m_bulkTimeout = 100;
        piano.silence(kvtest::SimulatedPiano::Kind::Bulk, 1);
        answerBox(ui::ModalOk);
        saveAs(window, path);
        ASSERT_TRUE(until([&] { return !said.empty(); }));
        EXPECT_NE(onlyBox().find("Could not receive data to save"), std::string::npos) << onlyBox();
        EXPECT_TRUE(std::filesystem::is_empty(folder)) << "no file, not even a temporary one";
        EXPECT_EQ(window.mruFileAt(0), "");
    });
}

// A cancelled Save As asks the piano for nothing and writes nothing.
TEST_F(FilesE2e, ACancelledSaveAsReceivesNothing) {
    ASSERT_TRUE(kvtest::HasXTest());
    run([&](VorelEdit& window) {
        bool cancelled = false;
        once(kvtest::FileChooserReady, [&] {
            kvtest::AnswerFileChooser(false);
            cancelled = true;
        });
        pressCtrl(window, XK_s);
        ASSERT_TRUE(until([&] { return cancelled; }));
        ASSERT_TRUE(piano.waitIdle());
        EXPECT_TRUE(bulkRequests().empty()) << testing::PrintToString(received());
        EXPECT_TRUE(std::filesystem::is_empty(folder));
        EXPECT_EQ(window.mruFileAt(0), "");
    });
    EXPECT_TRUE(said.empty()) << testing::PrintToString(said);
}

} // namespace
