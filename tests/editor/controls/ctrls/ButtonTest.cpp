/*
 * Checks which edit a MidiButton takes as its buddy, what a click sends and reports, and how long
 * the dialog it opens lives. The tests make controls on the rig's panel, click the button, then
 * compare two logs: rig.sent() for the traffic to the piano and rig.panel.take() for what the
 * panel was told. Both calls empty their log, so a later check sees just what happened since.
 * Controls have to be made in the order a test needs, because a button looks for its buddy among
 * those made before it.
 */
#include "CtrlFixture.h"
#include "StandInEdit.h"
#include "editor/controls/ctrls/MidiButton.h"
#include "midi/dumps/BulkDump.h"
#include "support/QueuePump.h"

namespace kvtest {
namespace {

StandInInfo EditItem(const std::string& title, const std::string& section,
                     const std::string& subsection) {
    StandInInfo info;
    info.title = title;
    info.section = section;
    info.subsection = subsection;
    return info;
}

ButtonInfo Launcher(const std::string& title, const std::string& section,
                    const std::string& subsection = {}) {
    ButtonInfo info;
    info.title = title;
    info.section = section;
    info.subsection = subsection;
    return info;
}

class ButtonTest : public CtrlTest {
protected:
    StandInEdit& edit(const StandInInfo& info) {
        return rig.panel.make<StandInEdit>(rig.window, info);
    }
    MidiButton& button(const ButtonInfo& info) {
        return rig.panel.make<MidiButton>(rig.window, info);
    }
};

// The button's own title plays no part here: the edit directly before it is taken because section
// and subsection agree. The click is then passed on to that edit, while the panel still hears of
// it under the button's title.
TEST_F(ButtonTest, TakesTheEditRightBeforeItThatLaunchesTheSameSection) {
    StandInEdit& wave = edit(EditItem("Wave", "Waves", "dec"));
    MidiButton& b = button(Launcher("Anything...", "Waves", "dec"));
    EXPECT_EQ(b.buddy(), &wave);
    b.onClicked();
    EXPECT_EQ(wave.launches, Log{"Wave"});
    EXPECT_EQ(rig.panel.take(), Log{"changed Anything... 0 0"});
}

// The second edit stands between the two, so the neighbour does not fit and the search goes by
// title: "&Wave..." is compared as "Wave".
TEST_F(ButtonTest, FindsAnEditElsewhereByItsTitleWithoutMnemonicsAndDots) {
    StandInEdit& wave = edit(EditItem("Wave", "Waves", "hex"));
    edit(EditItem("Other", "", ""));
    EXPECT_EQ(button(Launcher("&Wave...", "Waves", "hex")).buddy(), &wave);
}

TEST_F(ButtonTest, NeverTakesAnEditOfAnotherSubsectionOrWithoutOne) {
    edit(EditItem("Wave", "Waves", "dec"));
    EXPECT_EQ(button(Launcher("Wave...", "Waves", "hex")).buddy(), nullptr);
    EXPECT_EQ(button(Launcher("Wave...", "Waves")).buddy(), nullptr) << "no subsection";
    // Built straight on the window with the hub but no panel, so there are no other controls to
    // search.
    MidiButton alone(rig.window, &rig.hub, Launcher("Wave...", "Waves", "dec"));
    EXPECT_EQ(alone.buddy(), nullptr) << "no panel";
}

TEST_F(ButtonTest, TheFirstControlOfItsPanelGetsNoBuddy) {
    EXPECT_EQ(button(Launcher("Wave...", "Waves", "dec")).buddy(), nullptr);
    edit(EditItem("Wave", "Waves", "dec"));
}

// Value 64 goes out as 40 hex. The second click sends the same bytes again, since a button does
// not suppress a repeated value, and the panel report carries 0 0 rather than the value.
TEST_F(ButtonTest, AValueButtonSendsItsValueOnEveryClickAndAsksBack) {
    ButtonInfo info = ParamItem<ButtonInfo>("Reset", 127);
    info.value = 64;
    MidiButton& b = button(info);
    b.clickSignal();
    b.clickSignal();
    EXPECT_EQ(rig.sent(),
              (Log{"change 460010 40", "request 460010", "change 460010 40", "request 460010"}));
    EXPECT_EQ(rig.panel.take(), (Log{"changed Reset 0 0", "changed Reset 0 0"}));
}

TEST_F(ButtonTest, AButtonWithoutSectionOrAddressStillReportsTheClick) {
    MidiButton& b = button(Launcher("Nothing", ""));
    b.onClicked();
    EXPECT_EQ(rig.sent(), Log{});
    EXPECT_EQ(rig.panel.take(), Log{"changed Nothing 0 0"});
}

// While the modeless dialog is visible, a click reuses it. Once hidden it is replaced, and the log
// shows the new dialog made before the old one is deleted, so "first" must not be used after the
// third click.
TEST_F(ButtonTest, ASecondClickActivatesTheOpenModelessDialog) {
    MidiButton& b = button(Launcher("Effects...", "Effects"));
    b.onClicked();
    ASSERT_NE(b.dialog(), nullptr);
    EXPECT_TRUE(b.dialog()->isWindowVisible());
    EXPECT_EQ(rig.panel.lastAddress, -1);
    ui::Dialog* first = b.dialog();
    b.onClicked();
    EXPECT_EQ(b.dialog(), first);
    EXPECT_EQ(rig.panel.take(),
              (Log{"dialog Effects made", "changed Effects... 0 0", "changed Effects... 0 0"}));
    first->showWindow(false);
    b.onClicked();
    EXPECT_NE(b.dialog(), nullptr);
    EXPECT_EQ(rig.panel.take(),
              (Log{"dialog Effects made", "dialog Effects deleted", "changed Effects... 0 0"}));
}

TEST_F(ButtonTest, TheLaunchCarriesThePanelsDumpAndModalHostAndRunsModally) {
    BulkDump dump;
    rig.panel.dump = &dump;
    rig.panel.inModalDialog = true;
    MidiButton& b = button(Launcher("Effects...", "Effects"));
    b.onClicked();
    EXPECT_EQ(rig.panel.lastLaunch.dump, &dump);
    EXPECT_TRUE(rig.panel.lastLaunch.modal);
    EXPECT_EQ(b.dialog(), nullptr) << "a modal dialog is not kept";
    EXPECT_EQ(rig.panel.take(), (Log{"dialog Effects made modal", "dialog Effects deleted",
                                     "changed Effects... 0 0"}));
}

// The hook destroys the button from inside its own modal loop, so "b" dangles once onClicked
// returns. The missing "changed" line shows that the click handler stops there instead of
// reporting through a dead control.
TEST_F(ButtonTest, AButtonDestroyedDuringItsModalDialogIsNotTouchedAfterwards) {
    rig.panel.inModalDialog = true;
    MidiButton& b = button(Launcher("Effects...", "Effects"));
    rig.panel.onModal = [&](FakePanelDlg&) { rig.panel.destroy(&b); };
    b.onClicked();
    EXPECT_EQ(rig.panel.take(), (Log{"dialog Effects made modal", "dialog Effects deleted"}));
    EXPECT_TRUE(rig.panel.controls().empty());
}

} // namespace
} // namespace kvtest
