/*
 * Drives a MIDI control with a low and a high end through its setters, keys, wheel, incoming
 * messages and bound variables, and checks it against two logs. rig.sent() gives the MIDI traffic
 * and rig.panel.take() the reports to the panel; reading either log empties it, so a test may read
 * one just to drop what the set-up left. The set functions only show a value, while the change
 * functions clamp it, may move the other end, send and report. An end without a value reads -1.
 */
#include "RangeFixture.h"
#include "midi/messages/Sysex.h"
#include "ui/input/KeyCodes.h"
#include "ui/platform/PlatformServices.h"

#include <cstdint>
#include <vector>

namespace kvtest {
namespace {

using RangeValues = RangeTest;

// Each row starts with another control. In the second, the high end goes to 40 under a low end of
// 60: the low end is pulled down to 40 and 460010 is sent before 460011 (28 hex is 40), while the
// param signals start with the end that was changed.
TEST_F(RangeValues, NoReverseTakesTheOtherEndAlongAndSendsTheLowEndFirst) {
    struct Ends {
        int low, high; // -1 unset
    };
    struct Case {
        const char* what;
        bool noReverse;
        Ends before;
        bool changeLow;
        int value;
        Ends after;
        Log sent;
        Log panel;
    };
    // clang-format off
    const Case cases[] = {
        {"the low end pushes the high end", true, {-1, 50}, true, 60, {60, 60},
         {"change 460010 3C", "request 460010", "change 460011 3C", "request 460011"},
         {"changed Keys 60 0", "changed Keys 60 1", "param 460010 60", "param 460011 60"}},
        {"the high end pushes the low end, which still goes first", true, {60, -1}, false, 40,
         {40, 40},
         {"change 460010 28", "request 460010", "change 460011 28", "request 460011"},
         {"changed Keys 40 0", "changed Keys 40 1", "param 460011 40", "param 460010 40"}},
        {"an unset high end is never pushed", true, {-1, -1}, true, 60, {60, -1},
         {"change 460010 3C", "request 460010"},
         {"changed Keys 60 0", "param 460010 60"}},
        {"an unset low end is never pushed", true, {-1, -1}, false, 10, {-1, 10},
         {"change 460011 0A", "request 460011"},
         {"changed Keys 10 1", "param 460011 10"}},
        {"meeting the other end pushes nothing", true, {-1, 50}, true, 50, {50, 50},
         {"change 460010 32", "request 460010"},
         {"changed Keys 50 0", "param 460010 50"}},
        {"without no_reverse a low end above the high end is kept", false, {-1, 50}, true, 60,
         {60, 50},
         {"change 460010 3C", "request 460010"},
         {"changed Keys 60 0", "param 460010 60"}},
        {"a change is clamped to its end's range", true, {-1, -1}, false, 500, {-1, 127},
         {"change 460011 7F", "request 460011"},
         {"changed Keys 127 1", "param 460011 127"}},
    };
    // clang-format on
    for (const Case& c : cases) {
        RangeInfo info = item();
        info.no_reverse = c.noReverse;
        MidiRange& r = range(info);
        r.setLowValue(c.before.low);
        r.setHighValue(c.before.high);
        // The panel's log alone is emptied here. The MIDI log is compared whole after the change,
        // so the two setters above must put no traffic into it.
        rig.panel.take();
        r.changeValue(c.changeLow, c.value);
        EXPECT_EQ(r.value(true), c.after.low) << c.what;
        EXPECT_EQ(r.value(false), c.after.high) << c.what;
        EXPECT_EQ(rig.sent(), c.sent) << c.what;
        EXPECT_EQ(rig.panel.take(), c.panel) << c.what;
    }
}

TEST_F(RangeValues, TheShownValueIsNotSentAgain) {
    MidiRange& r = range(item());
    r.changeLowValue(20);
    rig.sent();
    rig.panel.take();
    r.changeLowValue(20);
    EXPECT_EQ(rig.sent(), Log{});
    EXPECT_EQ(rig.panel.take(), Log{});
    r.setLowValue(0);
    r.changeLowValue(-5);
    EXPECT_EQ(rig.sent(), Log{}) << "clamped to the minimum it already shows";
}

TEST_F(RangeValues, TheTextHoldsBothDisplayTexts) {
    RangeInfo info = item();
    info.offset = -64;
    info.paramHigh.metric = " st";
    MidiRange& r = range(info);
    EXPECT_EQ(r.text(), "|");
    r.setLowValue(70);
    r.setHighValue(3);
    // The offset is the low end's and the unit the high end's own: 70 - 64 shows as +6, and 3
    // stays 3 with its unit.
    EXPECT_EQ(r.text(), "+6|3 st");
    r.resetValues();
    EXPECT_EQ(r.text(), "|");
    EXPECT_EQ(r.value(true), -1);
}

TEST_F(RangeValues, ReceivedDataSetsOnlyTheEndsTheMessageHolds) {
    RangeInfo info = item();
    info.no_reverse = true;
    MidiRange& r = range(info);
    r.setHighValue(10);
    rig.receive(r, kAddress, 5);
    EXPECT_EQ(r.value(true), 5);
    EXPECT_EQ(r.value(false), 10) << "a message with only the low address";
    rig.receive(r, kHighAddress, 90);
    EXPECT_EQ(r.value(true), 5);
    EXPECT_EQ(r.value(false), 90);
    rig.receive(r, 0x460030, 7);
    EXPECT_EQ(r.text(), "5|90") << "another address";

    // A block holding both (low 30, high 40) with both ends at 10: the low end takes the high
    // end along to 30 until the block's high end is set.
    r.setHighValue(10);
    r.setLowValue(10);
    // The block starts at an address ending in 00, so the low byte of each end's address is its
    // index; 32 bytes are enough to reach both.
    std::vector<uint8_t> data(32, 0);
    data[kAddress & 0xFF] = 30;
    data[kHighAddress & 0xFF] = 40;
    Sysex block;
    ASSERT_TRUE(block.createBulkDump(kAddress & 0xFFFF00, data));
    r.onReceive(rig.device().MidiIn, block);
    EXPECT_EQ(r.value(true), 30);
    EXPECT_EQ(r.value(false), 40);
    EXPECT_EQ(rig.sent(), Log{});
    EXPECT_EQ(rig.panel.take(), Log{}) << "nothing reported";
}

// The item is made with 99, yet a received 120 is kept: the clamp belongs to changes made at the
// control, not to what comes in.
TEST_F(RangeValues, ValuesFromThePianoAreShownUnclamped) {
    MidiRange& r = range(item(99));
    rig.receive(r, kAddress, 120);
    EXPECT_EQ(r.value(true), 120);
}

TEST_F(RangeValues, TheRequestsAskForTheLowEndThenTheHighEnd) {
    MidiRange& r = range(item());
    r.MidiReceive();
    EXPECT_EQ(rig.sent(), (Log{"request 460010", "request 460011"}));
    RangeInfo info = item();
    info.paramHigh.address = MidiParam::kNoAddress;
    range(info).MidiReceive();
    EXPECT_EQ(rig.sent(), Log{"request 460010"}) << "an end without an address";
}

TEST_F(RangeValues, HeldValuesGoBackHighEndFirstWithoutRequests) {
    MidiRange& r = range(item());
    r.setLowValue(3);
    r.setHighValue(9);
    // The vector runs high end, low end, and sendHeldValues takes it in the same order, so 9 goes
    // to 460011 before 3 goes to 460010.
    EXPECT_EQ(r.heldValues(), (std::vector<int>{9, 3}));
    r.sendHeldValues({9, 3});
    EXPECT_EQ(rig.sent(), (Log{"change 460011 09", "change 460010 03"}));
    r.sendHeldValues({-1, 4});
    EXPECT_EQ(rig.sent(), Log{"change 460010 04"}) << "an unset end is not sent";
}

TEST_F(RangeValues, ATabbedPanelRepeatsAChangeByItsIndex) {
    MidiRange& r = range(item());
    r.performValueChange(12, 0);
    r.performValueChange(34, 1);
    // Index 0 is the low end and 1 the high end; 2 is neither, so the 56 changes no value and
    // sends nothing.
    r.performValueChange(56, 2);
    EXPECT_EQ(r.text(), "12|34");
    EXPECT_EQ(rig.sent(),
              (Log{"change 460010 0C", "request 460010", "change 460011 22", "request 460011"}));
}

TEST_F(RangeValues, BoundVariablesFollowBothEnds) {
    RangeInfo info = item();
    info.no_reverse = true;
    MidiRange& r = range(info);
    uint8_t low = 20;
    uint16_t high = 30;
    // The sizes 1 and 2 are the bytes of each variable. The control writes through both pointers
    // on later changes, so the variables must live until they are unbound, which the null pointers
    // below do.
    r.setVariables(&low, 1, &high, 2);
    EXPECT_EQ(r.text(), "20|30") << "shown at once";
    r.changeLowValue(40);
    EXPECT_EQ(low, 40);
    EXPECT_EQ(high, 40) << "the pushed end too";
    r.setVariables(nullptr, 0, nullptr, 0);
    EXPECT_EQ(r.text(), "|");
    r.changeLowValue(50);
    EXPECT_EQ(low, 40) << "unbound";
}

// The page keys go to the next multiple of 32 in these rows and not by a fixed step: 64 goes up to
// 96, and so does 80. Shift with End takes the high end to 0 while the low end stays at 64.
TEST_F(RangeValues, KeysMoveTheLowEndAndWithShiftTheHighEnd) {
    struct Case {
        int modifiers;
        int key;
        int low, high;
        bool handled;
    };
    const int shift = ui::kModifierShift;
    const Case cases[] = {
        {0, ui::Key_Up, 65, 80, true},
        {0, ui::Key_Right, 65, 80, true},
        {0, ui::Key_Down, 63, 80, true},
        {0, ui::Key_Home, 127, 80, true},
        {0, ui::Key_End, 0, 80, true},
        {0, ui::Key_PageUp, 96, 80, true},
        {0, ui::Key_PageDown, 32, 80, true},
        {shift, ui::Key_Left, 64, 79, true},
        {shift, ui::Key_PageUp, 64, 96, true},
        {shift, ui::Key_End, 64, 0, true},
        {ui::kModifierCtrl, ui::Key_Up, 64, 80, false},
        {0, 'A', 64, 80, false},
        {0, ui::Key_Escape, 64, 80, false},
    };
    for (const Case& c : cases) {
        MidiRange& r = range(item());
        r.setLowValue(64);
        r.setHighValue(80);
        setModifiers(c.modifiers);
        // The event is const, yet the handler marks it as handled, and the flag is read back
        // below.
        const KeyEvent event{.key = c.key};
        r.onKeyDown(event);
        EXPECT_EQ(r.value(true), c.low) << std::hex << c.key << " " << c.modifiers;
        EXPECT_EQ(r.value(false), c.high) << std::hex << c.key << " " << c.modifiers;
        EXPECT_EQ(event.handled, c.handled) << std::hex << c.key << " " << c.modifiers;
    }
}

TEST_F(RangeValues, PageKeysStopAtTheEndsOfTheRange) {
    MidiRange& r = range(item());
    r.setLowValue(127);
    r.onKeyDown(KeyEvent{.key = ui::Key_PageUp});
    r.setLowValue(0);
    r.onKeyDown(KeyEvent{.key = ui::Key_PageDown});
    EXPECT_EQ(rig.sent(), Log{});
}

TEST_F(RangeValues, TheWheelStepsOneEndAndTakesTheFocus) {
    MidiRange& r = range(item());
    r.setLowValue(10);
    r.setHighValue(20);
    // A delta of 120 is one step up, 10 to 11, and -120 one step down, 20 to 19. A delta of 0
    // moves neither end.
    r.onMouseWheel(MouseEvent{.delta = 120});
    EXPECT_TRUE(r.isFocused());
    EXPECT_EQ(r.value(true), 11);
    setModifiers(ui::kModifierShift);
    r.onMouseWheel(MouseEvent{.delta = -120});
    EXPECT_EQ(r.value(false), 19);
    r.onMouseWheel(MouseEvent{.delta = 0});
    EXPECT_EQ(r.text(), "11|19");
}

TEST_F(RangeValues, ThePianoFormIs324PixelsWideAtOneUnit) {
    RangeInfo info = item();
    EXPECT_EQ(range(info).defaultWidth(), 90) << "the slider form: the template's width";
    info.piano = true;
    EXPECT_EQ(range(info).defaultWidth(), 324);
    info.width = 200;
    EXPECT_EQ(range(info).defaultWidth(), 324) << "the key columns decide, not the item";
    EXPECT_EQ(range(info).accessibilityId(), 8);
}

// A change reports to the panel, whose slots may take the control away: nothing after that
// touches it (the sanitizer sees any use).
TEST_F(RangeValues, AControlTakenAwayByAReportIsNotTouchedAgain) {
    RangeInfo info = item();
    info.no_reverse = true;
    for (bool changeLow : {true, false}) {
        MidiRange& r = range(info);
        // These values make the other end follow in both rounds: a low end of 60 pushes 50 up, and
        // a high end of 40 pulls 60 down. Without that there would be no second signal to cut
        // short.
        r.setLowValue(changeLow ? -1 : 60);
        r.setHighValue(changeLow ? 50 : -1);
        rig.panel.take();
        // The connection ends with each round, so the next round's signal cannot run this lambda
        // for a control that is already destroyed.
        qv::scoped_connection gone = rig.panel.paramChangedSignal().connect(
            [&](const ParamInfo&, int) { rig.panel.destroy(&r); });
        r.changeValue(changeLow, changeLow ? 60 : 40);
        // Both changed reports come before the first param signal, whose slot destroys the
        // control. The signal for the other end, which follows in the first test, is therefore
        // missing.
        const Log expected = changeLow
                                 ? Log{"changed Keys 60 0", "changed Keys 60 1", "param 460010 60"}
                                 : Log{"changed Keys 40 0", "changed Keys 40 1", "param 460011 40"};
        EXPECT_EQ(rig.panel.take(), expected) << "the reports and the first signal only";
    }
}

} // namespace
} // namespace kvtest
