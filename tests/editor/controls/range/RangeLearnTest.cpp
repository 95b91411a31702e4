/*
 * Checks how one end of a range is selected and then set from a played note, a velocity or typed
 * digits. A right click, F2 or startWaiting selects an end, which starts a blink timer; a value
 * that is accepted goes to the device and ends the selection. The tests drive the handlers
 * directly and fire the timers by calling timeout(), so nothing waits for real time. Values start
 * at -1, meaning unset, and messages to the device are read back through rig.sent().
 */
#include "RangeFixture.h"
#include "support/ui/RecordingPainter.h"
#include "ui/input/KeyCodes.h"

namespace kvtest {
namespace {

// Relies on the function keys having consecutive codes.
constexpr int kF2 = ui::Key_F1 + 1;

class RangeLearn : public RangeTest {
protected:
    // Hands the range a short message as if the piano had played it.
    void play(MidiRange& r, int status, int data1, int data2) {
        r.onReceive(rig.device().MidiIn,
                    MidiMessage(uint8_t(status), uint8_t(data1), uint8_t(data2)));
    }
    // Button 2 is the right button. With y at 11, half the height of 22, only x decides the
    // outcome.
    static MouseEvent rightClick(int x) { return MouseEvent{.button = 2, .x = x, .y = 11}; }
};

// The low half of the status byte is the channel: 0x93 is a Note On on the fourth one, and it is
// learnt like any other. A Note On of velocity 0 counts as a Note Off by MIDI convention, so it
// must leave the selection waiting.
TEST_F(RangeLearn, ANoteOnSetsTheSelectedEndSendsItAndStopsTheBlink) {
    MidiRange& r = range(noteItem());
    r.onContextMenu(rightClick(10));
    EXPECT_TRUE(r.waitingLow());
    EXPECT_TRUE(r.blinkTimer().isActive());
    EXPECT_EQ(r.blinkTimer().interval(), 333);
    EXPECT_FALSE(r.blinkOn()) << "the text is hidden at once";
    r.blinkTimer().timeout();
    EXPECT_TRUE(r.blinkOn());
    r.blinkTimer().timeout();
    EXPECT_FALSE(r.blinkOn());

    play(r, 0x83, 60, 100);
    play(r, 0x93, 60, 0);
    EXPECT_TRUE(r.waitingLow()) << "a Note Off and a Note On of velocity 0 do not count";
    play(r, 0x93, 60, 100);
    EXPECT_EQ(r.value(true), 60);
    EXPECT_EQ(r.value(false), -1) << "one Note On sets one end";
    EXPECT_FALSE(r.isWaiting());
    EXPECT_FALSE(r.blinkTimer().isActive());
    // 3C is 60 in hex. The change is followed by a request for the same address.
    EXPECT_EQ(rig.sent(), (Log{"change 460010 3C", "request 460010"}));

    play(r, 0x90, 72, 100);
    EXPECT_EQ(r.value(true), 60) << "no selection: notes are ignored";
}

// The control is 90 wide, so 0 to 44 selects the low end and 45 to 90 the high one, with x 90
// still inside. Each case takes a new range, so no selection carries over.
TEST_F(RangeLearn, ARightClickSelectsTheEndOfItsHalfWithinTheControl) {
    struct Case {
        int x;
        bool low, high;
    };
    const Case cases[] = {{0, true, false},  {44, true, false},  {45, false, true},
                          {90, false, true}, {91, false, false}, {-1, false, false}};
    for (const Case& c : cases) {
        MidiRange& r = range(noteItem());
        r.onContextMenu(rightClick(c.x));
        EXPECT_EQ(r.waitingLow(), c.low) << c.x;
        EXPECT_EQ(r.waitingHigh(), c.high) << c.x;
    }
    MidiRange& plain = range(item());
    plain.onContextMenu(rightClick(10));
    EXPECT_FALSE(plain.isWaiting()) << "neither a note nor a velocity";
}

// The message carries note 36 and velocity 99, and a velocity range must take the second: 63 in
// hex is 99.
TEST_F(RangeLearn, AVelocityRangeLearnsTheVelocityForTheHighEnd) {
    RangeInfo info = item();
    info.velocity = true;
    info.paramHigh.velocity = true;
    MidiRange& r = range(info);
    r.onContextMenu(rightClick(80));
    play(r, 0x9F, 36, 99);
    EXPECT_EQ(r.value(false), 99);
    EXPECT_EQ(rig.sent(), (Log{"change 460011 63", "request 460011"}));
}

// From no selection F2 starts with the low end and then alternates. The handled flag is checked as
// well, because a key the range does not use has to stay free for others.
TEST_F(RangeLearn, F2CyclesLowHighLowAndEscapeEndsTheSelection) {
    MidiRange& r = range(noteItem());
    std::vector<std::string> seen;
    for (int i = 0; i < 3; ++i) {
        const KeyEvent f2{.key = kF2};
        r.onKeyDown(f2);
        EXPECT_TRUE(f2.handled);
        seen.push_back(r.waitingLow() ? "low" : r.waitingHigh() ? "high" : "none");
    }
    EXPECT_EQ(seen, (Log{"low", "high", "low"}));
    const KeyEvent escape{.key = ui::Key_Escape};
    r.onKeyDown(escape);
    EXPECT_TRUE(escape.handled);
    EXPECT_FALSE(r.isWaiting());
    EXPECT_FALSE(r.blinkTimer().isActive());
    const KeyEvent again{.key = ui::Key_Escape};
    r.onKeyDown(again);
    EXPECT_FALSE(again.handled) << "without a selection Escape is left to the window";

    MidiRange& plain = range(item());
    const KeyEvent f2{.key = kF2};
    plain.onKeyDown(f2);
    EXPECT_FALSE(plain.isWaiting());
    EXPECT_FALSE(f2.handled);
}

// Each step selects an end again, since the one before has ended the selection. The reported value
// is for the low end while the high end waits, so a report for either address counts.
TEST_F(RangeLearn, ThePressTheFocusAndAReportedValueEndTheSelection) {
    MidiRange& r = range(noteItem());
    r.startWaiting(true);
    r.onMouseDown(MouseEvent{.button = 4, .x = 45, .y = 11});
    EXPECT_FALSE(r.isWaiting()) << "any press";
    r.startWaiting(false);
    r.onKillFocus();
    EXPECT_FALSE(r.isWaiting()) << "the focus lost";
    r.startWaiting(false);
    rig.receive(r, kAddress, 30);
    EXPECT_FALSE(r.isWaiting()) << "the piano reported the other end";
    r.startWaiting(true);
    r.setLowValue(30);
    EXPECT_FALSE(r.isWaiting()) << "even the value shown already";
    r.startWaiting(true);
    r.resetValues();
    EXPECT_TRUE(r.isWaiting()) << "forgetting the values keeps it";
}

// Digits are gathered until the type-ahead timer fires, and nothing is sent before that. The line
// feed is skipped, so the text reads 90, and the 5 typed without a selection is not kept.
TEST_F(RangeLearn, ATypedValueSetsTheSelectedEndWhenTheTypeAheadEnds) {
    MidiRange& r = range(noteItem());
    r.onChar(CharEvent{.ch = '5'});
    EXPECT_FALSE(r.typeAheadTimer().isActive()) << "typing without a selection does nothing";

    r.startWaiting(false);
    for (char ch : {'9', '\n', '0'})
        r.onChar(CharEvent{.ch = ch});
    EXPECT_TRUE(r.typeAheadTimer().isActive());
    EXPECT_EQ(r.typeAheadTimer().interval(), 750);
    EXPECT_EQ(rig.sent(), Log{});
    r.typeAheadTimer().timeout();
    EXPECT_EQ(r.value(false), 90);
    EXPECT_FALSE(r.isWaiting());
    EXPECT_EQ(rig.sent(), (Log{"change 460011 5A", "request 460011"}));

    // A rejected value changes nothing and the end stays selected. The empty log holds because
    // sent() starts afresh after each reading.
    r.startWaiting(true);
    for (char ch : {'2', '0', '0'})
        r.onChar(CharEvent{.ch = ch});
    r.typeAheadTimer().timeout();
    EXPECT_EQ(r.value(true), -1) << "200 lies outside the low end's range";
    EXPECT_TRUE(r.isWaiting());
    EXPECT_EQ(rig.sent(), Log{});
}

// Selecting an end hides its text at once and each timeout toggles it; the other end's text stays
// throughout.
TEST_F(RangeLearn, TheSelectedEndsTextBlinks) {
    MidiRange& r = range(noteItem());
    r.setLowValue(40);
    r.setHighValue(70);
    auto texts = [&r] {
        RecordingPainter recorder;
        r.draw(recorder.painter(), r.localRect());
        Log out;
        for (const PaintCall& call : recorder.calls())
            if (call.op == "text")
                out.push_back(call.text);
        return out;
    };
    EXPECT_EQ(texts(), (Log{"40", "70"}));
    r.startWaiting(false);
    EXPECT_EQ(texts(), Log{"40"});
    r.blinkTimer().timeout();
    EXPECT_EQ(texts(), (Log{"40", "70"}));
}

} // namespace
} // namespace kvtest
