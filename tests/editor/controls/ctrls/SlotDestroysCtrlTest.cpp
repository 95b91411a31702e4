#include "CtrlFixture.h"
#include "editor/controls/ctrls/MidiKnob.h"
#include "editor/controls/edit/MidiEdit.h"
#include "midi/hub/IPanel.h"

#include <functional>
#include <memory>
#include <ostream>
#include <utility>

namespace kvtest {
namespace {

// A panel of the hub that runs a step once, when the device sends its message number `at`
// (counted from 0, short and system-exclusive messages alike).
class SendHook : public IPanel {
public:
    SendHook(MidiApp& hub, int at, std::function<void()> step)
        : m_hub(hub), m_at(at), m_step(std::move(step)) {
        m_hub.addPanel(this);
    }
    ~SendHook() override { m_hub.removePanel(this); }
    bool isEmpty() const override { return false; }
    void onSend(MidiOutPort&, MidiMessage) override { count(); }
    void onSend(MidiOutPort&, const Sysex&) override { count(); }

private:
    void count() {
        if (m_sent++ == m_at)
            m_step();
    }

    MidiApp& m_hub;
    int m_at;
    int m_sent = 0;
    std::function<void()> m_step;
};

enum class Where { ValueSignal, DataSignal, ControllerSend, ParamSend, ParamSignal };

// A user change of a control whose parameter has both a controller and an address, during
// which a slot deletes the control.
struct SlotCase {
    const char* name;
    // Builds the control on the rig's panel.
    std::function<IMidiCtrl&(ControlRig&, const KnobInfo&)> make;
    std::function<qv::signal<int>&(IMidiCtrl&)> valueSignal;
    std::function<qv::signal<int>&(IMidiCtrl&)> dataSignal;
    std::function<void(IMidiCtrl&, int)> change;
};

MidiKnob& Knob(IMidiCtrl& ctrl) {
    return dynamic_cast<MidiKnob&>(ctrl);
}
MidiEdit& Edit(IMidiCtrl& ctrl) {
    return dynamic_cast<MidiEdit&>(ctrl);
}

const SlotCase kKinds[] = {
    {"Knob",
     [](ControlRig& rig, const KnobInfo& info) -> IMidiCtrl& {
         return rig.panel.make<MidiKnob>(rig.window, info);
     },
     [](IMidiCtrl& c) -> qv::signal<int>& { return Knob(c).valueSignal; },
     [](IMidiCtrl& c) -> qv::signal<int>& { return Knob(c).dataSignal; },
     [](IMidiCtrl& c, int v) { Knob(c).changeValue(v); }},
    {"Edit",
     [](ControlRig& rig, const KnobInfo& info) -> IMidiCtrl& {
         EditInfo edit = ParamItem<EditInfo>(info.title, info.max);
         edit.controller = info.controller;
         edit.channel = info.channel;
         return rig.panel.make<MidiEdit>(rig.window, edit);
     },
     [](IMidiCtrl& c) -> qv::signal<int>& { return Edit(c).valueSignal; },
     [](IMidiCtrl& c) -> qv::signal<int>& { return Edit(c).dataSignal; },
     [](IMidiCtrl& c, int v) { Edit(c).changeValue(v); }},
};

struct SlotRow {
    const SlotCase* kind;
    Where where;
    const char* name;
};

void PrintTo(const SlotRow& row, std::ostream* os) {
    *os << row.kind->name << row.name;
}

const SlotRow kRows[] = {
    {&kKinds[0], Where::ValueSignal, "ValueSignal"},
    {&kKinds[0], Where::DataSignal, "DataSignal"},
    {&kKinds[0], Where::ControllerSend, "ControllerSend"},
    {&kKinds[0], Where::ParamSend, "ParamSend"},
    {&kKinds[0], Where::ParamSignal, "ParamSignal"},
    {&kKinds[1], Where::ValueSignal, "ValueSignal"},
    {&kKinds[1], Where::DataSignal, "DataSignal"},
    {&kKinds[1], Where::ControllerSend, "ControllerSend"},
    {&kKinds[1], Where::ParamSend, "ParamSend"},
    {&kKinds[1], Where::ParamSignal, "ParamSignal"},
};

class SlotDestroysCtrl : public CtrlTest, public testing::WithParamInterface<SlotRow> {};

// The control is not touched once the slot has deleted it (the sanitizers see any touch), and
// what it had not sent by then stays unsent.
TEST_P(SlotDestroysCtrl, NothingOfTheControlIsTouchedAfterwards) {
    const SlotCase& kind = *GetParam().kind;
    KnobInfo info = ParamItem<KnobInfo>("Depth", 127);
    info.controller = 7;
    info.channel = 0;
    IMidiCtrl& ctrl = kind.make(rig, info);
    IMidiCtrl* gone = &ctrl;
    const auto destroy = [this, &gone] {
        if (gone != nullptr)
            rig.panel.destroy(std::exchange(gone, nullptr));
    };
    qv::scoped_connection slot;
    std::unique_ptr<SendHook> hook;
    Log expected;
    switch (GetParam().where) {
    case Where::ValueSignal:
        slot = kind.valueSignal(ctrl).connect([&](int) { destroy(); });
        break;
    case Where::DataSignal:
        slot = kind.dataSignal(ctrl).connect([&](int) { destroy(); });
        break;
    case Where::ControllerSend:
        hook = std::make_unique<SendHook>(rig.hub, 0, destroy);
        expected = {"cc 0 7 9"};
        break;
    case Where::ParamSend:
        // The read-back request belongs to the change and still goes out.
        hook = std::make_unique<SendHook>(rig.hub, 1, destroy);
        expected = {"cc 0 7 9", "change 460010 09", "request 460010"};
        break;
    case Where::ParamSignal:
        slot = rig.panel.paramChangedSignal().connect([&](const ParamInfo&, int) { destroy(); });
        expected = {"cc 0 7 9", "change 460010 09", "request 460010"};
        break;
    }
    kind.change(ctrl, 9);
    EXPECT_EQ(gone, nullptr) << "the slot ran";
    EXPECT_EQ(rig.sent(), expected);
}

INSTANTIATE_TEST_SUITE_P(Kinds, SlotDestroysCtrl, testing::ValuesIn(kRows), [](const auto& info) {
    return std::string(info.param.kind->name) + info.param.name;
});

} // namespace
} // namespace kvtest
