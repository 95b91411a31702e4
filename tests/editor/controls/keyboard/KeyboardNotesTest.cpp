/*
 * Tests how notes travel between the keyboard dialog, the computer keys and the device, and where
 * the dialog opens on the screen. Notes going out are read from the hub's log, and the hub passes
 * them on to the open dialog, which is how a sent note comes to show on its own keys. Notes coming
 * in are handed straight to the dialog. Tests that open several dialogs close each one before the
 * next, so that the hub forwards to the current one.
 */
#include "KeyboardFixture.h"

#include <functional>

namespace kvtest {
namespace {

using Sent = std::vector<std::string>;

int Velocity(const KeyboardDlg& dialog, int key) {
    return dialog.piano().piano().keyVelocity(key);
}

// The repeat count tells a fresh press, 1, from the auto-repeat of a held key, for which the tests
// pass 2.
void KeyDown(KeyboardDlg& dialog, int key, int repeat) {
    dialog.onKeyDown(KeyEvent{.key = key, .repeat = repeat});
}

void KeyUp(KeyboardDlg& dialog, int key) {
    dialog.onKeyUp(KeyEvent{.key = key, .repeat = 1});
}

TEST_F(KeyboardTest, AKeyOfTheKeyboardPlaysOnTheReceiveChannelOrOnEightChannels) {
    struct Case {
        bool rec8;
        Sent sent;
    };
    for (const Case& c : {
             // The low four bits of the status are the channel, so receive channel 3 gives 0x93.
             // With rec8 set the receive channel plays no part: the note goes out on channels 0 to
             // 7, in that order.
             Case{false, {Short(0x93, 60, 90)}},
             Case{true,
                  {Short(0x90, 60, 90), Short(0x91, 60, 90), Short(0x92, 60, 90),
                   Short(0x93, 60, 90), Short(0x94, 60, 90), Short(0x95, 60, 90),
                   Short(0x96, 60, 90), Short(0x97, 60, 90)}},
         }) {
        device().rec8 = c.rec8;
        device().setRcvChannel(3);
        auto dialog = open(false);
        // Taking the log here drops whatever opening the dialog sent, so the comparison below sees
        // the note alone.
        hub.take();
        dialog->piano().noteSignal(60, 90);
        EXPECT_EQ(hub.take(), c.sent) << "rec8 " << c.rec8;
        EXPECT_EQ(Velocity(*dialog, 60), 90) << "the sent note shows on the keyboard";
        // The hub holds a plain pointer to the dialog, so it is cleared before the dialog is
        // destroyed.
        close(dialog);
    }
}

TEST_F(KeyboardTest, AHeldComputerKeyPlaysItsNoteOnceAndItsReleaseStopsIt) {
    auto dialog = open(false);
    hub.take();
    KeyDown(*dialog, 'Z', 1);
    KeyDown(*dialog, 'Z', 2);
    KeyDown(*dialog, 'Z', 2);
    EXPECT_EQ(hub.take(), Sent{Short(0x90, 36, 100)}) << "auto-repeat does not retrigger";
    EXPECT_EQ(Velocity(*dialog, 36), 100);
    // The release goes out as a note on with velocity 0, which MIDI treats as a note off, and not
    // as status 0x80.
    KeyUp(*dialog, 'Z');
    EXPECT_EQ(hub.take(), Sent{Short(0x90, 36, 0)});
    EXPECT_EQ(Velocity(*dialog, 36), 0);
    // Z is already up, so this second release has no sounding note to stop.
    KeyUp(*dialog, 'Z');
    KeyDown(*dialog, 'A', 1);
    EXPECT_TRUE(hub.take().empty()) << "a released key and a key without a note send nothing";
}

TEST_F(KeyboardTest, PressingASoundingKeyReleasesItAndPlaysItAgain) {
    auto dialog = open(false);
    // The key is lit at velocity 40 by a received note, without any computer key being down. The
    // later 100 can therefore only come from the new press.
    Receive(*dialog, 0x90, 53, 40); // Q, held on the piano itself
    hub.take();
    KeyDown(*dialog, 'Q', 1);
    // The order matters: velocity 0 first ends the sounding note, then 100 starts it anew.
    EXPECT_EQ(hub.take(), (Sent{Short(0x90, 53, 0), Short(0x90, 53, 100)}));
    EXPECT_EQ(Velocity(*dialog, 53), 100);
}

TEST_F(KeyboardTest, NotesShowBothWaysAndAllNotesOrSoundOffClearsThem) {
    auto dialog = open(false);
    Receive(*dialog, 0x90, 60, 70);
    dialog->onSend(device().MidiOut, MidiMessage(0x91, 64, 80));
    EXPECT_EQ(Velocity(*dialog, 60), 70) << "received";
    EXPECT_EQ(Velocity(*dialog, 64), 80) << "sent";
    // A status of 0x80 clears the key whatever its release velocity, here 10.
    Receive(*dialog, 0x80, 60, 10);
    Receive(*dialog, 0x91, 64, 0);
    EXPECT_EQ(Velocity(*dialog, 60), 0) << "note off";
    EXPECT_EQ(Velocity(*dialog, 64), 0) << "note on at velocity 0";

    // 123 is All Notes Off and 120 is All Sound Off. The message comes on channel 5, yet key 60,
    // which was lit on channel 0, must go dark too: the keyboard shows all channels on one set of
    // keys.
    for (int controller : {123, 120}) {
        Receive(*dialog, 0x90, 60, 70);
        Receive(*dialog, 0x95, 72, 70);
        // Controller 7 with value 0 looks like the clearing messages except for its number, so it
        // shows that the number is checked.
        Receive(*dialog, 0xB0, 7, 0);
        EXPECT_EQ(Velocity(*dialog, 72), 70) << "another controller changes nothing";
        Receive(*dialog, 0xB5, controller, 0);
        EXPECT_EQ(Velocity(*dialog, 60), 0) << controller;
        EXPECT_EQ(Velocity(*dialog, 72), 0) << controller;
    }
}

// Each hook is one of the dialog's three ways of learning about a program change: being asked
// before it is sent, being told it was sent, and receiving one. Every row starts from a running
// recording with a lit key and must end with all of it stopped.
TEST_F(KeyboardTest, AProgramChangeEitherWayStopsThePhraseAndClearsTheKeys) {
    using Hook = std::function<void(KeyboardDlg&, MidiDevice&)>;
    const std::vector<std::pair<const char*, Hook>> hooks = {
        {"can send",
         [](KeyboardDlg& d, MidiDevice& dev) {
             Patch patch = 5;
             int channel = 0;
             EXPECT_TRUE(d.canSend(dev.MidiOut, patch, channel, SendMethod{}));
         }},
        {"sent",
         [](KeyboardDlg& d, MidiDevice& dev) {
             int channel = 0;
             d.onSend(dev.MidiOut, Patch(5), channel);
         }},
        {"received",
         [](KeyboardDlg& d, MidiDevice& dev) {
             int channel = 0;
             d.onReceive(dev.MidiIn, Patch(5), channel);
         }},
    };
    for (const auto& [name, hook] : hooks) {
        auto dialog = open();
        dialog->phrase().addTrack("My Phrase");
        dialog->play();
        ASSERT_TRUE(dialog->phrase().isPlaying()) << name;
        // Recording is only armed by this call; the note received next starts it and also lights
        // key 60.
        dialog->record();
        Receive(*dialog, 0x90, 60, 70);
        ASSERT_TRUE(dialog->isSessionActive()) << name << ": recording";
        hook(*dialog, device());
        EXPECT_FALSE(dialog->isSessionActive()) << name;
        EXPECT_FALSE(dialog->isRecordingArmed()) << name;
        EXPECT_FALSE(dialog->isPlayMode()) << name;
        EXPECT_EQ(Velocity(*dialog, 60), 0) << name;
        close(dialog);
    }
}

// One screen with a panel at its top, large enough for the keyboard below its parent: at the
// fake platform's UI scale the keyboard is some hundred thousand points wide.
constexpr ui::Rect kScreen{0, 0, 1000000, 100000};
// The panel takes the top 24 points, so the work area starts at y 24 and still ends at the
// screen's bottom, 24 + 99976 = 100000.
constexpr ui::Rect kWorkArea{0, 24, 1000000, 100000 - 24};

TEST_F(KeyboardTest, ItOpensBelowItsParentWithTheLeftEdgesAligned) {
    app.services().screenList = {{kScreen, kWorkArea}};
    window.setWindowRect({100, 80, 640, 300});
    // Places the parent on the first entry of the screen list set above.
    app.services().windowScreens[window.windowId()] = 0;
    auto dialog = open();
    const ui::Rect parent = window.windowRect();
    const ui::Rect frame = dialog->windowRect();
    EXPECT_EQ(frame.x, parent.x);
    // The gap below the parent is 16 points: 80 + 300 + 16 = 396.
    EXPECT_EQ(frame.y, parent.y + parent.height + 16);
}

// Below a parent too tall to leave room for it, the keyboard opens as low as it fits whole in
// the work area, its left edge still aligned with the parent's: over the parent's lower part,
// also where the point below the parent lies off the screen.
TEST_F(KeyboardTest, BelowATallParentItOpensWholeAtTheBottomOfTheWorkArea) {
    const struct {
        const char* what;
        float height;
    } cases[] = {
        {"ending 100 points above the bottom", kWorkArea.height - 100},
        {"reaching the screen's bottom", kScreen.height - 80},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A first opening: no place stored by the row before.
        for (const char* key : {"Keyboard.x", "Keyboard.y"})
            app.app().writeProfileString("Windows", key, "");
        app.services().screenList = {{kScreen, kWorkArea}};
        // The second row's parent ends at 80 + 99920 = 100000, so the point 16 below it is already
        // off the screen.
        window.setWindowRect({100, 80, 640, c.height});
        app.services().windowScreens[window.windowId()] = 0;
        auto dialog = open();
        const ui::Rect frame = dialog->windowRect();
        // Makes sure the keyboard is small enough to fit whole; otherwise the check of its bottom
        // edge would prove little.
        ASSERT_LT(frame.height, kWorkArea.height / 2);
        EXPECT_EQ(frame.x, window.windowRect().x);
        EXPECT_EQ(frame.y + frame.height, kWorkArea.y + kWorkArea.height);
        close(dialog);
    }
}

} // namespace
} // namespace kvtest
