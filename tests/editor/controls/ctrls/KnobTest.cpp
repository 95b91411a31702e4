/*
 * Checks a MIDI knob from three sides: the picture it paints, the input it takes from mouse, keys
 * and incoming MIDI, and the messages it sends. Each test builds its knobs on the panel of the
 * rig, drives them directly and compares the outcome. Notices to the panel come from
 * rig.panel.take() and outgoing messages from rig.sent(); reading either one empties it, so the
 * reads must follow the order of the steps. Drawings go to a RecordingPainter, whose calls the
 * helpers turn into screen angles. A knob without a value holds -1.
 */
#include "CtrlFixture.h"
#include "editor/controls/ctrls/MidiKnob.h"
#include "support/ui/RecordingPainter.h"
#include "ui/input/KeyCodes.h"
#include "ui/platform/PlatformServices.h"

#include <cmath>
#include <numbers>
#include <optional>

namespace kvtest {
namespace {

// An arc as the screen shows it: degrees counter-clockwise from 3 o'clock.
struct ScreenArc {
    double start;
    double end;
};

// Recorded angles grow clockwise because y points down, so the sign is flipped: pi/2, which lies
// at 6 o'clock, becomes -90.
double ScreenDegrees(float yDownRadians) {
    return -double(yDownRadians) * 180 / std::numbers::pi;
}

// The difference of two angles in degrees, folded into -180..180.
double AngleDiff(double a, double b) {
    // remainder() takes off the nearest whole number of turns, so 315 against -45 gives 0 where a
    // plain subtraction would give 360.
    return std::remainder(a - b, 360.0);
}

// The arcs a drawing stroked, in the order drawn.
std::vector<ScreenArc> Arcs(const RecordingPainter& recorder) {
    std::vector<ScreenArc> arcs;
    // One stroked path can hold several arcs, and each counts on its own. The tests rely on the
    // order: the track is arcs[0], the value arc arcs[1].
    for (const PaintCall& call : recorder.calls())
        if (call.op == "stroke" && call.shape.starts_with("path"))
            for (const ui::Path::Segment& s : call.segments)
                if (s.kind == ui::Path::Segment::Arc)
                    arcs.push_back({ScreenDegrees(s.startAngle), ScreenDegrees(s.endAngle)});
    return arcs;
}

// The direction of the pointer line on the screen, in degrees counter-clockwise from 3 o'clock.
std::optional<double> PointerAngle(const RecordingPainter& recorder) {
    // The values hold x1, y1, x2, y2; the y difference is negated because y points down. The first
    // stroked line counts as the pointer, and nullopt means that none was drawn.
    for (const PaintCall& call : recorder.calls())
        if (call.op == "stroke" && call.shape == "line")
            return std::atan2(-(call.values[3] - call.values[1]), call.values[2] - call.values[0]) *
                   180 / std::numbers::pi;
    return std::nullopt;
}

class KnobTest : public CtrlTest {
protected:
    MidiKnob& knob(const KnobInfo& info) { return rig.panel.make<MidiKnob>(rig.window, info); }
    static KnobInfo item(int max = 127) { return ParamItem<KnobInfo>("Reverb", max); }
    // A knob of 0..127 on controller 91 of channel 0, without an address.
    static KnobInfo controllerItem(int channel = 0) {
        KnobInfo info = item();
        info.address = MidiParam::kNoAddress;
        info.controller = 91;
        info.channel = int8_t(channel);
        return info;
    }
    void drawInto(MidiKnob& k, RecordingPainter& recorder) {
        // The panel stays horizontal after the call, so a test that needs the text line must not
        // draw through here.
        rig.panel.layout = ui::Horizontal; // no text line
        k.setRect({0, 0, 60, 60});
        k.draw(recorder.painter(), k.localRect());
    }
};

TEST_F(KnobTest, TheValueTurnsClockwiseFromLowerLeftAndTheArcFillsFromMin) {
    MidiKnob& k = knob(item());
    k.setValue(64);
    RecordingPainter recorder;
    drawInto(k, recorder);
    // The knob sweeps 270 degrees, from 225 at min down to -45 at max. The value 64 lies 136.06
    // degrees along it.
    const double a = 225 - 270 * 64 / 127.0;
    EXPECT_NEAR(a, 88.94, 0.01);
    ASSERT_TRUE(PointerAngle(recorder));
    EXPECT_NEAR(AngleDiff(*PointerAngle(recorder), a), 0, 0.5) << "just right of the top";
    const auto arcs = Arcs(recorder);
    ASSERT_EQ(arcs.size(), 2u);
    EXPECT_NEAR(AngleDiff(arcs[0].start, -45), 0, 0.01) << "the track";
    EXPECT_NEAR(AngleDiff(arcs[0].end, 225), 0, 0.01);
    EXPECT_NEAR(AngleDiff(arcs[1].start, a), 0, 0.01)
        << "the value arc, counter-clockwise up to min";
    EXPECT_NEAR(AngleDiff(arcs[1].end, 225), 0, 0.01);
}

TEST_F(KnobTest, AnglesAtTheEndsAndOfAnEmptyRange) {
    struct Case {
        int min, max, value;
        double angle;
    };
    // The range 5..5 has no width to divide by. Its one value must stand where a maximum stands,
    // so the value arc covers the whole track.
    for (const Case& c : {Case{0, 127, 0, 225}, Case{0, 127, 127, -45}, Case{5, 5, 5, -45}}) {
        KnobInfo info = item(c.max);
        info.min = c.min;
        MidiKnob& k = knob(info);
        k.setValue(c.value);
        EXPECT_NEAR(k.valueAngle(c.value), c.angle, 1e-9) << c.min << ".." << c.max;
        RecordingPainter recorder;
        drawInto(k, recorder);
        const auto arcs = Arcs(recorder);
        ASSERT_EQ(arcs.size(), 2u);
        EXPECT_NEAR(AngleDiff(arcs[1].start, c.angle), 0, 0.01);
        EXPECT_NEAR(AngleDiff(arcs[1].end, 225), 0, 0.01);
    }
}

TEST_F(KnobTest, AnOffsetArcRunsFromTheShownZero) {
    KnobInfo info = item();
    info.offset = -64;
    MidiKnob& k = knob(info);
    // With offset -64 the raw value 64 is shown as 0, so the arc starts at the angle of raw 64,
    // 88.94, and not at min.
    const double zero = 225 - 270 * 64 / 127.0;
    k.setValue(64);
    // At the shown zero the value arc would have no length and must not be stroked. Each drawing
    // gets its own recorder, which keeps the two counts apart.
    RecordingPainter at64;
    drawInto(k, at64);
    EXPECT_EQ(Arcs(at64).size(), 1u) << "only the track";
    k.setValue(100);
    // Raw 100 lies at 225 - 212.60 = 12.40, so the arc runs from there counter-clockwise to 88.94.
    RecordingPainter at100;
    drawInto(k, at100);
    ASSERT_EQ(Arcs(at100).size(), 2u);
    EXPECT_NEAR(AngleDiff(Arcs(at100)[1].start, k.valueAngle(100)), 0, 0.01);
    EXPECT_NEAR(AngleDiff(Arcs(at100)[1].end, zero), 0, 0.01);
}

TEST_F(KnobTest, AnUnsetKnobDrawsNoPointer) {
    MidiKnob& k = knob(item());
    RecordingPainter recorder;
    drawInto(k, recorder);
    EXPECT_FALSE(PointerAngle(recorder));
    EXPECT_EQ(Arcs(recorder).size(), 1u);
}

TEST_F(KnobTest, AVerticalPanelShowsTheTitleOrTheValueAboveTheKnob) {
    KnobInfo info = item();
    info.value_title = true;
    MidiKnob& k = knob(info);
    k.setRect({0, 0, 60, 90});
    // Draws afresh on each call, so the list follows the present value and layout. drawInto()
    // can't serve here because it turns the panel horizontal.
    auto texts = [&k] {
        RecordingPainter recorder;
        k.draw(recorder.painter(), k.localRect());
        std::vector<std::string> out;
        for (const PaintCall& call : recorder.calls())
            if (call.op == "text")
                out.push_back(call.text);
        return out;
    };
    EXPECT_EQ(texts(), Log{"Reverb"}) << "unset: the title";
    k.setValue(42);
    EXPECT_EQ(texts(), Log{"42"});
    EXPECT_GE(k.circleRect().y, 22) << "the knob lies below the text line";
    rig.panel.layout = ui::Horizontal;
    EXPECT_EQ(texts(), Log{}) << "no text line on a horizontal panel";
}

TEST_F(KnobTest, ADisabledKnobOnAHorizontalPanelIsADeletedDisc) {
    MidiKnob& k = knob(item());
    // Set first, so that the missing pointer and arcs come from the disabled state and not from an
    // unset value.
    k.setValue(64);
    k.setEnabled(false);
    RecordingPainter recorder;
    drawInto(k, recorder);
    EXPECT_EQ(Arcs(recorder).size(), 0u);
    EXPECT_FALSE(PointerAngle(recorder));
}

TEST_F(KnobTest, AUserChangeIsShownReportedSentAndAskedBack) {
    MidiKnob& k = knob(item());
    std::vector<int> values;
    k.valueSignal.connect([&](int v) { values.push_back(v); });
    // The value is cut to the maximum before anything is reported, so the notices, the message
    // (7F) and the signal all carry 127. A request for the same address follows the change.
    k.changeValue(300);
    EXPECT_EQ(k.value(), 127) << "clamped";
    EXPECT_EQ(k.text(), "127");
    EXPECT_EQ(rig.panel.take(), (Log{"updated Reverb 127 0", "enabling Reverb",
                                     "changed Reverb 127 0", "param 460010 127"}));
    EXPECT_EQ(rig.sent(), (Log{"change 460010 7F", "request 460010"}));
    k.changeValue(127);
    EXPECT_EQ(rig.panel.take(), Log{}) << "the same value reports nothing";
    EXPECT_EQ(rig.sent(), Log{}) << "and sends nothing";
    EXPECT_EQ(values, std::vector<int>{127});
}

TEST_F(KnobTest, PageKeysStepThroughTheGrid) {
    MidiKnob& k = knob(item());
    k.setValue(64);
    std::vector<int> seen;
    // 64 goes to 96, the next step would reach 128 and stops at 127, and the third key leaves it
    // there.
    for (int i = 0; i < 3; ++i) {
        k.onKeyDown(KeyEvent{.key = ui::Key_PageUp});
        seen.push_back(k.value());
    }
    EXPECT_EQ(seen, (std::vector<int>{96, 127, 127}));
    k.setValue(10);
    k.onKeyDown(KeyEvent{.key = ui::Key_PageDown});
    EXPECT_EQ(k.value(), 0);
    k.onKeyDown(KeyEvent{.key = ui::Key_Home});
    EXPECT_EQ(k.value(), 127);
    k.onKeyDown(KeyEvent{.key = ui::Key_End});
    EXPECT_EQ(k.value(), 0);
    // The modifier is set in the platform services, not in the event. The value is 0 here, so a
    // Home that got through would show as 127.
    rig.app.services().modifiers = ui::kModifierShift;
    k.onKeyDown(KeyEvent{.key = ui::Key_Home});
    EXPECT_EQ(k.value(), 0) << "keys with a modifier do nothing";
}

TEST_F(KnobTest, TypedDigitsAreTakenOnceWhenTheTimerFires) {
    MidiKnob& k = knob(item());
    // Digits only collect until the timer fires, so no 4 goes out on the way to 42. The test calls
    // timeout() itself and needn't wait 750 ms.
    k.onChar(CharEvent{.ch = '4'});
    k.onChar(CharEvent{.ch = '2'});
    EXPECT_TRUE(k.typeAheadTimer().isActive());
    EXPECT_EQ(k.typeAheadTimer().interval(), 750);
    EXPECT_EQ(rig.sent(), Log{}) << "nothing before the timer";
    k.typeAheadTimer().timeout();
    EXPECT_EQ(k.value(), 42);
    EXPECT_EQ(rig.sent(), (Log{"change 460010 2A", "request 460010"}));
    k.typeAheadTimer().timeout();
    EXPECT_EQ(rig.sent(), Log{}) << "once";

    // Typed input beyond the maximum is dropped, unlike changeValue(300), which clamps.
    for (char ch : {'2', '0', '0'})
        k.onChar(CharEvent{.ch = ch});
    k.typeAheadTimer().timeout();
    EXPECT_EQ(k.value(), 42) << "200 lies outside the range";
    EXPECT_EQ(rig.sent(), Log{});
}

TEST_F(KnobTest, ResetAllControllersShowsTheControllersRestingValueWithoutSending) {
    struct Case {
        int controller;
        int expected;
    };
    // Controller 121 is Reset All Controllers. Pan (10) goes to its centre 64, expression (11) to
    // 127 and modulation (1) to 0, while volume (7) keeps its 33. The message comes on channel 5
    // and the knobs are on channel 0, yet they follow it.
    for (const Case& c : {Case{10, 64}, Case{11, 127}, Case{1, 0}, Case{7, 33}}) {
        KnobInfo info = controllerItem();
        info.controller = int8_t(c.controller);
        MidiKnob& k = knob(info);
        k.setValue(33);
        rig.panel.take();
        rig.receiveController(k, 5, 121, 0);
        EXPECT_EQ(k.value(), c.expected) << "controller " << c.controller;
        EXPECT_EQ(rig.panel.take(), Log{}) << "no notice";
    }
    EXPECT_EQ(rig.sent(), Log{});
}

TEST_F(KnobTest, OnlyItsOwnControllerOnItsChannelIsShown) {
    // The first two messages differ from the knob in one point each, the third matches in both
    // channel and controller. The received 50 must not be sent back out.
    MidiKnob& k = knob(controllerItem(2));
    rig.receiveController(k, 3, 91, 50);
    EXPECT_EQ(k.value(), -1) << "another channel";
    rig.receiveController(k, 2, 93, 50);
    EXPECT_EQ(k.value(), -1) << "another controller";
    k.setValue(0);
    rig.receiveController(k, 2, 91, 50);
    EXPECT_EQ(k.value(), 50);
    EXPECT_EQ(rig.sent(), Log{});

    MidiKnob& unbound = knob(controllerItem(-1));
    rig.receiveController(unbound, 15, 91, 50);
    EXPECT_EQ(unbound.value(), -1) << "channel -1 never matches";
}

TEST_F(KnobTest, AControllerKnobSendsOnlyTheControlChange) {
    MidiKnob& k = knob(controllerItem(3));
    // Without an address there is nothing to ask back, so no request follows the control change.
    k.changeValue(100);
    EXPECT_EQ(rig.sent(), Log{"cc 3 91 100"});
}

TEST_F(KnobTest, NoControlChangeWithoutAValidChannelOrValue) {
    // The channel and value fill the bytes of the message as they stand: channel -1 would make
    // the status 0xFF (System Reset) and a value above 127 another status byte.
    struct Case {
        int channel;
        int min, max;
        int value;
    };
    // Each case breaks one limit alone: a channel below 0 or above 15, a value above 127 or below
    // 0. The last two ranges contain their values, so clamping can't be what stops the message.
    for (const Case& c :
         {Case{-1, 0, 127, 64}, Case{16, 0, 127, 64}, Case{0, 0, 255, 200}, Case{0, -10, 10, -5}}) {
        KnobInfo info = controllerItem(c.channel);
        info.min = c.min;
        info.max = c.max;
        knob(info).changeValue(c.value);
        EXPECT_EQ(rig.sent(), Log{}) << "channel " << c.channel << " value " << c.value;
    }
}

TEST_F(KnobTest, ResetGesturesSetTheDefault) {
    // With no default given the middle of the range serves: 49.5 for 0..99, taken as 50.
    KnobInfo info = item(99);
    MidiKnob& k = knob(info);
    EXPECT_EQ(k.defaultValue(), 50);
    // Moved off the default before each gesture, or an ignored gesture would pass unnoticed.
    k.setValue(3);
    k.onMouseDoubleClick(MouseEvent{.button = 1});
    EXPECT_EQ(k.value(), 50);
    k.setValue(3);
    rig.app.services().buttons = ui::kButtonMiddle;
    k.onMouseDown(MouseEvent{.button = 4});
    EXPECT_EQ(k.value(), 50);

    info.default_ = 7;
    EXPECT_EQ(knob(info).defaultValue(), 7);
}

TEST_F(KnobTest, ARightReleaseReportsToThePanelWithoutChangingTheValue) {
    MidiKnob& k = knob(item());
    k.setValue(5);
    rig.panel.take();
    // The notice carries 0 and 1, where a change to 127 carries 127 and 0. Its first number is not
    // the knob's value, and the second tells the two events apart.
    k.onMouseUp(MouseEvent{.button = 2});
    EXPECT_EQ(rig.panel.take(), Log{"changed Reverb 0 1"});
    EXPECT_EQ(k.value(), 5);
}

TEST_F(KnobTest, ReceivedDataIsShownWithoutSending) {
    MidiKnob& k = knob(item());
    // Incoming data gives the "updated" and "enabling" notices of a user change, but neither
    // "changed" nor "param".
    rig.receive(k, kAddress, 77);
    EXPECT_EQ(k.value(), 77);
    EXPECT_EQ(rig.panel.take(), (Log{"updated Reverb 77 0", "enabling Reverb"}));
    EXPECT_EQ(rig.sent(), Log{});
    k.resetValues();
    EXPECT_EQ(k.value(), -1);
}

} // namespace
} // namespace kvtest
