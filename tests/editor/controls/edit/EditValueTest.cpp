/*
 * Drives a single value control through the paths by which its value can change and checks what
 * leaves it on each. The change calls stand for the user: they clamp or look up the input, send it
 * to the device, ask for it back and notify the panel. The set calls and data arriving through the
 * rig update what is shown and send nothing. Reading the rig's sent log or the panel's log also
 * empties it, so each expectation covers what happened since the last read, and a bare take()
 * discards setup noise. Sub-panel updates are posted and take effect in runPosted().
 */
#include "EditFixture.h"
#include "midi/device/MidiDevice.h"

#include <memory>
#include <string>
#include <vector>

namespace kvtest {
namespace {

// The second round starts with the value already at 127 and still expects the full set of messages
// and notices, so a shortcut for unchanged values would break it.
TEST_F(EditTest, AUserChangeSendsAndReportsEvenWhenTheValueStaysTheSame) {
    MidiEdit& e = edit(item());
    for (int i = 0; i < 2; ++i) {
        e.changeValue(300);
        EXPECT_EQ(e.value(), 127) << "clamped";
        EXPECT_EQ(e.text(), "127");
        EXPECT_EQ(rig.sent(), (Log{"change 460010 7F", "request 460010"})) << "round " << i;
        // The order is part of the check: the control is updated and enabled first, then the
        // parameter is announced, and the general change notice comes last.
        EXPECT_EQ(rig.panel.take(), (Log{"updated Level 127 0", "enabling Level",
                                         "param 460010 127", "changed Level 127 0"}));
    }
}

// A repeated 77 fires both signals again. The value -1 means nothing is known: setValue() refuses
// it and keeps 77, while resetValues() goes back to it and empties the text.
TEST_F(EditTest, ReceivedValuesAreShownAndNeverSent) {
    MidiEdit& e = edit(item());
    std::vector<int> values, datas;
    e.valueSignal.connect([&](int v) { values.push_back(v); });
    e.dataSignal.connect([&](int d) { datas.push_back(d); });
    rig.receive(e, kAddress, 77);
    rig.receive(e, kAddress, 77);
    EXPECT_EQ(e.value(), 77);
    EXPECT_EQ(values, (std::vector<int>{77, 77})) << "every shown value is signalled";
    EXPECT_EQ(datas, (std::vector<int>{77, 77}));
    EXPECT_EQ(rig.sent(), Log{});
    EXPECT_FALSE(e.setValue(-1));
    EXPECT_EQ(e.value(), 77);
    e.resetValues();
    EXPECT_EQ(e.value(), -1);
    EXPECT_EQ(e.text(), "");
}

TEST_F(EditTest, ResetAllControllersShowsTheRestingValueByControllerWithoutSending) {
    struct Case {
        int controller;
        int expected;
    };
    // All cases start from 33, so a result of 33 shows that the reset left the value alone, as for
    // controller 7. The others go to 127, 64 or 0 depending on the controller.
    for (const Case& c : {Case{11, 127}, Case{10, 64}, Case{75, 64}, Case{1, 0}, Case{7, 33}}) {
        MidiEdit& e = edit(controllerItem(c.controller, 0));
        e.setValue(33);
        rig.panel.take();
        // Controller 121 is the MIDI Reset All Controllers message. It comes in on channel 9 while
        // the control is bound to channel 0, so this message works whatever the channel, unlike an
        // ordinary controller value.
        rig.receiveController(e, 9, 121, 0);
        EXPECT_EQ(e.value(), c.expected) << "controller " << c.controller;
        EXPECT_EQ(rig.panel.take(), Log{}) << "no notice";
    }
    EXPECT_EQ(rig.sent(), Log{});
}

TEST_F(EditTest, OnlyItsControllerOnItsOwnChannelMovesIt) {
    MidiEdit& e = edit(controllerItem(74, 2));
    // The first message has the right controller on the wrong channel, the second the right
    // channel with the wrong controller. The value must still be unknown after both.
    rig.receiveController(e, 3, 74, 50);
    rig.receiveController(e, 2, 71, 50);
    EXPECT_EQ(e.value(), -1);
    rig.receiveController(e, 2, 74, 50);
    EXPECT_EQ(e.value(), 50);
    // Status 0xB2 is a control change on channel 2, counted from 0, so this outgoing message
    // matches the control's own binding just as a received one would.
    e.onSend(rig.device().MidiOut, MidiMessage(0xB2, 74, 20));
    EXPECT_EQ(e.value(), 20) << "what the program sends itself moves it too";
    MidiEdit& unbound = edit(controllerItem(74, -1));
    rig.receiveController(unbound, 15, 74, 50);
    EXPECT_EQ(unbound.value(), -1) << "channel -1 never matches";
    EXPECT_EQ(rig.sent(), Log{});
}

TEST_F(EditTest, ControlChangesGoOutOnlyWithAValidChannelAndValue) {
    struct Case {
        int channel;
        int max;
        int value;
        Log sent;
    };
    // Channels run from 0 to 15, so -1 and 16 send nothing. The last row has a good channel, but
    // 200 does not fit the seven data bits of a control change, and it is dropped rather than cut
    // down.
    const Case cases[] = {
        {3, 127, 100, {"cc 3 74 100"}},
        {-1, 127, 64, {}},
        {16, 127, 64, {}},
        {0, 255, 200, {}},
    };
    for (const Case& c : cases) {
        EditInfo info = controllerItem(74, c.channel);
        info.max = c.max;
        edit(info).changeValue(c.value);
        EXPECT_EQ(rig.sent(), c.sent) << "channel " << c.channel << " value " << c.value;
    }
}

// The field is two bits wide from bit 4. In 0x35 (0011 0101) those bits are 11, giving 3. Changing
// it to 1 clears them to 0x05 and puts in 0x10, so 0x15 is sent. The neighbouring bits come from
// the last word received, which the control therefore has to keep.
TEST_F(EditTest, ABitFieldTakesItsBitsAndSendsThemBackInTheWholeWord) {
    EditInfo info = item(3);
    info.bit = 4;
    info.bits = 2;
    MidiEdit& e = edit(info);
    rig.receive(e, kAddress, 0x35);
    EXPECT_EQ(e.value(), 3);
    EXPECT_EQ(e.getData(), 0x35);
    e.changeValue(1);
    EXPECT_EQ(rig.sent(), (Log{"change 460010 15", "request 460010"}));
    EXPECT_EQ(e.getData(), 0x15);
}

// The value is an index into the list, so three entries give a maximum of 2, and text for an index
// outside the list is empty. Data that no entry carries is refused and the old value stays, both
// when shown with setData() and when sent with changeData().
TEST_F(EditTest, DataOfAnItemTableMapsToEntries) {
    MidiEdit& e = edit(combo());
    e.setItemList({"Piano", "Organ", "Strings"});
    EXPECT_EQ(e.info().max, 2);
    EXPECT_EQ(e.itemText(1), "Organ");
    EXPECT_EQ(e.itemText(3), "");
    EXPECT_EQ(e.itemText(-1), "");
    EXPECT_TRUE(e.setData(2));
    EXPECT_EQ(e.value(), 2);
    EXPECT_FALSE(e.setData(5)) << "no entry carries 5";
    EXPECT_FALSE(e.setData(-1));
    EXPECT_EQ(e.value(), 2);
    EXPECT_EQ(rig.sent(), Log{}) << "setData only shows";
    e.changeData(-1);
    e.changeData(9);
    EXPECT_EQ(rig.sent(), Log{});
    e.changeData(0);
    EXPECT_EQ(e.value(), 0);
    EXPECT_EQ(rig.sent(), (Log{"change 460010 00", "request 460010"}));
}

TEST_F(EditTest, ChangeValueTextTakesOnlyAnExactName) {
    MidiEdit& e = edit(combo());
    e.setItemList({"Piano", "Organ", "Organ"});
    // Neither a different case nor a prefix counts as a match, and a failed lookup leaves the
    // value unknown and sends nothing.
    e.changeValueText("organ");
    e.changeValueText("Org");
    EXPECT_EQ(e.value(), -1);
    EXPECT_EQ(rig.sent(), Log{});
    e.changeValueText("Organ");
    EXPECT_EQ(e.value(), 1) << "the first of two";
    EXPECT_EQ(rig.sent(), (Log{"change 460010 01", "request 460010"}));
}

TEST_F(EditTest, SetItemsWithoutTableTakesTheRangeOfTheSizeAndDropsAValueOutsideIt) {
    MidiEdit& e = edit(item(1000));
    // 200 fits the wide range given here but not the new one. It is dropped to -1 instead of being
    // clamped to 127, since a clamped value would show something the device never reported.
    e.setValue(200);
    e.setItems("", 0, -1);
    EXPECT_EQ(e.info().max, 127);
    EXPECT_EQ(e.value(), -1);
    EXPECT_EQ(e.text(), "");
    EXPECT_EQ(rig.sent(), Log{});

    EditInfo nibble = item();
    // A nibble carries four bits, so two of them reach 255, whereas the plain item above ends at
    // the seven-bit 127.
    nibble.nibbles = true;
    nibble.size = 2;
    MidiEdit& n = edit(nibble);
    n.setItems("", 0, -1);
    EXPECT_EQ(n.info().max, 255);
}

TEST_F(EditTest, SetRangeListsTheNumbers) {
    MidiEdit& e = edit(combo());
    // The numbers 3, 4 and 5 become list entries, so the value runs from 0 to 2 and the text
    // carries the real number. A reversed range makes an empty list, whose maximum is -1.
    e.setRange(3, 5, "dB");
    EXPECT_EQ(e.info().metric, "dB");
    EXPECT_EQ(e.info().min, 0);
    EXPECT_EQ(e.info().max, 2);
    EXPECT_EQ(e.itemText(0), "3");
    EXPECT_EQ(e.itemText(2), "5");
    e.setRange(5, 3, "");
    EXPECT_EQ(e.info().max, -1) << "no numbers";
}

// The gray notice follows every shown value, not just a change of state by the user: 0 grays the
// panel and 4 brings it back.
TEST_F(EditTest, UseGreysThePanelAtZero) {
    EditInfo info = item();
    info.use = true;
    MidiEdit& e = edit(info);
    e.setValue(0);
    EXPECT_EQ(rig.panel.take(), (Log{"updated Level 0 0", "enabling Level", "grayed 1"}));
    e.setValue(4);
    EXPECT_EQ(rig.panel.take(), (Log{"updated Level 4 0", "enabling Level", "grayed 0"}));
}

TEST_F(EditTest, DefaultValueByForm) {
    struct Case {
        const char* form;
        int def;
        int expected; // -1: nothing set
    };
    // A default of -1 means none was given. A plain control then takes 64, the middle of 0 to 127,
    // and a tempo takes 120. The combo and piano forms ignore even a given default of 7 and stay
    // unknown.
    const Case cases[] = {
        {"plain", -1, 64}, {"plain", 7, 7},  {"tempo", -1, 120},
        {"tempo", 90, 90}, {"combo", 7, -1}, {"piano", 7, -1},
    };
    for (const Case& c : cases) {
        EditInfo info = item(300);
        info.size = 2;
        info.max = 127;
        const std::string form = c.form;
        info.tempo = form == "tempo";
        info.combo = form == "combo";
        info.piano = form == "piano";
        if (info.tempo)
            info.max = 300;
        info.default_ = c.def;
        MidiEdit& e = edit(info);
        e.changeToDefaultValue();
        EXPECT_EQ(e.value(), c.expected) << form << " default " << c.def;
    }
}

TEST_F(EditTest, TheVariableGetsUserValuesOnly) {
    MidiEdit& e = edit(item());
    int target = 12;
    // The control holds on to the pointer and writes through it on later user changes, so the
    // variable has to live until it is detached.
    e.setVariable(&target, sizeof target);
    EXPECT_EQ(e.value(), 12) << "shown at once";
    EXPECT_EQ(rig.sent(), Log{}) << "and not sent";
    e.changeValue(9);
    EXPECT_EQ(target, 9);
    e.setValue(3);
    rig.receive(e, kAddress, 50);
    EXPECT_EQ(target, 9) << "shown values stay out of it";
    // Detaching also forgets the shown value; 50 does not remain.
    e.setVariable(nullptr, 4);
    EXPECT_EQ(e.value(), -1);
}

TEST_F(EditTest, ItemsForItsAddressReplaceTheValueList) {
    MidiEdit& e = edit(combo());
    e.setAddressItems(kAddress + 1, "A|B|");
    EXPECT_EQ(e.info().max, 127) << "another address";
    // Splitting at each '|' leaves an empty third entry after the last one, so the maximum is 2
    // and not 1.
    e.setAddressItems(kAddress, "A|B|");
    EXPECT_EQ(e.itemText(1), "B");
    EXPECT_EQ(e.info().max, 2) << "with the empty entry after the last '|'";
}

TEST_F(EditTest, HeldValuesAreSentAsDataWithoutARequest) {
    EditInfo info = item(3);
    // Inversion mirrors the value within its range of 0 to 3, so the held value 1 goes out as 3 -
    // 1 = 2. heldValues() itself returns the value before mirroring.
    info.inv = true;
    MidiEdit& e = edit(info);
    e.setValue(1);
    EXPECT_EQ(e.heldValues(), std::vector<int>{1});
    e.sendHeldValues({1});
    EXPECT_EQ(rig.sent(), Log{"change 460010 02"});
    // An unknown value and an empty list both send nothing, so held values can be passed back
    // without being checked first.
    e.sendHeldValues({-1});
    e.sendHeldValues({});
    EXPECT_EQ(rig.sent(), Log{});
}

// A device client that is no panel: the control stands outside panels.
class DeviceOnly : public IMidiDeviceClient {
public:
    explicit DeviceOnly(MidiDevice* device) : m_device(device) {}
    MidiDevice* device() const override { return m_device; }

private:
    // Borrowed from whoever made the client; this class does not delete it.
    MidiDevice* m_device;
};

TEST_F(EditTest, OutsidePanelsEveryPanelStepIsSkipped) {
    // Declared before the control, which keeps a pointer to it, so that it is destroyed after the
    // control.
    DeviceOnly client(&rig.device());
    EditInfo info = combo();
    info.use = true;
    info.request = -1;
    info.right_click = true;
    info.section = "Sub";
    MidiEdit e(rig.window, &client, info);
    e.setItemList({"A", "B"});
    e.changeValueText("B");
    e.changeValue(0);
    e.onMouseUp(MouseEvent{.button = 2});
    e.showPanelDlg();
    EXPECT_EQ(e.value(), 0);
    EXPECT_EQ(rig.sent(),
              (Log{"change 460010 01", "request 460010", "change 460010 00", "request 460010"}));
    EXPECT_EQ(rig.panel.take(), Log{});
    // Runs whatever was posted while the local control still exists.
    runPosted();
}

TEST_F(EditTest, PostedWorkForAControlThatIsGoneDoesNothing) {
    EditInfo info = item();
    info.section = "Sub";
    info.subsection = "dec";
    MidiEdit& e = edit(info);
    e.setValue(5);
    e.showPanelDlg();
    // The sub-panel is already shown, so this new value leaves an update for it waiting when the
    // control is destroyed below.
    e.setValue(6);
    rig.panel.take();
    rig.panel.destroy(&e);
    runPosted();
    EXPECT_EQ(rig.panel.take(), Log{"dialog Sub deleted"})
        << "the shown sub-panel goes with the control, and its update with it";
}

// The sub-panel depends on the value here: an unknown value and the entry "Off" open nothing, and
// data 2 becomes the section value "2". A second call keeps the same dialog instead of making
// another.
TEST_F(EditTest, AValueChosenSubPanelOpensForItsDataAndIsReused) {
    EditInfo info = combo();
    info.section = "Effect";
    info.subsection = "dec";
    MidiEdit& e = edit(info);
    e.setItemList({"Off", "Chorus", "Delay"});
    e.showPanelDlg();
    EXPECT_EQ(rig.panel.take(), Log{}) << "no value";
    e.setValue(0);
    rig.panel.take();
    e.showPanelDlg();
    EXPECT_EQ(rig.panel.take(), Log{}) << "the value shows off";
    e.setValue(2);
    rig.panel.take();
    e.showPanelDlg();
    EXPECT_EQ(rig.panel.take(), Log{"dialog Effect made"});
    EXPECT_EQ(rig.panel.lastLaunch.section_value, "2");
    EXPECT_EQ(rig.panel.lastAddress, int(kAddress));
    ui::Dialog* first = e.subPanel();
    ASSERT_NE(first, nullptr);
    e.showPanelDlg();
    EXPECT_EQ(e.subPanel(), first) << "the shown dialog is brought to the front";
    EXPECT_EQ(rig.panel.take(), Log{});
    e.changeValue(1);
    // Discards the notices of the change itself. The dialog hears of the new value only from the
    // posted work that follows, so both steps are needed to see its message alone.
    rig.panel.take();
    runPosted();
    EXPECT_EQ(rig.panel.take(), Log{"dialog Effect section 1"}) << "told the new value's data";
}

} // namespace
} // namespace kvtest

namespace kvtest {
namespace {

// A modal run is over when showPanelDlg() returns, so the dialog is deleted at once and subPanel()
// has nothing to point to.
TEST_F(EditTest, FromAModalPanelDialogTheSubPanelRunsModallyAndIsNotKept) {
    EditInfo info = item();
    info.section = "Sub";
    rig.panel.inModalDialog = true;
    MidiEdit& e = edit(info);
    e.showPanelDlg();
    EXPECT_EQ(rig.panel.take(), (Log{"dialog Sub made modal", "dialog Sub deleted"}));
    EXPECT_EQ(e.subPanel(), nullptr);
    EXPECT_EQ(rig.panel.lastAddress, -1) << "a section not chosen by the value";
}

TEST_F(EditTest, AControlDestroyedDuringItsModalSubPanelIsNotTouchedAfterwards) {
    EditInfo info = item();
    info.section = "Sub";
    rig.panel.inModalDialog = true;
    MidiEdit& e = edit(info);
    // The control is destroyed from inside its own mouse handler while the dialog runs. After that
    // the reference is dead, so the test looks only at the rig, and the handler must not use its
    // members on the way out.
    rig.panel.onModal = [&](FakePanelDlg&) { rig.panel.destroy(&e); };
    e.onMouseUp(MouseEvent{.button = 2});
    EXPECT_EQ(rig.panel.take(), (Log{"dialog Sub made modal", "dialog Sub deleted"}));
}

} // namespace
} // namespace kvtest
