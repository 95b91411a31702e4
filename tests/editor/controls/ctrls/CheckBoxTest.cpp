/*
 * Checks a MidiCheckBox from both sides: user changes by click, key or call, which go to the
 * panel, the dump and the piano, and received values, which are only shown. A value is -1 until
 * one is known, then 0 or 1, and bit fields are merged with the last byte received. Replayed
 * changes are covered too, including the wait a bit field needs and the row a change belongs to.
 * Reading rig.sent() or rig.panel.take() empties that log, so some tests call one just to discard
 * earlier entries.
 */
#include "CtrlFixture.h"
#include "editor/controls/ctrls/MidiCheckBox.h"
#include "midi/device/MidiDevice.h"
#include "midi/dumps/BulkDump.h"
#include "support/QueuePump.h"
#include "ui/app/ApplicationPrivate.h"
#include "ui/input/KeyCodes.h"
#include "ui/platform/PlatformServices.h"

namespace kvtest {
namespace {

class CheckBoxTest : public CtrlTest {
protected:
    MidiCheckBox& box(CheckInfo info) { return rig.panel.make<MidiCheckBox>(rig.window, info); }
    static CheckInfo item() { return ParamItem<CheckInfo>("Chorus", 1); }
};

// The box starts at -1, which is neither on nor off. The panel's log fixes the order of its three
// notices: enabling rules first, then the change, then the parameter. The request after the change
// makes the piano report the value it really holds.
TEST_F(CheckBoxTest, AUserChangeTellsThePanelThenSendsThenReports) {
    MidiCheckBox& b = box(item());
    EXPECT_EQ(b.value(), -1);
    b.changeValue(1);
    EXPECT_TRUE(b.isChecked());
    EXPECT_EQ(rig.panel.take(), (Log{"enabling Chorus", "changed Chorus 1 0", "param 460010 1"}));
    EXPECT_EQ(rig.sent(), (Log{"change 460010 01", "request 460010"}));
}

// If a second init() connected the click handler again, each click would toggle twice and the
// value would end where it began.
TEST_F(CheckBoxTest, AClickTogglesOnceThoughInitRunsAgain) {
    MidiCheckBox& b = box(item());
    b.init();
    b.clickSignal();
    EXPECT_EQ(b.value(), 1);
    b.clickSignal();
    EXPECT_EQ(b.value(), 0);
    EXPECT_EQ(rig.sent(),
              (Log{"change 460010 01", "request 460010", "change 460010 00", "request 460010"}));
}

// For a plain box 0 greys the panel; with invert 1 does. Invert turns only the meaning of on and
// off: the byte sent is still the value itself, so the checked inverted box sends 00.
TEST_F(CheckBoxTest, UseGreysThePanelWhileOffAndInvertReversesIt) {
    CheckInfo use = item();
    use.use = true;
    MidiCheckBox& plain = box(use);
    plain.changeValue(0);
    EXPECT_TRUE(rig.panel.grayed);
    plain.changeValue(1);
    EXPECT_FALSE(rig.panel.grayed);

    use.invert = true;
    MidiCheckBox& inverted = box(use);
    inverted.changeValue(1);
    EXPECT_TRUE(rig.panel.grayed);
    EXPECT_FALSE(inverted.isOn());
    // Discards the traffic of the changes so far, so the last check sees only the final one.
    rig.sent();
    inverted.changeValue(0);
    EXPECT_FALSE(rig.panel.grayed);
    EXPECT_TRUE(inverted.isOn()) << "checked while 0";
    EXPECT_EQ(rig.sent(), (Log{"change 460010 00", "request 460010"})) << "data follows value";
}

// A received value runs the enabling rules but gives no "changed" or "param" notice and sends
// nothing, so a value from the piano is not echoed back to it.
TEST_F(CheckBoxTest, AReceivedValueIsShownWithTheEnablingRulesAndNothingElse) {
    MidiCheckBox& b = box(item());
    rig.receive(b, kAddress, 1);
    EXPECT_EQ(b.value(), 1);
    EXPECT_TRUE(b.isChecked());
    EXPECT_EQ(rig.panel.take(), Log{"enabling Chorus"});
    rig.receive(b, kAddress, 1);
    EXPECT_EQ(rig.panel.take(), Log{}) << "the same value changes nothing";
    rig.receive(b, 0x460011, 0);
    EXPECT_EQ(b.value(), 1) << "another address";
    EXPECT_EQ(rig.sent(), Log{});
}

// 0x13 is 0001 0011 in binary, so bit 2 is clear and the box shows 0. Setting it gives 0001 0111,
// which is 0x17: the other bits come from the received byte, not from zero.
TEST_F(CheckBoxTest, ABitFieldKeepsTheOtherBitsOfTheLastReceivedData) {
    CheckInfo info = item();
    info.bit = 2;
    info.bits = 1;
    info.max = 1;
    MidiCheckBox& b = box(info);
    rig.receive(b, kAddress, 0x13);
    EXPECT_EQ(b.value(), 0);
    b.changeValue(1);
    EXPECT_EQ(rig.sent(), (Log{"change 460010 17", "request 460010"}));
}

TEST_F(CheckBoxTest, AValueWithoutDataIsOnlyAskedBack) {
    // An inverted parameter whose range ends at 0 has no data for the value 1: "no data" must
    // never reach the piano as a byte, and asking back shows the piano's value again.
    CheckInfo info = item();
    info.inv = true;
    info.max = 0;
    MidiCheckBox& b = box(info);
    b.changeValue(1);
    EXPECT_EQ(rig.sent(), Log{"request 460010"});
}

TEST_F(CheckBoxTest, KeysAndTheItemKeySetTheValue) {
    CheckInfo info = item();
    info.keyCode = 0x01000031; // F2
    MidiCheckBox& b = box(info);
    b.onKeyDown(KeyEvent{.key = ui::Key_Up});
    EXPECT_EQ(b.value(), 1);
    b.onKeyDown(KeyEvent{.key = '-'});
    EXPECT_EQ(b.value(), 0);
    b.onKey(0x01000031);
    EXPECT_EQ(b.value(), 1);
    b.onKey(0x01000032);
    EXPECT_EQ(b.value(), 1);
    // The modifier state is read from the platform services, not from the event, so it stays held
    // to the end of the test. The double click still toggles, as only keys are left to the button.
    rig.app.services().modifiers = ui::kModifierCtrl;
    b.onKeyDown(KeyEvent{.key = ui::Key_Down});
    EXPECT_EQ(b.value(), 1) << "a key with a modifier is the button's";
    b.onMouseDoubleClick({});
    EXPECT_EQ(b.value(), 0);
}

TEST_F(CheckBoxTest, ResetForgetsTheValue) {
    MidiCheckBox& b = box(item());
    b.changeValue(1);
    b.resetValues();
    EXPECT_EQ(b.value(), -1);
    EXPECT_FALSE(b.isChecked());
}

// One row is 22 high. Two rows on the panel take 2 * 22 plus one gap of 2, which makes 46.
TEST_F(CheckBoxTest, DefaultHeightWithoutAPanelIsTheCheckBoxMetric) {
    MidiCheckBox alone(rig.window, &rig.hub, item());
    EXPECT_EQ(alone.defaultHeight(), 22);
    CheckInfo rows = item();
    rows.rows = 2;
    EXPECT_EQ(box(rows).defaultHeight(), 46);
}

// A replayed change on a bit field lets 30 ms of events run first; the test stands in for the
// sleeps between the passes, so no time passes.
class CheckBoxWait : public CheckBoxTest {
protected:
    // Replaces the application's sleep, so the wait only adds to "slept". The hook is moved out
    // before it is called and therefore runs in the first pass only, however many passes the wait
    // takes.
    CheckBoxWait() {
        rig.app.app().priv().sleep = [this](int ms) {
            slept += ms;
            if (during)
                std::exchange(during, {})();
        };
    }
    // A one-bit field at bit 0, the kind of parameter whose replay has to wait.
    static CheckInfo bitField() {
        CheckInfo info = item();
        info.bit = 0;
        info.bits = 1;
        return info;
    }

    // Sum of the milliseconds asked for; 0 means that no wait took place.
    int slept = 0;
    // What happens while the control waits, such as a received byte or the control's own end.
    std::function<void()> during;
};

// The byte 0x40 arrives while the replay waits and bit 0 is then set in it, giving 0x41. Merging
// before the wait would lose bit 6.
TEST_F(CheckBoxWait, AReplayOnABitFieldMergesTheByteThatArrivedDuringTheWait) {
    MidiCheckBox& b = box(bitField());
    during = [&] { rig.receive(b, kAddress, 0x40); };
    b.performValueChange(1, 0);
    EXPECT_EQ(slept, 30);
    EXPECT_EQ(rig.sent(), (Log{"change 460010 41", "request 460010"}));
}

// After the wait the control must find out whether it still exists before it touches its members,
// the panel or the hub. Both logs stay empty.
TEST_F(CheckBoxWait, ABoxDestroyedDuringTheWaitIsNotTouched) {
    MidiCheckBox& b = box(bitField());
    during = [&] { rig.panel.destroy(&b); };
    b.performValueChange(1, 0);
    EXPECT_EQ(rig.sent(), Log{});
    EXPECT_EQ(rig.panel.take(), Log{});
}

// The box already holds 1, yet the replay sends it again: a replay is not skipped for an equal
// value, and without a bit field there is nothing to merge and so no wait.
TEST_F(CheckBoxWait, APlainParameterIsReplayedWithoutWaiting) {
    MidiCheckBox& b = box(item());
    b.changeValue(1);
    rig.sent();
    b.performValueChange(1, 0);
    EXPECT_EQ(slept, 0);
    EXPECT_EQ(rig.sent(), (Log{"change 460010 01", "request 460010"})) << "sent again";
}

} // namespace
} // namespace kvtest

namespace kvtest {
namespace {

TEST_F(CheckBoxTest, AUserChangeIsWrittenIntoTheDumpThePanelEditsButAReceivedOneIsNot) {
    Sysex block;
    // The 32 zero bytes from 0x460000 on cover kAddress, which is byte 16 of the block.
    ASSERT_TRUE(block.createBulkDump(0x460000, std::vector<uint8_t>(32, 0)));
    BulkDump dump;
    dump.push_back(block);
    rig.panel.dump = &dump;
    MidiCheckBox& b = box(item());
    b.changeValue(1);
    EXPECT_EQ(dump.getParameterData(MidiParam(kAddress, 1)), 1);
    rig.receive(b, kAddress, 0);
    EXPECT_EQ(dump.getParameterData(MidiParam(kAddress, 1)), 1);
}

// The x in the address text stands for the last index. The box sits on row 1, but the replay names
// row 2, so change, request and panel notice all go to 460020 and not to 460010.
TEST_F(CheckBoxTest, AReplayFromAnotherRowUsesThePanelsIteratorWithItsOwnTail) {
    CheckInfo info = item();
    info.addressText = "4600x0";
    rig.panel.iterator = Iter(1);
    MidiCheckBox& b = box(info);
    b.setParamsIter(rig.panel.iterator);
    b.performValueChangeWithIter(1, 0, 2);
    EXPECT_EQ(rig.sent(), (Log{"change 460020 01", "request 460020"}));
    EXPECT_EQ(rig.panel.take(), (Log{"enabling Chorus", "changed Chorus 1 0", "param 460020 1"}));
}

} // namespace
} // namespace kvtest

namespace kvtest {
namespace {

// A device that logs the solo and mute of its parts.
class PartDevice : public MidiDevice {
public:
    // Overrides only the two part switches; the log then shows the arguments the check box passed
    // on.
    PartDevice() : MidiDevice("Maker", "Parts", 0) {}
    void soloPart(const std::string& what, const Iter& iter, bool on) override {
        log.push_back(qv::sprintf("solo %s %s %d", what, iter.toString(), int(on)));
    }
    void mutePart(const std::string& what, const Iter& iter, bool on) override {
        log.push_back(qv::sprintf("mute %s %s %d", what, iter.toString(), int(on)));
    }
    Log log;
};

TEST_F(CheckBoxTest, SoloAndMuteSwitchTheDevicesPartWithThePanelsIterator) {
    PartDevice device;
    // The panel gets this device in place of the rig's, so the switches land in its log. The
    // device is declared first and so outlives the panel.
    FakePanel parts(&device);
    parts.iterator = Iter(2);
    CheckInfo info = item();
    info.what = "Layer";
    info.solo = true;
    MidiCheckBox& solo = parts.make<MidiCheckBox>(rig.window, info);
    info.solo = false;
    info.mute = true;
    info.invert = true;
    MidiCheckBox& mute = parts.make<MidiCheckBox>(rig.window, info);
    solo.changeValue(1);
    solo.changeValue(0);
    // The mute box is inverted, so value 0 means on and the device is told 1.
    mute.changeValue(0);
    EXPECT_EQ(device.log, (Log{"solo Layer 2 1", "solo Layer 2 0", "mute Layer 2 1"}));
}

// The same kinds of box as above, but the offline flag keeps both switches away from the device.
TEST_F(CheckBoxTest, SoloAndMuteOnAnOfflinePanelSwitchNoPart) {
    PartDevice device;
    FakePanel parts(&device);
    parts.offline = true;
    CheckInfo info = item();
    info.what = "Layer";
    info.solo = true;
    parts.make<MidiCheckBox>(rig.window, info).changeValue(1);
    info.solo = false;
    info.mute = true;
    parts.make<MidiCheckBox>(rig.window, info).changeValue(1);
    EXPECT_EQ(device.log, Log{});
}

} // namespace
} // namespace kvtest
