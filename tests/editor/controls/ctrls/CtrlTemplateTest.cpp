#include "CtrlFixture.h"
#include "StandInEdit.h"
#include "editor/controls/ctrls/MidiButton.h"
#include "editor/controls/ctrls/MidiCheckBox.h"
#include "editor/controls/ctrls/MidiDrawbarCtrl.h"
#include "editor/controls/ctrls/MidiLabel.h"
#include "editor/controls/file/MidiFileEdit.h"
#include "support/QueuePump.h"
#include "ui/widgets/Label.h"

#include <functional>

namespace kvtest {
namespace {

// One row of the tip table: three texts of an item and the tip they give.
struct TipCase {
    const char* tip;
    const char* title;
    const char* key;
    const char* expected;
};

class CtrlTip : public CtrlTest, public testing::WithParamInterface<TipCase> {};

// The tip wins over the title and the key is appended to whichever was taken. With neither, the
// key alone still brings its leading space, " (K)". The tip counts as fixed exactly when the
// resulting text is not empty.
TEST_P(CtrlTip, IsTheTipOrTitleWithTheKeyInParentheses) {
    StandInInfo info;
    info.tip = GetParam().tip;
    info.title = GetParam().title;
    info.key = GetParam().key;
    StandInEdit& edit = rig.panel.make<StandInEdit>(rig.window, info);
    EXPECT_EQ(edit.tip(), GetParam().expected);
    EXPECT_EQ(edit.fixedTip(), !std::string(GetParam().expected).empty());
}

INSTANTIATE_TEST_SUITE_P(Items, CtrlTip,
                         testing::Values(TipCase{"Level", "Volume", "F2", "Level (F2)"},
                                         TipCase{"", "Volume", "F2", "Volume (F2)"},
                                         TipCase{"Level", "Volume", "", "Level"},
                                         TipCase{"", "", "K", " (K)"},
                                         TipCase{"", "Volume", "", ""}));

// A description of one space suppresses the title, so the id is used; an unset description falls
// back to the title. The indices of the iterator follow after a dash: Iter(Iter(0), 2) gives
// "-0,2". A description also wins over the tip.
TEST_F(CtrlTest, AccessibilityNameFallsBackToTheIdAndCarriesTheLaunchIndices) {
    StandInInfo blank;
    blank.description = " ";
    blank.title = "Chorus";
    blank.id = "chorus_on";
    EXPECT_EQ(rig.panel.make<StandInEdit>(rig.window, blank).accessibilityName(), "chorus_on");

    StandInInfo titled;
    titled.title = "Chorus";
    titled.iter = Iter(Iter(0), 2);
    EXPECT_EQ(rig.panel.make<StandInEdit>(rig.window, titled).accessibilityName(), "Chorus-0,2");

    StandInInfo described = titled;
    described.description = "Chorus depth";
    described.tip = "Depth";
    EXPECT_EQ(rig.panel.make<StandInEdit>(rig.window, described).accessibilityName(),
              "Chorus depth-0,2");
}

// The same disabled edit is merely disabled on a vertical panel and counts as deleted on a
// horizontal one, with no call to the control in between. A button stays greyed there, but a
// deleted panel takes the button along too.
TEST_F(CtrlTest, DisabledItemsOfAHorizontalPanelShowAsDeletedExceptButtons) {
    StandInEdit& edit = rig.panel.make<StandInEdit>(rig.window, StandInInfo{});
    MidiButton& button = rig.panel.make<MidiButton>(rig.window, ButtonInfo{});
    edit.setEnabled(false);
    button.setEnabled(false);
    EXPECT_FALSE(edit.isDeleted()) << "vertical panel";
    rig.panel.layout = ui::Horizontal;
    EXPECT_TRUE(edit.isDeleted());
    EXPECT_FALSE(button.isDeleted());
    EXPECT_TRUE(button.isGrayed());
    edit.setEnabled(true);
    EXPECT_FALSE(edit.isDeleted());
    rig.panel.deleted = true;
    EXPECT_TRUE(edit.isDeleted());
    EXPECT_TRUE(button.isDeleted());
}

// With no panel to ask, disabling only greys the control, and setDeleted() also disables the
// widget itself.
TEST_F(CtrlTest, WithoutAPanelOnlyItsOwnFlagsCount) {
    StandInEdit edit(rig.window, &rig.hub, StandInInfo{});
    EXPECT_EQ(edit.panel(), nullptr);
    edit.setEnabled(false);
    EXPECT_FALSE(edit.isDeleted());
    EXPECT_TRUE(edit.isGrayed());
    edit.setEnabled(true);
    EXPECT_FALSE(edit.isGrayed());
    edit.setDeleted(true);
    EXPECT_TRUE(edit.isDeleted());
    EXPECT_FALSE(edit.widget()->isEnabled());
    EXPECT_FALSE(edit.isOnPanel());
}

// The no_disable flag makes setDeleted() leave the control as it was, but the control still
// follows a greyed panel.
TEST_F(CtrlTest, DeletingANoDisableItemLeavesItEnabled) {
    StandInInfo info;
    info.no_disable = true;
    StandInEdit& edit = rig.panel.make<StandInEdit>(rig.window, info);
    edit.setDeleted(true);
    EXPECT_FALSE(edit.ctrlDeleted());
    EXPECT_TRUE(edit.widget()->isEnabled());
    rig.panel.grayed = true;
    EXPECT_TRUE(edit.isGrayed());
}

// Rows of 22 are joined by the panel's spacing: 3 * 22 + 2 * 2 is 70, and with a spacing of 4 it
// is 3 * 22 + 2 * 4, or 74. An item without sizes gets the defaults of its kind.
TEST_F(CtrlTest, DefaultSizesFollowTheItemTheRowsAndThePanelSpacing) {
    StandInInfo rows;
    rows.rows = 3;
    rows.height = 40; // not used with rows
    EXPECT_EQ(rig.panel.make<StandInEdit>(rig.window, rows).defaultHeight(), 70);
    rig.panel.spacing = 4;
    EXPECT_EQ(rig.panel.make<StandInEdit>(rig.window, rows).defaultHeight(), 74);

    StandInInfo plain;
    StandInEdit& edit = rig.panel.make<StandInEdit>(rig.window, plain);
    EXPECT_EQ(edit.defaultHeight(), 22);
    EXPECT_EQ(edit.defaultWidth(), 90);
    EXPECT_EQ(rig.panel.make<MidiButton>(rig.window, ButtonInfo{}).defaultWidth(), 85);

    StandInInfo sized;
    sized.width = 50;
    sized.height = 30;
    // Asked only when the fixed width is 0: with 50 set the width is 50, afterwards it is 7.
    sized.dynWidth = ui::DynValue(std::function<int()>([] { return 7; }));
    StandInEdit& fixed = rig.panel.make<StandInEdit>(rig.window, sized);
    EXPECT_EQ(fixed.defaultWidth(), 50);
    EXPECT_EQ(fixed.defaultHeight(), 30);
    sized.width = 0;
    EXPECT_EQ(rig.panel.make<StandInEdit>(rig.window, sized).defaultWidth(), 7);
}

// A control of one kind with an item of no width, no dynamic width, height or rows, titled
// "Volume".
struct KindCase {
    // Also the suffix of the test's name, so it must be unique in the table and hold only letters,
    // digits or underscores.
    const char* kind;
    // Takes the rig as an argument because the table is built before any test has one.
    std::function<IMidiCtrl&(ControlRig&)> make;
    int width; // -1: the title's own width
};

// Hides the control's class and its item type behind one signature, so that different kinds fit in
// one table. The control belongs to the rig's panel, and the returned reference is good only as
// long as the panel keeps it.
template <class C, class Info>
std::function<IMidiCtrl&(ControlRig&)> Maker() {
    return [](ControlRig& rig) -> IMidiCtrl& {
        Info info;
        info.title = "Volume";
        return rig.panel.make<C>(rig.window, info);
    };
}

class CtrlDefaultSize : public CtrlTest, public testing::WithParamInterface<KindCase> {};

TEST_P(CtrlDefaultSize, IsTheKindsOwnWidthAndOneControlHigh) {
    IMidiCtrl& ctrl = GetParam().make(rig);
    // A label is as wide as its text, which depends on the font, so the expected width is measured
    // on a plain label in the same window instead of being written as a number.
    const int width =
        GetParam().width != -1 ? GetParam().width : ui::Label("Volume", rig.window).defaultWidth();
    EXPECT_EQ(ctrl.widget()->defaultWidth(), width);
    EXPECT_EQ(ctrl.widget()->defaultHeight(), 22);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, CtrlDefaultSize,
    testing::Values(KindCase{"Widget", Maker<StandInEdit, StandInInfo>(), 90},
                    KindCase{"Drawbar", Maker<MidiDrawbarCtrl, DrawbarInfo>(), 90},
                    KindCase{"Button", Maker<MidiButton, ButtonInfo>(), 85},
                    KindCase{"CheckBox", Maker<MidiCheckBox, CheckInfo>(), 85},
                    KindCase{"Label", Maker<MidiLabel, LabelInfo>(), -1},
                    KindCase{"FileEdit", Maker<MidiFileEdit, FileEditInfo>(), 90}),
    [](const testing::TestParamInfo<KindCase>& info) { return std::string(info.param.kind); });

// One kind of control with the accessibility id its widget must report.
struct RoleCase {
    const char* kind;
    std::function<IMidiCtrl&(ControlRig&)> make;
    int id;
};

class CtrlAccessibilityRole : public CtrlTest, public testing::WithParamInterface<RoleCase> {};

TEST_P(CtrlAccessibilityRole, IsTheKindsOwn) {
    EXPECT_EQ(GetParam().make(rig).widget()->accessibilityId(), GetParam().id);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, CtrlAccessibilityRole,
    testing::Values(RoleCase{"Button", Maker<MidiButton, ButtonInfo>(), 5},
                    RoleCase{"CheckBox", Maker<MidiCheckBox, CheckInfo>(), 6},
                    RoleCase{"FileEdit", Maker<MidiFileEdit, FileEditInfo>(), 0}),
    [](const testing::TestParamInfo<RoleCase>& info) { return std::string(info.param.kind); });

TEST_F(CtrlTest, AButtonAndADrawbarKeepTheirAddressesWhenThePanelsIteratorChanges) {
    // The address text follows the last index; a check box built from it moves along, the
    // button and the drawbar keep what they were built with.
    CheckInfo boxItem = ParamItem<CheckInfo>("Box", 1);
    boxItem.addressText = "4600x0";
    ButtonInfo buttonItem = ParamItem<ButtonInfo>("Reset", 127);
    buttonItem.addressText = "4600x0";
    buttonItem.value = 5;
    DrawbarInfo barsItem = ParamItem<DrawbarInfo>("Bars", 8, 0x460100);
    barsItem.addressText = "4601x0";
    // Each position maps to its own number, so position 2 is sent as 02.
    barsItem.drawbar_values = {0, 1, 2, 3, 4, 5, 6, 7, 8};
    MidiCheckBox& box = rig.panel.make<MidiCheckBox>(rig.window, boxItem);
    MidiButton& button = rig.panel.make<MidiButton>(rig.window, buttonItem);
    MidiDrawbarCtrl& bars = rig.panel.make<MidiDrawbarCtrl>(rig.window, barsItem);
    rig.panel.iterator = Iter(3);
    // The list type is spelled out because the three pointers have different classes and no common
    // type could be deduced.
    for (IMidiCtrl* ctrl : std::initializer_list<IMidiCtrl*>{&box, &button, &bars}) {
        ctrl->setParamsIter(rig.panel.iterator);
        ctrl->setLaunchIter(3);
    }
    // Only the box moves to row 3 and sends to 460030. The button and the drawbar had their x
    // addresses replaced too, if at all, when they were built, and so still send to 460010 and
    // 460100.
    box.changeValue(1);
    button.onClicked();
    bars.changeValue(0, 2);
    EXPECT_EQ(rig.sent(), (Log{"change 460030 01", "request 460030", "change 460010 05",
                               "request 460010", "change 460100 02", "request 460100"}));
}

// The search goes from the control's panel out through its parents and stops at the first that is
// no ghost. If all of them are ghosts, the control is on no panel.
TEST_F(CtrlTest, AControlIsOnAPanelWhenAnyPanelOutwardsIsNoGhost) {
    FakePanel outer(&rig.device());
    rig.panel.ghost = true;
    StandInEdit& edit = rig.panel.make<StandInEdit>(rig.window, StandInInfo{});
    EXPECT_FALSE(edit.isOnPanel());
    rig.panel.parent = &outer;
    EXPECT_TRUE(edit.isOnPanel());
    outer.ghost = true;
    EXPECT_FALSE(edit.isOnPanel());
}

// The notice waits in the event queue, so the control may die before it is delivered. The second
// half destroys the edit in that gap, and the pump must then deliver nothing.
TEST_F(CtrlTest, TheFocusNoticeReachesTheHubLaterAndNeverAfterTheControlDied) {
    StandInEdit& edit = rig.panel.make<StandInEdit>(rig.window, StandInInfo{});
    edit.onSetFocus();
    EXPECT_EQ(rig.sent(), Log{}) << "posted, not called at once";
    PumpOnce();
    EXPECT_EQ(rig.sent(), Log{"focus"});

    edit.onSetFocus();
    rig.panel.destroy(&edit);
    PumpOnce();
    EXPECT_EQ(rig.sent(), Log{});
}

// Only the last index is replaced: 1,0 becomes 1,3 and the outer index stays.
TEST_F(CtrlTest, ALaunchIterFollowsThePanel) {
    StandInInfo info;
    info.title = "Part";
    info.iter = Iter(Iter(1), 0);
    StandInEdit& edit = rig.panel.make<StandInEdit>(rig.window, info);
    edit.setLaunchIter(3);
    EXPECT_EQ(edit.accessibilityName(), "Part-1,3");
}

} // namespace
} // namespace kvtest
