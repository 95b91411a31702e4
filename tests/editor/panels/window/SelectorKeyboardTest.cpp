#include "EditorWindowFixture.h"

#include "core/app/CoreApp.h"
#include "device_kv/VorelSysex.h"
#include "editor/controls/ctrls/Piano.h"
#include "editor/controls/ctrls/PianoCtrl.h"
#include "editor/controls/keyboard/KeyboardDlg.h"
#include "midi/banks/DeviceBank.h"
#include "support/ScratchFolder.h"
#include "support/piano/KvPianoSound.h"
#include "ui/commands/Command.h"

#include <fstream>

namespace kvtest {
namespace {

// The user bank's program.
constexpr Patch UserPatch(int program) {
    // The bank fills the bits above the low byte and the program the low byte, so UserPatch(2) is
    // USER_BANK * 256 + 2. Nothing masks the program: it must stay within 0 to 255 or it would
    // change the bank.
    return Patch(uint32_t{Vorel::USER_BANK} << 8 | uint32_t(program));
}

TEST_F(EditorWindowTest, SelectPatchShowsANewPatchAndReadsLater) {
    MidiPatchEdit& selector = window->addSelector();
    ASSERT_TRUE(showConnected());
    selector.setPatch(UserPatch(2));
    // The shown patch starts nothing.
    window->selectPatch(UserPatch(2));
    EXPECT_FALSE(window->receiveTimer().isActive());
    window->selectPatch(UserPatch(3));
    EXPECT_EQ(selector.patch(), UserPatch(3));
    EXPECT_EQ(window->selectedPatch(), UserPatch(3));
    EXPECT_TRUE(window->receiveTimer().isActive());
    // A new patch is shown at once, but its read waits for the full delay.
    EXPECT_EQ(window->receiveTimer().interval(), window->m_receive_delay);
}

TEST_F(EditorWindowTest, SelectPatchWhileConnectingLeavesTheSelector) {
    MidiPatchEdit& selector = window->addSelector();
    // The hook runs inside showConnected(), so the selection arrives while the connection is still
    // being made. It must neither change the selector nor start the timer.
    window->whileConnecting = [&] { window->selectPatch(UserPatch(4)); };
    ASSERT_TRUE(showConnected());
    EXPECT_EQ(selector.patch(), Patch(Patch::kNone));
    EXPECT_FALSE(window->receiveTimer().isActive());
}

TEST_F(EditorWindowTest, TheTimedReadNamesTheShownPatch) {
    MidiPatchEdit& selector = window->addSelector();
    ASSERT_TRUE(showConnected());
    piano.setSound(0, KvPianoSound::Factory(7));
    piano.selectSound(0);
    // The sound selection has to be finished in the piano before the read, or the read could
    // return the sound chosen earlier.
    ASSERT_TRUE(piano.waitIdle());
    window->readsEditBuffer = true;
    selector.setPatch(UserPatch(2));
    window->initiateMidiReceive(1);
    const std::string expected = KvPianoSound::Factory(7).name();
    // The bank must exist before the loop is pumped, since the read stores the sound's name in it.
    // Program 2 is checked because the selector shows UserPatch(2).
    DeviceBank* bank = device().createBank("Test Sounds", Vorel::USER_BANK, 8);
    ASSERT_TRUE(PumpUntil([&] { return window->count("receive") > 0; }, kAnswerMs));
    EXPECT_EQ(bank->programName(2), expected);
    // No patch shown: nothing is named.
    selector.setPatch(Patch::kNone);
    // Called directly, without another read, so only the missing patch can keep the name from
    // being stored. Program 2 still has the name from the read above.
    window->storePatchDumpName();
    EXPECT_EQ(bank->programName(2), expected);
}

// The read runs nested loops, in which the window may be closed: it runs as a handler of the
// window, so the window goes once the read has returned, never under it.
TEST_F(EditorWindowTest, AWindowClosedDuringItsTimedReadGoesOnceTheReadHasReturned) {
    window->addSelector().setPatch(UserPatch(2));
    ASSERT_TRUE(showConnected());
    window->readsEditBuffer = true;
    // From here the window deletes itself when closed, so the fixture has to give up its ownership
    // or the window would be deleted twice.
    TestEditorWindow* const owned = window.release();
    owned->setAutoDelete();
    // A weak pointer tells whether the window still lives without keeping it alive.
    const std::weak_ptr<char> alive = owned->lifeToken();
    // Starts as true so that the test also fails when the hook is not run at all.
    bool deletedInRead = true;
    owned->whileReceiving = [owned, alive, &deletedInRead] {
        owned->closeWindow();
        // Two passes of the event loop give a pending deletion the chance to run while the read is
        // still on the stack.
        kvtest::PumpOnce();
        kvtest::PumpOnce();
        deletedInRead = alive.expired();
    };
    // Firing the signal by hand enters the timer's handler right here, without waiting for the
    // interval.
    owned->receiveTimer().timeout();
    EXPECT_FALSE(deletedInRead);
    EXPECT_TRUE(PumpUntil([alive] { return alive.expired(); }, kAnswerMs));
}

TEST_F(EditorWindowTest, HandOffFilesSetTheSelector) {
    MidiPatchEdit& selector = window->addSelector();
    ASSERT_TRUE(showConnected());
    ScratchFolder folder;
    const auto bytes = KvPianoSound::Factory(5).dump(kVorelEditBuffer);
    // The file name carries the patch number in decimal between the underscores. Opening the file
    // must move the selector to that patch, although the bytes inside are an edit buffer dump.
    const std::string path =
        folder / ("patchedit_" + std::to_string(uint32_t(UserPatch(9))) + "_x");
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    EXPECT_TRUE(answeringBoxes([&] { EXPECT_TRUE(window->openFile(path)); }).empty());
    EXPECT_EQ(selector.patch(), UserPatch(9));
    // No such file is written to the folder: the name alone makes openFile() succeed and clear the
    // selector.
    EXPECT_TRUE(window->openFile(folder / "--update"));
    EXPECT_EQ(selector.patch(), Patch(Patch::kNone));
}

TEST_F(EditorWindowTest, TheKeyboardOpensWithTheWindowWhenItWasShown) {
    // Written before the window is shown, because the stored value decides whether the keyboard
    // opens along with it.
    CoreApp::instance()->writeProfileInt({}, "ShowKeyboard", 1);
    ASSERT_TRUE(showConnected());
    ASSERT_NE(window->keyboardDlg(), nullptr);
    EXPECT_TRUE(window->keyboardDlg()->isWindowVisible());
    EXPECT_TRUE(window->isWindowActivated());
    EXPECT_EQ(std::count(connectionLog.begin(), connectionLog.end(), "tempo"), 1);
    EXPECT_TRUE(window->onCloseWindow());
    // The fallback is 0, so reading 1 shows that the value is still stored after closing.
    EXPECT_EQ(CoreApp::instance()->readProfileInt({}, "ShowKeyboard", 0), 1);
}

TEST_F(EditorWindowTest, ShowKeyboardTogglesAndTheCommandFollows) {
    ASSERT_TRUE(showConnected());
    ui::Command command("Keyboard");
    command.setCheckable(true);
    // The window keeps a plain pointer to this local command. It is reset at the end of the test,
    // before the command goes out of scope.
    window->m_keyboard_command = &command;
    window->showKeyboard();
    ASSERT_NE(window->keyboardDlg(), nullptr);
    EXPECT_EQ(window->take(), Texts{"tempo"});
    // The check mark follows the keyboard only when the idle handler runs, so each toggle is
    // followed by onIdle().
    window->onIdle();
    EXPECT_TRUE(command.checked);
    window->showKeyboard();
    EXPECT_EQ(window->keyboardDlg(), nullptr);
    window->onIdle();
    EXPECT_FALSE(command.checked);
    EXPECT_TRUE(window->onCloseWindow());
    // The fallback is 1 here, so reading 0 proves that closing stored the hidden state.
    EXPECT_EQ(CoreApp::instance()->readProfileInt({}, "ShowKeyboard", 1), 0);
    window->m_keyboard_command = nullptr;
}

TEST_F(EditorWindowTest, AnEmptyPathIsRefusedAfterTheKeyboardStops) {
    ASSERT_TRUE(showConnected());
    window->showKeyboard();
    ASSERT_NE(window->keyboardDlg(), nullptr);
    window->keyboardDlg()->record();
    ASSERT_TRUE(window->keyboardDlg()->isSessionActive());
    // The refusal comes after the recording has been stopped, so a failed open still ends the
    // session.
    EXPECT_FALSE(window->openFile(""));
    EXPECT_FALSE(window->keyboardDlg()->isSessionActive());
}

TEST_F(EditorWindowTest, NotesReachTheOpenKeyboard) {
    ASSERT_TRUE(showConnected());
    window->showKeyboard();
    ASSERT_NE(window->keyboardDlg(), nullptr);
    // A Note On the piano plays lights its key.
    window->onReceive(device().MidiIn, MidiMessage(0x7F3C90u | uint32_t(device().rcvChannel())));
    // The message packs the status in its low byte: 0x90 is Note On, joined with the receive
    // channel, then key 0x3C and velocity 0x7F. Key 0x3C must therefore have a velocity above 0.
    EXPECT_GT(window->keyboardDlg()->piano().piano().keyVelocity(0x3C), 0);
}

} // namespace
} // namespace kvtest
