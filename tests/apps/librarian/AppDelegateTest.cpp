/*
 * Checks how the librarian's delegate keeps its settings and its on-screen keyboard. The settings
 * tests call appInit() and appShutdown() themselves: the first takes the start option and
 * dependency colours from the application's profile, the second writes them back, so stored values
 * must be in place before appInit(). The keyboard tests follow the dialog through its two ways of
 * closing, and pass notes to the delegate as if the device had received or sent them.
 */
#include "apps/librarian/AppDelegate.h"
#include "VorelLibFixture.h"
#include "core/graphics/Color.h"
#include "editor/controls/ctrls/PianoCtrl.h"
#include "editor/controls/keyboard/KeyboardDlg.h"
#include "library/views/DependencyOptions.h"
#include "midi/device/MidiDevice.h"
#include "ui/app/Application.h"
#include "ui/commands/Command.h"

#include <gtest/gtest.h>

namespace {

using AppDelegateSettingsTest = VorelLibTest;

TEST_F(AppDelegateSettingsTest, FirstStartTakesTheDefaultsAndShutdownWritesThem) {
    ASSERT_TRUE(delegate->appInit());
    EXPECT_EQ(delegate->startOption(), 1);
    const DependencyOptions& options = *delegate->dependencyOptions();
    EXPECT_TRUE(options.colorize);
    EXPECT_EQ(options.color1.value(), Color::fromRgb(0, 0, 255).value());
    EXPECT_EQ(options.color2.value(), Color::fromRgb(255, 0, 0).value());
    EXPECT_EQ(options.color3.value(), Color::fromRgb(255, 0, 255).value());

    delegate->appShutdown();
    Application& app = testApp.app();
    // The fallback of -1 matches none of the expected values, so a key that was not written fails
    // the check.
    EXPECT_EQ(app.readProfileInt("", "StartOption", -1), 1);
    EXPECT_EQ(app.readProfileInt("Dependencies", "Colorize", -1), 1);
    // The program's one colour form in the settings file keeps red in the low byte.
    EXPECT_EQ(app.readProfileInt("Dependencies", "Color1", -1), 16711680);
    // Red alone fills the low byte, giving 255. The blue above is 255 * 65536 = 16711680, and the
    // magenta below is the sum of the two, 16711935.
    EXPECT_EQ(app.readProfileInt("Dependencies", "Color2", -1), 255);
    EXPECT_EQ(app.readProfileInt("Dependencies", "Color3", -1), 16711935);
}

TEST_F(AppDelegateSettingsTest, StoredValuesAreTakenAndWrittenBackAsTheyStand) {
    Application& app = testApp.app();
    app.writeProfileInt("", "StartOption", 7);
    app.writeProfileInt("Dependencies", "Colorize", 0);
    // 65280 is 255 * 256, the middle byte alone, so it loads as pure green.
    app.writeProfileInt("Dependencies", "Color1", 65280);
    // A stored alpha byte is not part of the colour.
    app.writeProfileInt("Dependencies", "Color2", int(0x7F123456));
    ASSERT_TRUE(delegate->appInit());

    EXPECT_EQ(delegate->startOption(), 7);
    const DependencyOptions& options = *delegate->dependencyOptions();
    EXPECT_FALSE(options.colorize);
    EXPECT_EQ(options.color1.value(), Color::fromRgb(0, 255, 0, 255).value());
    // From 0x7F123456 the low byte 0x56 becomes red, 0x34 green and 0x12 blue; the top byte 0x7F
    // is dropped and the colour loads with alpha 255.
    EXPECT_EQ(options.color2.value(), Color::fromRgb(0x56, 0x34, 0x12, 255).value());

    delegate->appShutdown();
    EXPECT_EQ(app.readProfileInt("", "StartOption", -1), 7);
    EXPECT_EQ(app.readProfileInt("Dependencies", "Colorize", -1), 0);
    EXPECT_EQ(app.readProfileInt("Dependencies", "Color1", -1), 65280);
    // The top byte does not come back: 0x7F123456 was stored, 0x123456 is written.
    EXPECT_EQ(app.readProfileInt("Dependencies", "Color2", -1), 0x123456);
    // Color3 was not stored here, so its default is written beside the values that were.
    EXPECT_EQ(app.readProfileInt("Dependencies", "Color3", -1), 16711935);
}

using AppDelegateKeyboardTest = VorelLibTest;

// Command 65 shows the keyboard and deletes it again; the check follows it at the next idle
// tick; after the close box hid it, the next toggle builds a fresh one.
TEST_F(AppDelegateKeyboardTest, TheKeyboardCommandTogglesTheDialogAndItsCheck) {
    VorelLib* window = started(2);
    ASSERT_TRUE(window->command(65)->enabled);
    window->onCommand(65);
    ASSERT_NE(delegate->keyboard(), nullptr);
    EXPECT_TRUE(delegate->isKeyboardShowing());
    EXPECT_EQ(delegate->keyboard()->device(), delegate->device());
    EXPECT_FALSE(delegate->keyboard()->hasRecorder());
    // The test runs the idle tick by hand, since the command alone need not update the check.
    window->onIdle();
    EXPECT_TRUE(window->command(65)->checked);

    window->onCommand(65);
    // Toggling off through the command drops the dialog, unlike the close box below, which leaves
    // the delegate holding it.
    EXPECT_EQ(delegate->keyboard(), nullptr);
    EXPECT_FALSE(delegate->isKeyboardShowing());
    window->onIdle();
    EXPECT_FALSE(window->command(65)->checked);

    delegate->showKeyboard();
    // Kept only to compare addresses; do not use it to reach the dialog after the next
    // showKeyboard().
    const KeyboardDlg* first = delegate->keyboard();
    delegate->keyboard()->closeWindow();
    EXPECT_NE(delegate->keyboard(), nullptr) << "hidden, still held";
    // A dialog that is held but hidden does not count as showing, so a non-null keyboard() says
    // nothing about visibility.
    EXPECT_FALSE(delegate->isKeyboardShowing());
    delegate->showKeyboard();
    EXPECT_TRUE(delegate->isKeyboardShowing());
    EXPECT_NE(delegate->keyboard(), first);
}

// A note the piano plays shows on the keyboard, also while it is hidden; one sent too.
TEST_F(AppDelegateKeyboardTest, NotesReachTheKeyboardShownOrHidden) {
    delegate->showKeyboard();
    KeyboardDlg* keyboard = delegate->keyboard();
    ASSERT_NE(keyboard, nullptr);
    // The pointer stays usable because closing only hides the dialog. Both notes below arrive
    // while it is hidden.
    keyboard->closeWindow();
    MidiDevice& piano = *delegate->device();
    // 0x90 is a note-on: key 60 with velocity 90. The sent note uses another key and velocity, so
    // neither check can pass on the other's message.
    delegate->onReceive(piano.MidiIn, MidiMessage(0x90, 60, 90));
    EXPECT_EQ(keyboard->piano().piano().keyVelocity(60), 90);
    delegate->onSend(piano.MidiOut, MidiMessage(0x90, 64, 70));
    EXPECT_EQ(keyboard->piano().piano().keyVelocity(64), 70);
}

} // namespace
