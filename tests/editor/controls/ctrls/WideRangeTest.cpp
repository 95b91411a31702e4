#include "CtrlFixture.h"
#include "editor/controls/ctrls/MidiKnob.h"
#include "editor/controls/edit/MidiEdit.h"
#include "editor/controls/eg/EgNode.h"
#include "editor/controls/eg/MidiEgCtrl.h"
#include "editor/controls/range/MidiRange.h"
#include "midi/messages/Iter.h"
#include "support/ui/RecordingPainter.h"
#include "ui/input/KeyCodes.h"
#include "ui_dialogs/values/FakePointer.h"

#include <climits>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace kvtest {
namespace {

// A value control over min..max (0..INT_MAX is a parameter of five bytes without "max"), as
// the gestures see it; the range stands for its low end.
struct WideKind {
    const char* name;
    std::function<ui::Widget&(ControlRig&, FakePointer&, int min, int max)> make;
    std::function<void(ui::Widget&, int)> show;
    std::function<int(ui::Widget&)> value;
    // A press off any bar: it starts a drag with the hidden pointer.
    ui::Point press;
};

template <class Info>
Info WideItem(const std::string& title, int min, int max) {
    Info info = ParamItem<Info>(title, max, MidiParam::kNoAddress);
    info.min = min;
    info.size = 5;
    return info;
}

MidiKnob& Knob(ui::Widget& w) {
    return dynamic_cast<MidiKnob&>(w);
}
MidiEdit& Edit(ui::Widget& w) {
    return dynamic_cast<MidiEdit&>(w);
}
MidiRange& Range(ui::Widget& w) {
    return dynamic_cast<MidiRange&>(w);
}

MidiEdit& MakeEdit(ControlRig& rig, FakePointer& pointer, EditInfo info) {
    MidiEdit& e = rig.panel.make<MidiEdit>(rig.window, info, pointer);
    e.setRect({0, 0, 200, 40});
    return e;
}

MidiRange& MakeRange(ControlRig& rig, FakePointer& pointer, int min, int max) {
    RangeInfo info = WideItem<RangeInfo>("Span", min, max);
    info.paramHigh = info;
    MidiRange& r = rig.panel.make<MidiRange>(rig.window, info, pointer);
    r.setRect({0, 0, 90, 22});
    return r;
}

const WideKind kKnob{"Knob",
                     [](ControlRig& rig, FakePointer& pointer, int min, int max) -> ui::Widget& {
                         return rig.panel.make<MidiKnob>(
                             rig.window, WideItem<KnobInfo>("Depth", min, max), pointer);
                     },
                     [](ui::Widget& w, int v) { Knob(w).setValue(v); },
                     [](ui::Widget& w) { return Knob(w).value(); },
                     {30, 30}};

const WideKind kEdit{"Edit",
                     [](ControlRig& rig, FakePointer& pointer, int min, int max) -> ui::Widget& {
                         return MakeEdit(rig, pointer, WideItem<EditInfo>("Depth", min, max));
                     },
                     [](ui::Widget& w, int v) { Edit(w).setValue(v); },
                     [](ui::Widget& w) { return Edit(w).value(); },
                     {100, 0}};

// A combo steps the other way round: down the list is up in value.
const WideKind kCombo{"Combo",
                      [](ControlRig& rig, FakePointer& pointer, int min, int max) -> ui::Widget& {
                          EditInfo info = WideItem<EditInfo>("Depth", min, max);
                          info.combo = true;
                          return MakeEdit(rig, pointer, info);
                      },
                      [](ui::Widget& w, int v) { Edit(w).setValue(v); },
                      [](ui::Widget& w) { return Edit(w).value(); },
                      {}};

// A grid of two rows, in which Up and Down move by a whole row.
const WideKind kRadio{"Radio",
                      [](ControlRig& rig, FakePointer& pointer, int min, int max) -> ui::Widget& {
                          EditInfo info = WideItem<EditInfo>("Depth", min, max);
                          info.radio = true;
                          info.radio_rows = 2;
                          return MakeEdit(rig, pointer, info);
                      },
                      [](ui::Widget& w, int v) { Edit(w).setValue(v); },
                      [](ui::Widget& w) { return Edit(w).value(); },
                      {}};

const WideKind kRange{"Range",
                      [](ControlRig& rig, FakePointer& pointer, int min, int max) -> ui::Widget& {
                          return MakeRange(rig, pointer, min, max);
                      },
                      [](ui::Widget& w, int v) { Range(w).setLowValue(v); },
                      [](ui::Widget& w) { return Range(w).value(true); },
                      {5, 11}};

enum class Gesture {
    DoubleClick,
    PageUp,
    DragStart,
    DragPastStart,
    Up,
    Right,
    Down,
    Left,
    WheelUp,
    WheelDown,
    ForwardButton,
    BackButton,
    LowerArrow,
    UpperArrow,
};

struct WideCase {
    const WideKind* kind;
    Gesture gesture;
    int min, max;
    // The value the control shows before the gesture; -1 leaves it unset.
    int start;
    // The value afterwards, or for a drag start where the hidden pointer is put first.
    std::string expected;
};

std::string Name(const WideCase& c) {
    static const char* const gestures[] = {
        "DoubleClick",   "PageUp",     "DragStart",  "DragPastStart", "Up",
        "Right",         "Down",       "Left",       "WheelUp",       "WheelDown",
        "ForwardButton", "BackButton", "LowerArrow", "UpperArrow"};
    return std::string(c.kind->name) + gestures[int(c.gesture)];
}

void PrintTo(const WideCase& c, std::ostream* os) {
    *os << Name(c);
}

// The middle of 0..INT_MAX, where a default without "default" lies, and the first page step
// up from 0 on the grid of quarters around it.
const std::string kMiddle = std::to_string(1 << 30);
const std::string kFirstPage = std::to_string(1 << 29);
const std::string kTop = std::to_string(INT_MAX);
const std::string kBottom = std::to_string(INT_MIN);

// A one-step move at the end it heads for: the range as the loader gives a parameter of five
// bytes without "max" at the top, the full int at the bottom.
WideCase AtTop(const WideKind& kind, Gesture gesture) {
    return {&kind, gesture, 0, INT_MAX, INT_MAX, kTop};
}
WideCase AtBottom(const WideKind& kind, Gesture gesture) {
    return {&kind, gesture, INT_MIN, INT_MAX, INT_MIN, kBottom};
}

const WideCase kCases[] = {
    {&kKnob, Gesture::DoubleClick, 0, INT_MAX, 3, kMiddle},
    {&kKnob, Gesture::PageUp, 0, INT_MAX, 0, kFirstPage},
    {&kKnob, Gesture::DragStart, 0, INT_MAX, -1, "warp 505,30"},
    {&kEdit, Gesture::DoubleClick, 0, INT_MAX, 3, kMiddle},
    {&kEdit, Gesture::PageUp, 0, INT_MAX, 0, kFirstPage},
    {&kEdit, Gesture::DragStart, 0, INT_MAX, -1, "warp 505,0"},
    // A range's default is its full span, and an unset end drags from its own limit.
    {&kRange, Gesture::DoubleClick, 0, INT_MAX, 3, "0"},
    {&kRange, Gesture::PageUp, 0, INT_MAX, 0, kFirstPage},
    {&kRange, Gesture::DragStart, 0, INT_MAX, -1, "warp 5.50,11"},
    // The pointer a few pixels before the span's start reaches the minimum of a range below 0.
    {&kKnob, Gesture::DragPastStart, -10, 10, 0, "-10"},
    {&kEdit, Gesture::DragPastStart, -10, 10, 0, "-10"},
    {&kRange, Gesture::DragPastStart, -10, 10, 0, "-10"},
    AtTop(kKnob, Gesture::Up),
    AtTop(kKnob, Gesture::Right),
    AtTop(kKnob, Gesture::WheelUp),
    AtTop(kKnob, Gesture::ForwardButton),
    AtBottom(kKnob, Gesture::Down),
    AtBottom(kKnob, Gesture::Left),
    AtBottom(kKnob, Gesture::WheelDown),
    AtBottom(kKnob, Gesture::BackButton),
    AtTop(kEdit, Gesture::Up),
    AtTop(kEdit, Gesture::Right),
    AtTop(kEdit, Gesture::WheelUp),
    AtTop(kEdit, Gesture::ForwardButton),
    AtBottom(kEdit, Gesture::Down),
    AtBottom(kEdit, Gesture::Left),
    AtBottom(kEdit, Gesture::WheelDown),
    AtBottom(kEdit, Gesture::BackButton),
    AtTop(kCombo, Gesture::Down),
    AtTop(kCombo, Gesture::Right),
    AtTop(kCombo, Gesture::WheelDown),
    AtTop(kCombo, Gesture::BackButton),
    AtTop(kCombo, Gesture::LowerArrow),
    AtBottom(kCombo, Gesture::Up),
    AtBottom(kCombo, Gesture::Left),
    AtBottom(kCombo, Gesture::WheelUp),
    AtBottom(kCombo, Gesture::ForwardButton),
    AtBottom(kCombo, Gesture::UpperArrow),
    // Four values in two rows of two at either end of the int.
    {&kRadio, Gesture::Down, INT_MAX - 3, INT_MAX, INT_MAX, kTop},
    {&kRadio, Gesture::Right, INT_MAX - 3, INT_MAX, INT_MAX, kTop},
    {&kRadio, Gesture::Up, INT_MIN, INT_MIN + 3, INT_MIN, kBottom},
    {&kRadio, Gesture::Left, INT_MIN, INT_MIN + 3, INT_MIN, kBottom},
    AtTop(kRange, Gesture::Up),
    AtTop(kRange, Gesture::Right),
    AtTop(kRange, Gesture::WheelUp),
    AtBottom(kRange, Gesture::Down),
    AtBottom(kRange, Gesture::Left),
    AtBottom(kRange, Gesture::WheelDown),
};

class WideRange : public CtrlTest, public testing::WithParamInterface<WideCase> {
protected:
    FakePointer pointer;
};

TEST_P(WideRange, GesturesStayInsideTheRange) {
    const WideCase& c = GetParam();
    const WideKind& kind = *c.kind;
    ui::Widget& w = kind.make(rig, pointer, c.min, c.max);
    const MouseEvent press{.button = 1, .x = int(kind.press.x), .y = int(kind.press.y)};
    const ui::Rect arrows = c.kind == &kCombo ? Edit(w).arrowRect() : ui::Rect{};
    const auto key = [&w](int code) { w.onKeyDown(KeyEvent{.key = code}); };
    const auto click = [&w](MouseEvent event) {
        w.onMouseDown(event);
        w.onMouseUp(event);
    };
    if (c.start != -1)
        kind.show(w, c.start);
    std::string seen;
    switch (c.gesture) {
    case Gesture::DoubleClick:
        w.onMouseDoubleClick(press);
        break;
    case Gesture::PageUp:
        key(ui::Key_PageUp);
        break;
    case Gesture::DragStart:
    case Gesture::DragPastStart:
        pointer.at = kind.press;
        w.onMouseDown(press);
        w.onMouseMove(press);
        for (const std::string& entry : pointer.journal)
            if (entry.starts_with("warp") && seen.empty())
                seen = entry;
        if (c.gesture == Gesture::DragPastStart) {
            pointer.at.x = 0;
            w.onMouseMove(press);
            seen.clear();
        }
        w.onMouseUp(press);
        break;
    case Gesture::Up:
    case Gesture::Right:
    case Gesture::Down:
    case Gesture::Left: {
        static constexpr int kKeys[] = {ui::Key_Up, ui::Key_Right, ui::Key_Down, ui::Key_Left};
        key(kKeys[int(c.gesture) - int(Gesture::Up)]);
        break;
    }
    case Gesture::WheelUp:
    case Gesture::WheelDown:
        w.onMouseWheel(MouseEvent{.delta = c.gesture == Gesture::WheelUp ? 120 : -120});
        break;
    case Gesture::ForwardButton:
    case Gesture::BackButton:
        click(MouseEvent{.button = c.gesture == Gesture::ForwardButton ? 16 : 8});
        break;
    case Gesture::LowerArrow:
        click(MouseEvent{.button = 1,
                         .x = int(arrows.x + arrows.width / 2),
                         .y = int(arrows.y + arrows.height - 2)});
        break;
    case Gesture::UpperArrow:
        click(MouseEvent{.button = 1, .x = int(arrows.x + arrows.width / 2), .y = 2});
        break;
    }
    if (seen.empty())
        seen = std::to_string(kind.value(w));
    EXPECT_EQ(seen, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Gestures, WideRange, testing::ValuesIn(kCases),
                         [](const auto& info) { return Name(info.param); });

// What a control draws apart from its texts: each shape with its paint.
std::vector<std::pair<std::string, ui::Brush>> Shapes(ui::Widget& w) {
    RecordingPainter recorder;
    w.draw(recorder.painter(), w.localRect());
    std::vector<std::pair<std::string, ui::Brush>> shapes;
    for (const PaintCall& call : recorder.calls())
        if (call.op != "text" && call.op != "textClip")
            shapes.emplace_back(call.describe(), call.paint);
    return shapes;
}

// Over the whole int an edit's bar and a range's segments are drawn as over 0..2 with the
// values at the same places: the ends and the middle.
TEST_F(CtrlTest, AFullIntRangeDrawsItsBarAsASmallRangeDoes) {
    FakePointer pointer;
    const int wide[] = {INT_MIN, 0, INT_MAX};
    for (int i = 0; i < 3; ++i) {
        MidiEdit& full = MakeEdit(rig, pointer, WideItem<EditInfo>("Depth", INT_MIN, INT_MAX));
        MidiEdit& small = MakeEdit(rig, pointer, WideItem<EditInfo>("Depth", 0, 2));
        full.setValue(wide[i]);
        small.setValue(i);
        EXPECT_EQ(Shapes(full), Shapes(small)) << "edit at " << wide[i];
        for (int j = i; j < 3; ++j) {
            MidiRange& fullRange = MakeRange(rig, pointer, INT_MIN, INT_MAX);
            MidiRange& smallRange = MakeRange(rig, pointer, 0, 2);
            fullRange.setLowValue(wide[i]);
            fullRange.setHighValue(wide[j]);
            smallRange.setLowValue(i);
            smallRange.setHighValue(j);
            EXPECT_EQ(Shapes(fullRange), Shapes(smallRange))
                << "range from " << wide[i] << " to " << wide[j];
        }
    }
}

// What a control draws apart from its texts, one shape a line, with its paint.
std::string Drawn(ui::Widget& w) {
    std::string out;
    for (const auto& [shape, paint] : Shapes(w)) {
        out += shape;
        if (const auto* c = std::get_if<ui::ColorBrush>(&paint))
            out += " " + c->color.toHtml();
        else if (const auto* g = std::get_if<ui::GradientBrush>(&paint))
            for (const ui::GradientStop& stop : g->stops)
                out += " " + std::to_string(stop.offset) + ":" + stop.color.toHtml();
        out += "\n";
    }
    return out;
}

MidiKnob& MakeKnob(ControlRig& rig, FakePointer& pointer, int min, int max, int offset) {
    KnobInfo info = WideItem<KnobInfo>("Depth", min, max);
    info.offset = offset;
    MidiKnob& k = rig.panel.make<MidiKnob>(rig.window, info, pointer);
    k.setRect({0, 0, 60, 60});
    return k;
}

// An envelope of two nodes, the second a whole step after the first, whose levels sit at the
// default the first node's level text gives.
MidiEgCtrl& MakeEnvelope(ControlRig& rig, const std::string& level) {
    EgInfo info;
    info.title = "Env";
    info.nodes = "a;A;default=0;" + level + "|b;B;default=127;";
    MidiEgCtrl& e = rig.panel.make<MidiEgCtrl>(rig.window, info);
    e.setRect({0, 0, 208, 160});
    return e;
}

// An envelope of one node held by the mouse, whose time the drag has moved to the value.
std::string DrawnWhileDragged(ControlRig& rig, const std::string& time, int value) {
    EgInfo info;
    info.title = "Env";
    info.nodes = "a;A;address=501210 size=4 " + time + ";address=501211";
    MidiEgCtrl& e = rig.panel.make<MidiEgCtrl>(rig.window, info);
    e.setRect({0, 0, 208, 160});
    e.changeTime(0, 0, false);
    e.changeLevel(0, 0, false);
    const ui::Point at = e.getDrawPoint(0);
    e.onMouseDown(MouseEvent{.button = 1, .x = int(at.x), .y = int(at.y)});
    e.changeTime(0, value, false);
    return Drawn(e);
}

// A value, a text or a drawing at the int limits, and what it should be: a constant, or the
// same on a control whose numbers lie far from the limits.
struct LimitCase {
    const char* name;
    std::function<std::string(ControlRig&, FakePointer&)> atLimit;
    std::function<std::string(ControlRig&, FakePointer&)> expected;
};

std::function<std::string(ControlRig&, FakePointer&)> Text(std::string text) {
    return [text](ControlRig&, FakePointer&) { return text; };
}

const LimitCase kLimitCases[] = {
    // The shown zero lies one past the top, so the ring is drawn as with its zero at the top.
    {"KnobWithTheLowestOffset",
     [](ControlRig& rig, FakePointer& pointer) {
         MidiKnob& k = MakeKnob(rig, pointer, INT_MIN, INT_MAX, INT_MIN);
         k.setValue(0);
         return Drawn(k);
     },
     [](ControlRig& rig, FakePointer& pointer) {
         MidiKnob& k = MakeKnob(rig, pointer, INT_MIN, INT_MAX, -INT_MAX);
         k.setValue(0);
         return Drawn(k);
     }},
    {"EnvelopeTopWithAnOffset",
     [](ControlRig&, FakePointer&) {
         EgValue level;
         level.adjustable = true;
         level.max = INT_MAX;
         level.offset = 5;
         level.value = INT_MAX;
         return level.toString();
     },
     Text("2147483652")},
    {"EnvelopeDefaultOfANegativeOffsetNearTheTop",
     [](ControlRig&, FakePointer&) {
         const std::vector<EgNode> nodes =
             ParseEgNodes("n;N;;min=0x7ffffff0 max=0x7fffffff offset=-100", Iter());
         return std::to_string(nodes.at(0).level.defaultValue);
     },
     Text(kTop)},
    // The same level at the top, its zero two thousand million values below the range: the fill
    // and the zero line stop at the graph's foot, as for a zero at the range's bottom.
    {"EnvelopeZeroFarBelowItsRange",
     [](ControlRig& rig, FakePointer&) {
         return Drawn(MakeEnvelope(rig, "min=0x7ffffff0 max=0x7fffffff offset=-100"));
     },
     [](ControlRig& rig, FakePointer&) {
         return Drawn(MakeEnvelope(rig, "min=16 max=31 offset=-16"));
     }},
    // A time of the lowest int over a scale of 1 lies thousands of graphs before the graph: the
    // node and its guide line stop at the control's edge, as for one two graphs before it.
    {"EnvelopeNodeDraggedFarBeforeTheGraph",
     [](ControlRig& rig, FakePointer&) {
         return DrawnWhileDragged(rig, "min=0x80000000 max=1", INT_MIN);
     },
     [](ControlRig& rig, FakePointer&) {
         return DrawnWhileDragged(rig, "min=0xfffffffe max=1", -2);
     }},
    // Pasting a node that sat at its zero onto one whose zero (of the lowest offset) lies one
    // past the int.
    {"EnvelopePasteOfAZeroOntoAZeroPastTheTop",
     [](ControlRig&, FakePointer&) {
         EgValue level;
         level.offset = INT_MIN;
         return std::to_string(level.fromFraction(0));
     },
     Text(kTop)},
    {"RadioSpaceFromAValueBelowItsRange",
     [](ControlRig& rig, FakePointer& pointer) {
         ui::Widget& w = kRadio.make(rig, pointer, INT_MAX - 3, INT_MAX);
         Edit(w).setValue(INT_MIN);
         w.onKeyDown(KeyEvent{.key = 0x20});
         return std::to_string(Edit(w).value());
     },
     Text(std::to_string(INT_MAX - 3))},
    {"EditBandStart",
     [](ControlRig& rig, FakePointer& pointer) {
         MidiEdit& e = MakeEdit(rig, pointer, WideItem<EditInfo>("Depth", INT_MIN, INT_MAX));
         e.setValue(0);
         const ui::Rect band = e.sliderRect();
         const MouseEvent press{.button = 1, .x = int(band.x), .y = int(band.y + band.height / 2)};
         e.onMouseDown(press);
         e.onMouseUp(press);
         return std::to_string(e.value());
     },
     Text(kBottom)},
    // Ends 47 apart near a limit round to one float: still a bar at its start, not a full one.
    {"EditBarOfANarrowRangeAtTheTop",
     [](ControlRig& rig, FakePointer& pointer) {
         MidiEdit& e = MakeEdit(rig, pointer, WideItem<EditInfo>("Depth", INT_MAX - 47, INT_MAX));
         e.setValue(INT_MAX - 47);
         return Drawn(e);
     },
     [](ControlRig& rig, FakePointer& pointer) {
         MidiEdit& e = MakeEdit(rig, pointer, WideItem<EditInfo>("Depth", 0, 47));
         e.setValue(0);
         return Drawn(e);
     }},
    {"RangeSegmentsOfANarrowRangeAtTheBottom",
     [](ControlRig& rig, FakePointer& pointer) {
         MidiRange& r = MakeRange(rig, pointer, INT_MIN, INT_MIN + 47);
         r.setLowValue(INT_MIN + 10);
         r.setHighValue(INT_MIN + 30);
         return Drawn(r);
     },
     [](ControlRig& rig, FakePointer& pointer) {
         MidiRange& r = MakeRange(rig, pointer, 0, 47);
         r.setLowValue(10);
         r.setHighValue(30);
         return Drawn(r);
     }},
};

void PrintTo(const LimitCase& c, std::ostream* os) {
    *os << c.name;
}

class IntLimits : public CtrlTest, public testing::WithParamInterface<LimitCase> {
protected:
    FakePointer pointer;
};

TEST_P(IntLimits, AreShownAndReachedAsInsideTheRange) {
    const LimitCase& c = GetParam();
    EXPECT_EQ(c.atLimit(rig, pointer), c.expected(rig, pointer));
}

INSTANTIATE_TEST_SUITE_P(Values, IntLimits, testing::ValuesIn(kLimitCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace kvtest
