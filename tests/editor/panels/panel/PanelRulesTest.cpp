/*
 * Puts controls into a panel and checks the rules that tie them together: enabling and showing by
 * another control's value, groups, the value cache, lookup, focus, tabs and iterators. A test
 * fills an info record, adds the control, then sets a value or calls the panel, and reads the
 * outcome from the control, its widget or the rig's log. The log holds requests and changes with
 * hexadecimal addresses and data, in sending order. Reading it with sent() also empties it, so
 * each check sees just what came after the one before.
 */
#include "PanelFixture.h"
#include "editor/controls/ctrls/MidiButton.h"
#include "editor/controls/range/MidiRange.h"
#include "midi/device/MidiDevice.h"

namespace kvtest {
namespace {

// A control that other items name in their enabling and showing rules.
template <class Info>
Info Follower(const std::string& title) {
    // The caller sets enable or show on the result to the title of the control it depends on; the
    // result is the item that follows that control.
    Info info = Item<Info>(title, 1, kAddress + 1);
    return info;
}

TEST_F(PanelTest, ACheckBoxEnablesTheItemsThatNameItAndUnsetCountsAsOff) {
    MidiCheckBox& chorus = check("Chorus");
    CheckInfo follower = Follower<CheckInfo>("Depth");
    follower.enable = "Chorus";
    follower.enable_values = {1};
    MidiCheckBox& depth = add<MidiCheckBox>(follower);
    // Loading applies the rules before any value has arrived. The unset box counts as 0, which is
    // not in {1}, so the follower starts disabled.
    panel->onLoad();
    EXPECT_FALSE(depth.ctrlEnabled()) << "an unset box counts as 0";
    // Setting the value is enough: the panel updates the follower without a call to
    // changeEnabling.
    chorus.setValue(1);
    EXPECT_TRUE(depth.ctrlEnabled());
    EXPECT_TRUE(depth.widget()->isEnabled());
    chorus.setValue(0);
    EXPECT_FALSE(depth.ctrlEnabled());
    EXPECT_FALSE(depth.widget()->isEnabled());
}

TEST_F(PanelTest, AnEditEnablesByTheBeginningOfItsTextAndNotWhileUnset) {
    StandInEdit& type = add<StandInEdit>(Item<StandInEditInfo>("Type", 9));
    StandInEditInfo both = Follower<StandInEditInfo>("Both");
    both.enable = "Type";
    both.enable_prefixes = {"Saw", "Sine"};
    StandInEditInfo saw = Follower<StandInEditInfo>("Saw only");
    saw.enable = "Type";
    saw.enable_prefixes = {"Saw"};
    StandInEdit& a = add<StandInEdit>(both);
    StandInEdit& b = add<StandInEdit>(saw);
    type.setText("Sine 1");
    panel->changeEnabling(&type);
    EXPECT_TRUE(a.ctrlEnabled()) << "unset: nothing changes";
    // From here the edit counts as set. Its text "Sine 1" begins with "Sine", which is in the
    // first item's list but not in the second's {"Saw"}.
    type.value = 3;
    panel->changeEnabling(&type);
    EXPECT_TRUE(a.ctrlEnabled());
    EXPECT_FALSE(b.ctrlEnabled());
}

TEST_F(PanelTest, HideValuesWinOverShowValues) {
    StandInEdit& mode = add<StandInEdit>(Item<StandInEditInfo>("Mode", 9));
    mode.setText("x");
    StandInEditInfo shown = Follower<StandInEditInfo>("Shown");
    shown.show = "Mode";
    shown.show_values = {2};
    shown.hide_values = {0};
    StandInEdit& item = add<StandInEdit>(shown);
    // Once hide values are given they decide alone: 1 is in neither list and still shows the item.
    // The second 0 checks that an item shown in between is hidden again.
    for (const auto& [value, visible] : {std::pair{0, false}, {1, true}, {2, true}, {0, false}}) {
        mode.value = value;
        panel->changeEnabling(&mode);
        EXPECT_EQ(item.widget()->isVisible(), visible) << value;
    }
}

TEST_F(PanelTest, ANoDisableItemKeepsItsFlagWhenThePanelIsDeleted) {
    MidiCheckBox& plain = check("Plain");
    CheckInfo kept = Item<CheckInfo>("Kept");
    kept.no_disable = true;
    MidiCheckBox& keeps = add<MidiCheckBox>(kept);
    panel->setDeleted(true);
    EXPECT_TRUE(panel->isPanelDeleted());
    EXPECT_TRUE(plain.ctrlDeleted());
    EXPECT_FALSE(keeps.ctrlDeleted());
    EXPECT_TRUE(keeps.widget()->isEnabled());
}

TEST_F(PanelTest, RequestGroupAsksTheGroupOnlyWhileAModelIsConnected) {
    CheckInfo three = Item<CheckInfo>("Three", 1, 0x460020);
    three.group = 3;
    add<MidiCheckBox>(three);
    check("Ungrouped");
    panel->requestGroup(3);
    EXPECT_EQ(rig.sent(), Log{}) << "no connected model";
    rig.setConnected(true);
    panel->requestGroup(3);
    EXPECT_EQ(rig.sent(), Log{"request 460020"});
    // Group 0 matches nothing, not even the box whose group was never set, while -1 below asks all
    // controls in the order they were added.
    panel->requestGroup(0);
    EXPECT_EQ(rig.sent(), Log{});
    panel->requestGroup(-1);
    EXPECT_EQ(rig.sent(), (Log{"request 460020", "request 460010"}));
}

TEST_F(PanelTest, TheCacheSendsEachValueAsTheControlsOwnData) {
    CheckInfo bitInfo = Item<CheckInfo>("Bit", 1, 0x460020);
    bitInfo.bit = 2;
    bitInfo.bits = 1;
    // The stored data 0x41 has bit 2 clear. Setting it gives 0x41 | 0x04 = 0x45, the byte expected
    // from the cache below, with the other bits kept.
    bitInfo.rawData = 0x41;
    MidiCheckBox& bit = add<MidiCheckBox>(bitInfo);
    CheckInfo otherGroup = Item<CheckInfo>("Other", 1, 0x460030);
    otherGroup.group = 5;
    add<MidiCheckBox>(otherGroup);
    MidiCheckBox& plain = check("Plain");
    bit.setValue(1);
    plain.setValue(1);
    // The saved values are what isModified compares with, so the two changes to 0 below make the
    // panel modified.
    panel->saveValues();
    EXPECT_FALSE(panel->isModified());

    panel->cacheGroup(-1);
    bit.setValue(0);
    plain.setValue(0);
    EXPECT_TRUE(panel->isModified());
    // The box that was never set is listed as -1, and the cache holds nothing to send for it.
    EXPECT_EQ(panel->getValues(), (std::vector<int>{0, -1, 0}));
    panel->restoreCache();
    EXPECT_EQ(rig.sent(), (Log{"change 460020 45", "change 460010 01"}))
        << "the bit goes into the stored data; no requests";
    panel->restoreCache();
    EXPECT_EQ(rig.sent().size(), 2u) << "the cache stays";

    // A new call replaces the earlier cache, so the entries of the other two boxes are gone as
    // well.
    panel->cacheGroup(5);
    panel->restoreCache();
    EXPECT_EQ(rig.sent(), Log{}) << "the unset box of group 5 has no data";
}

TEST_F(PanelTest, ARangeIsListedAndRestoredHighEndFirst) {
    check("Plain").setValue(1);
    RangeInfo keys = Item<RangeInfo>("Keys", 127, 0x460020);
    // The high end starts as a copy of the low end's parameter data; only its address is changed
    // afterwards.
    keys.paramHigh = keys;
    keys.paramHigh.address = 0x460021;
    MidiRange& range = add<MidiRange>(keys);
    range.setLowValue(10);
    range.setHighValue(20);
    EXPECT_EQ(panel->getValues(), (std::vector<int>{1, 20, 10}));
    panel->cacheGroup(-1);
    // With the range unset again, the data sent below can only come from the cache: 20 is 0x14 and
    // 10 is 0x0A.
    range.resetValues();
    panel->restoreCache();
    EXPECT_EQ(rig.sent(), (Log{"change 460010 01", "change 460021 14", "change 460020 0A"}));
}

TEST_F(PanelTest, TheCacheOfAClearedPanelSendsNothing) {
    check("Plain").setValue(1);
    panel->cacheGroup(-1);
    // The cache was filled while the box existed. Restoring must skip controls that have been
    // removed since.
    panel->clear();
    panel->restoreCache();
    EXPECT_EQ(rig.sent(), Log{});
}

TEST_F(PanelTest, ATitleFindsTheControlAfterItsCaptionLabel) {
    LabelInfo caption;
    caption.title = "Volume";
    add<StandInLabel>(caption);
    add<StandInEdit>(Item<StandInEditInfo>("", 127));
    CheckInfo byId = Item<CheckInfo>("Chorus");
    byId.id = "cho";
    add<MidiCheckBox>(byId);
    // The second argument picks the kind of control, with -1 for any, and the third is the index
    // to start from. The label at 0 is returned only when kind 0 is asked for; otherwise the match
    // moves on to the untitled edit at 1. A start at 2 is past both, and 9 is past the end.
    EXPECT_EQ(panel->indexFromTitle("Volume", -1, 0), 1);
    EXPECT_EQ(panel->indexFromTitle("Volume", 0, 0), 0);
    EXPECT_EQ(panel->indexFromTitle("Volume", 2, 0), 1);
    EXPECT_EQ(panel->indexFromTitle("Volume", -1, 2), -1);
    EXPECT_EQ(panel->indexFromTitle("Volume", -1, 9), -1);
    EXPECT_EQ(panel->indexFromId("cho", -1, 0), 2);
    EXPECT_EQ(panel->indexFromId("cho", 2, 0), -1);
    EXPECT_EQ(panel->itemFromId("cho", 6, 0), panel->controls()[2]);
}

TEST_F(PanelTest, FocusAndIteratorCallsOutOfRangeDoNothing) {
    EXPECT_EQ(panel->lastControlWidget(), nullptr);
    EXPECT_EQ(panel->selectFirstItem(0, 0), -1);
    check("One");
    MidiCheckBox& two = check("Two");
    EXPECT_EQ(panel->selectFirstItem(5, 0), -1);
    EXPECT_EQ(panel->selectFirstItem(1, 0), 1);
    EXPECT_EQ(panel->selectedItemIndex(), 1);
    panel->nextControl(true);
    EXPECT_EQ(panel->selectedItemIndex(), 1) << "no wrap-around";
    panel->nextControl(false);
    EXPECT_EQ(panel->selectedItemIndex(), 0);
    EXPECT_EQ(panel->lastControlWidget(), two.widget());

    panel->setFullIter(Iter(Iter(1), 4));
    // With two arguments the first is the level and the second its new index. Level 5 does not
    // exist in 1,4, so nothing changes; level 0 below turns it into 7,4.
    panel->setIter(5, 9);
    EXPECT_EQ(panel->iterator().toString(), "1,4");
    panel->setIter(0, 7);
    EXPECT_EQ(panel->iterator().toString(), "7,4");
}

TEST_F(PanelTest, SelectTabShowsItsItemsAndThoseOutsideTabs) {
    CheckInfo outside = Item<CheckInfo>("Outside");
    CheckInfo first = Item<CheckInfo>("First");
    first.tabIndex = 1;
    CheckInfo second = Item<CheckInfo>("Second");
    second.tabIndex = 2;
    MidiCheckBox& a = add<MidiCheckBox>(outside);
    MidiCheckBox& b = add<MidiCheckBox>(first);
    MidiCheckBox& c = add<MidiCheckBox>(second);
    panel->selectTab(2);
    EXPECT_TRUE(a.widget()->isVisible());
    EXPECT_FALSE(b.widget()->isVisible());
    EXPECT_TRUE(c.widget()->isVisible());
    // Showing a control does not override the tab filter; it appears once its tab, or -1 for no
    // filter, is selected.
    panel->showControl(&b, true);
    EXPECT_FALSE(b.widget()->isVisible()) << "its tab is not the current one";
    panel->selectTab(-1);
    EXPECT_TRUE(b.widget()->isVisible());
}

TEST_F(PanelTest, ANewIteratorReaddressesTheControlsAndTheirLaunchIterators) {
    CheckInfo info = Item<CheckInfo>("Part");
    // The x is filled in again from this text at each new iterator, so index 3 gives 0x460030 and
    // index 5 gives 0x460050.
    info.addressText = "4600x0";
    info.iter = Iter(0);
    MidiCheckBox& part = add<MidiCheckBox>(info);
    panel->setFullIter(Iter(3));
    EXPECT_EQ(part.info().address, 0x460030u);
    EXPECT_EQ(part.info().iter.toString(), "3");
    panel->setIter(5);
    EXPECT_EQ(part.info().address, 0x460050u);
    EXPECT_EQ(part.info().iter.toString(), "5");
}

TEST_F(PanelTest, ValuesAreAskedForOnlyWhileAModelIsConnectedAndSubPanelsAskTheirOwn) {
    check("Chorus");
    Panel sub(rig.window, ui::Vertical);
    add<MidiCheckBox>(Item<CheckInfo>("Nested", 1, 0x460020), &sub);
    panel->addSubPanel(&sub);
    panel->MidiReceive();
    EXPECT_EQ(rig.sent(), Log{});
    rig.setConnected(true);
    panel->MidiReceive();
    // The panel's own controls are asked first, then those of its sub-panels.
    EXPECT_EQ(rig.sent(), (Log{"request 460010", "request 460020"}));
}

} // namespace
} // namespace kvtest
