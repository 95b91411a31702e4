#include "CtrlFixture.h"
#include "editor/controls/ctrls/MidiKnob.h"
#include "editor/controls/edit/MidiEdit.h"
#include "editor/controls/range/MidiRange.h"
#include "ui/input/KeyCodes.h"
#include "ui_dialogs/values/FakePointer.h"

#include <climits>
#include <functional>
#include <ostream>
#include <string>

namespace kvtest {
namespace {

// A value control over 0..INT_MAX (a parameter of five bytes without "max"), as the gestures
// see it; the range stands for its low end.
struct WideKind {
    const char* name;
    std::function<ui::Widget&(ControlRig&, FakePointer&)> make;
    std::function<void(ui::Widget&, int)> show;
    std::function<int(ui::Widget&)> value;
    // A press off any bar: it starts a drag with the hidden pointer.
    ui::Point press;
};

template <class Info>
Info WideItem(const std::string& title) {
    Info info = ParamItem<Info>(title, INT_MAX, MidiParam::kNoAddress);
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

const WideKind kKnob{"Knob",
                     [](ControlRig& rig, FakePointer& pointer) -> ui::Widget& {
                         return rig.panel.make<MidiKnob>(rig.window, WideItem<KnobInfo>("Depth"),
                                                         pointer);
                     },
                     [](ui::Widget& w, int v) { Knob(w).setValue(v); },
                     [](ui::Widget& w) { return Knob(w).value(); },
                     {30, 30}};

const WideKind kEdit{"Edit",
                     [](ControlRig& rig, FakePointer& pointer) -> ui::Widget& {
                         MidiEdit& e = rig.panel.make<MidiEdit>(
                             rig.window, WideItem<EditInfo>("Depth"), pointer);
                         e.setRect({0, 0, 200, 40});
                         return e;
                     },
                     [](ui::Widget& w, int v) { Edit(w).setValue(v); },
                     [](ui::Widget& w) { return Edit(w).value(); },
                     {100, 0}};

const WideKind kRange{"Range",
                      [](ControlRig& rig, FakePointer& pointer) -> ui::Widget& {
                          RangeInfo info = WideItem<RangeInfo>("Span");
                          info.paramHigh = info;
                          MidiRange& r = rig.panel.make<MidiRange>(rig.window, info, pointer);
                          r.setRect({0, 0, 90, 22});
                          return r;
                      },
                      [](ui::Widget& w, int v) { Range(w).setLowValue(v); },
                      [](ui::Widget& w) { return Range(w).value(true); },
                      {5, 11}};

enum class Gesture { DoubleClick, PageUp, DragStart };

struct WideCase {
    const WideKind* kind;
    Gesture gesture;
    // The value afterwards, or for a drag start where the hidden pointer is put first.
    std::string expected;
};

std::string Name(const WideCase& c) {
    static const char* const gestures[] = {"DoubleClick", "PageUp", "DragStart"};
    return std::string(c.kind->name) + gestures[int(c.gesture)];
}

void PrintTo(const WideCase& c, std::ostream* os) {
    *os << Name(c);
}

// The middle of 0..INT_MAX, where a default without "default" lies, and the first page step
// up from 0 on the grid of quarters around it.
const std::string kMiddle = std::to_string(1 << 30);
const std::string kFirstPage = std::to_string(1 << 29);

const WideCase kCases[] = {
    {&kKnob, Gesture::DoubleClick, kMiddle},
    {&kKnob, Gesture::PageUp, kFirstPage},
    {&kKnob, Gesture::DragStart, "warp 505,30"},
    {&kEdit, Gesture::DoubleClick, kMiddle},
    {&kEdit, Gesture::PageUp, kFirstPage},
    {&kEdit, Gesture::DragStart, "warp 505,0"},
    // A range's default is its full span, and an unset end drags from its own limit.
    {&kRange, Gesture::DoubleClick, "0"},
    {&kRange, Gesture::PageUp, kFirstPage},
    {&kRange, Gesture::DragStart, "warp 5.50,11"},
};

class WideRange : public CtrlTest, public testing::WithParamInterface<WideCase> {
protected:
    FakePointer pointer;
};

TEST_P(WideRange, GesturesStayInsideTheRange) {
    const WideKind& kind = *GetParam().kind;
    ui::Widget& w = kind.make(rig, pointer);
    const MouseEvent press{.button = 1, .x = int(kind.press.x), .y = int(kind.press.y)};
    std::string seen;
    switch (GetParam().gesture) {
    case Gesture::DoubleClick:
        kind.show(w, 3);
        w.onMouseDoubleClick(press);
        seen = std::to_string(kind.value(w));
        break;
    case Gesture::PageUp:
        kind.show(w, 0);
        w.onKeyDown(KeyEvent{.key = ui::Key_PageUp});
        seen = std::to_string(kind.value(w));
        break;
    case Gesture::DragStart:
        pointer.at = kind.press;
        w.onMouseDown(press);
        w.onMouseMove(press);
        for (const std::string& entry : pointer.journal)
            if (entry.starts_with("warp") && seen.empty())
                seen = entry;
        w.onMouseUp(press);
        break;
    }
    EXPECT_EQ(seen, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Gestures, WideRange, testing::ValuesIn(kCases),
                         [](const auto& info) { return Name(info.param); });

} // namespace
} // namespace kvtest
