/*
 * Checks that an offline panel keeps its controls from sending anything. A table lists the ways in
 * which controls send: user changes, a button click, patch selection and the resending of held
 * values. Each entry builds its control on the rig's panel and triggers the send, and one
 * parameterized test runs it first online, then offline. A new kind of control or a new way to
 * send is covered by adding an entry to the table.
 */
#include "../eg/EgFixture.h"
#include "CtrlFixture.h"
#include "editor/controls/ctrls/MidiButton.h"
#include "editor/controls/ctrls/MidiCheckBox.h"
#include "editor/controls/ctrls/MidiDrawbarCtrl.h"
#include "editor/controls/ctrls/MidiKnob.h"
#include "editor/controls/edit/MidiEdit.h"
#include "editor/controls/patch/MidiPatchEdit.h"
#include "editor/controls/range/MidiRange.h"
#include "editor/controls/string/MidiString.h"

#include <functional>
#include <ostream>

namespace kvtest {
namespace {

// One way a control of a kind reaches the piano: the control is built on the rig's panel and
// made to send.
struct SendCase {
    const char* name;
    std::function<void(ControlRig&)> send;
};

// googletest finds this overload by its name and signature and prints the case name in messages
// instead of raw bytes.
void PrintTo(const SendCase& c, std::ostream* os) {
    *os << c.name;
}

RangeInfo Range() {
    RangeInfo info = ParamItem<RangeInfo>("Keys", 127);
    // The high end starts as a copy of the low end's parameter and then takes the next address, so
    // the two differ in the address alone.
    info.paramHigh = info;
    info.paramHigh.address = kAddress + 1;
    return info;
}

// With kNoAddress as the address the selector has just its channel to send on, which is the second
// patch case of the table.
PatchEditInfo Selector(uint32_t address) {
    PatchEditInfo info;
    info.title = "Sound";
    info.address = address;
    info.channel = 0;
    return info;
}

// Each function makes a new control on every run. The test runs it twice, and a control that
// already held the value could stay silent because nothing changed, not because the panel is
// offline.
const SendCase kSends[] = {
    {"Edit",
     [](ControlRig& rig) {
         rig.panel.make<MidiEdit>(rig.window, ParamItem<EditInfo>("Level", 127)).changeValue(5);
     }},
    {"Knob",
     [](ControlRig& rig) {
         rig.panel.make<MidiKnob>(rig.window, ParamItem<KnobInfo>("Reverb", 127)).changeValue(5);
     }},
    {"Range",
     [](ControlRig& rig) { rig.panel.make<MidiRange>(rig.window, Range()).changeLowValue(5); }},
    {"CheckBox",
     [](ControlRig& rig) {
         rig.panel.make<MidiCheckBox>(rig.window, ParamItem<CheckInfo>("On", 1)).changeValue(1);
     }},
    {"Drawbar",
     [](ControlRig& rig) {
         DrawbarInfo info = ParamItem<DrawbarInfo>("Bars", 8);
         // Nine values for the positions 0 to 8, matching the maximum of 8 above.
         info.drawbar_values = {0, 16, 32, 48, 64, 80, 96, 112, 127};
         rig.panel.make<MidiDrawbarCtrl>(rig.window, info).changeValue(3, 5);
     }},
    {"String",
     [](ControlRig& rig) {
         StringInfo info = ParamItem<StringInfo>("Name", 127);
         info.chars = 4;
         rig.panel.make<MidiString>(rig.window, info).changeText("Hall");
     }},
    {"Envelope",
     [](ControlRig& rig) {
         EgInfo info;
         info.title = "Env";
         info.nodes = kSubNodes;
         rig.panel.make<MidiEgCtrl>(rig.window, info).changeTime(2, 5, true);
     }},
    {"Button",
     [](ControlRig& rig) {
         ButtonInfo info = ParamItem<ButtonInfo>("Reset", 127);
         info.value = 5;
         rig.panel.make<MidiButton>(rig.window, info).onClicked();
     }},
    {"PatchSelector",
     [](ControlRig& rig) {
         rig.panel.make<MidiPatchEdit>(rig.window, Selector(kAddress))
             .changePatch(Patch(0x010203), SendMethod::Normal);
     }},
    {"PatchSelectorOnAChannel",
     [](ControlRig& rig) {
         rig.panel.make<MidiPatchEdit>(rig.window, Selector(MidiParam::kNoAddress))
             .changePatch(Patch(0x010203), SendMethod::Normal);
     }},
    {"EditCacheResend",
     [](ControlRig& rig) {
         // Held values are sent without a change by the user, so this path needs its own check of
         // the offline state.
         rig.panel.make<MidiEdit>(rig.window, ParamItem<EditInfo>("Level", 127))
             .sendHeldValues({5});
     }},
    {"CheckBoxCacheResend",
     [](ControlRig& rig) {
         rig.panel.make<MidiCheckBox>(rig.window, ParamItem<CheckInfo>("On", 1))
             .sendHeldValues({1});
     }},
    {"RangeCacheResend",
     [](ControlRig& rig) {
         rig.panel.make<MidiRange>(rig.window, Range()).sendHeldValues({9, 5});
     }},
};

class OfflinePanel : public CtrlTest, public testing::WithParamInterface<SendCase> {
protected:
    // The user's change, then what the controls posted.
    Log sendAndSettle() {
        GetParam().send(rig);
        // Runs what the controls posted to the event queue. Without it a delayed message would be
        // missed, and the offline check could pass although something was still to be sent.
        rig.app.app().processAsioEvents();
        return rig.sent();
    }
};

TEST_P(OfflinePanel, SendsNothingWhereTheSamePanelOnlineSends) {
    // The online run shows that the case does send; without it an entry that never sends would
    // pass the offline check. It also empties the log for the second run.
    EXPECT_NE(sendAndSettle(), Log{}) << "online";
    rig.panel.offline = true;
    EXPECT_EQ(sendAndSettle(), Log{});
}

INSTANTIATE_TEST_SUITE_P(Kinds, OfflinePanel, testing::ValuesIn(kSends),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace kvtest
