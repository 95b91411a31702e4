/*
 * Holds three kinds of control to the same rules for sending, receiving and missing addresses,
 * then checks which further requests a check box triggers. Each KindCase carries a factory, a user
 * change and the expected traffic, and ValueRules runs every rule on each case. The rig logs what
 * goes out and the panel logs what is reported; reading the sent log also empties it, so each
 * comparison covers only what happened since the one before.
 */
#include "CtrlFixture.h"
#include "editor/controls/ctrls/MidiButton.h"
#include "editor/controls/ctrls/MidiCheckBox.h"
#include "editor/controls/ctrls/MidiDrawbarCtrl.h"

#include <functional>
#include <ostream>

namespace kvtest {
namespace {

// Maps drawbar positions 0 to 8 to the values sent, in steps of 16; the last is 127 because a MIDI
// data byte ends there.
const std::array<int, 9> kRamp{0, 16, 32, 48, 64, 80, 96, 112, 127};

// One kind of control with its user change and its received message.
struct KindCase {
    // Becomes part of the test name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    // Builds the control with a parameter at the address.
    std::function<IMidiCtrl&(ControlRig&, uint32_t address)> make;
    // Has to work twice on the same control, since one rule repeats it to see whether an equal
    // value is sent again.
    std::function<void(IMidiCtrl&)> userChange;
    // What the user change sends for the address kAddress.
    Log sent;
    // Whether the same change made again is sent again.
    bool resendsSameValue;
    // Data received at kAddress (the drawbar's first parameter).
    int received;
};

void PrintTo(const KindCase& kind, std::ostream* os) {
    *os << kind.name;
}

// The panel entries that report a change (the enabling rules are no report).
Log Reports(Log log) {
    // Searching backwards from position 0 can match only at the start, so this keeps entries
    // beginning with "changed" or "param".
    std::erase_if(log, [](const std::string& entry) {
        return entry.rfind("changed", 0) != 0 && entry.rfind("param", 0) != 0;
    });
    return log;
}

MidiCheckBox& Box(IMidiCtrl& ctrl) {
    return dynamic_cast<MidiCheckBox&>(ctrl);
}

const KindCase kKinds[] = {
    {"CheckBox",
     [](ControlRig& rig, uint32_t address) -> IMidiCtrl& {
         return rig.panel.make<MidiCheckBox>(rig.window, ParamItem<CheckInfo>("On", 1, address));
     },
     [](IMidiCtrl& ctrl) { Box(ctrl).changeValue(1); },
     {"change 460010 01", "request 460010"},
     false,
     1},
    {"ValueButton",
     [](ControlRig& rig, uint32_t address) -> IMidiCtrl& {
         ButtonInfo info = ParamItem<ButtonInfo>("Reset", 127, address);
         // A click sends this value, not the maximum of 127, hence the 05 in the expected message.
         info.value = 5;
         return rig.panel.make<MidiButton>(rig.window, info);
     },
     [](IMidiCtrl& ctrl) { dynamic_cast<MidiButton&>(ctrl).onClicked(); },
     {"change 460010 05", "request 460010"},
     true,
     5},
    {"Drawbar",
     [](ControlRig& rig, uint32_t address) -> IMidiCtrl& {
         DrawbarInfo info = ParamItem<DrawbarInfo>("Bars", 8, address);
         // Bar 3 set to position 5 goes to 460010 + 3 = 460013 with kRamp[5] = 80, which is hex
         // 50.
         info.drawbar_values = kRamp;
         return rig.panel.make<MidiDrawbarCtrl>(rig.window, info);
     },
     [](IMidiCtrl& ctrl) { dynamic_cast<MidiDrawbarCtrl&>(ctrl).changeValue(3, 5); },
     {"change 460013 50", "request 460013"},
     true,
     64},
};

class ValueRules : public CtrlTest, public testing::WithParamInterface<KindCase> {};

TEST_P(ValueRules, AUserChangeIsSentAndAskedBackAtOnce) {
    IMidiCtrl& ctrl = GetParam().make(rig, kAddress);
    GetParam().userChange(ctrl);
    EXPECT_EQ(rig.sent(), GetParam().sent);
    GetParam().userChange(ctrl);
    EXPECT_EQ(rig.sent(), GetParam().resendsSameValue ? GetParam().sent : Log{});
}

TEST_P(ValueRules, AReceivedValueIsNeverSentBackNorReported) {
    IMidiCtrl& ctrl = GetParam().make(rig, kAddress);
    // If a received value were sent on, the editor and the device could keep answering each other.
    rig.receive(ctrl, kAddress, GetParam().received);
    EXPECT_EQ(rig.sent(), Log{});
    EXPECT_EQ(Reports(rig.panel.take()), Log{});
}

TEST_P(ValueRules, AParameterWithoutAnAddressIsNeitherSentNorAsked) {
    // The drawbar changes bar 3, whose address is counted from the first one, so a missing base
    // must not turn into a base plus 3.
    IMidiCtrl& ctrl = GetParam().make(rig, MidiParam::kNoAddress);
    GetParam().userChange(ctrl);
    EXPECT_EQ(rig.sent(), Log{});
}

INSTANTIATE_TEST_SUITE_P(Kinds, ValueRules, testing::ValuesIn(kKinds),
                         [](const auto& info) { return std::string(info.param.name); });

// The check box asks its "request" group again after a send, only with a connected model.
class RequestRule : public CtrlTest {
protected:
    MidiCheckBox& grouped(const std::string& title, uint32_t address, int group) {
        CheckInfo info = ParamItem<CheckInfo>(title, 1, address);
        info.group = group;
        return rig.panel.make<MidiCheckBox>(rig.window, info);
    }
    // All senders share address 460001, so their requests look alike in the log.
    MidiCheckBox& sender(int request) {
        CheckInfo info = ParamItem<CheckInfo>("Sender", 1, 0x460001);
        info.request = request;
        return rig.panel.make<MidiCheckBox>(rig.window, info);
    }
};

TEST_F(RequestRule, AsksNothingWithoutAConnectedModel) {
    // The group matches the sender's request, so the missing connection alone keeps 460020 from
    // being asked.
    grouped("A", 0x460020, 3);
    MidiCheckBox& box = sender(3);
    box.changeValue(1);
    EXPECT_EQ(rig.sent(), (Log{"change 460001 01", "request 460001"}));
}

TEST_F(RequestRule, AsksTheGroupOrEveryControlWithAConnectedModel) {
    rig.setConnected(true);
    grouped("A", 0x460020, 3);
    grouped("B", 0x460021, 4);
    grouped("C", 0x460022, 0);
    MidiCheckBox& three = sender(3);
    three.changeValue(1);
    EXPECT_EQ(rig.sent(), (Log{"change 460001 01", "request 460001", "request 460020"}));

    MidiCheckBox& all = sender(-1);
    all.changeValue(1);
    // The first request is the read-back of the change. Then -1 asks all five controls in the
    // order they were made: A, B, C and both senders, the changed one included, which is why
    // 460001 ends the log twice.
    EXPECT_EQ(rig.sent(),
              (Log{"change 460001 01", "request 460001", "request 460020", "request 460021",
                   "request 460022", "request 460001", "request 460001"}));
}

TEST_F(RequestRule, GroupZeroAsksNothing) {
    rig.setConnected(true);
    // This box has group 0, equal to the sender's request, yet it is not asked: 0 stands for no
    // request and not for a group.
    grouped("C", 0x460022, 0);
    sender(0).changeValue(1);
    EXPECT_EQ(rig.sent(), (Log{"change 460001 01", "request 460001"}));
}

} // namespace
} // namespace kvtest
