/*
 * Opens panel dialogs on sections defined in XML and checks what they load, how they size
 * themselves, what they ask of the device and what they leave behind in the hub. The fixture gives
 * the rig's device a shared set of sections; a test fills a LaunchInfo, opens a dialog from it and
 * reads the effects from the rig's logs of sent messages and hub events. Reading either log
 * empties it, so tests discard earlier entries right before the step they measure. Part of the
 * work is posted to the application's queue and runs only when that is pumped, so a test drains
 * the queue before it claims that nothing was sent.
 */
#include "editor/panels/dialogs/PanelDlg.h"
#include "core/app/CoreApp.h"
#include "core/text/Format.h"
#include "core/xml/XmlDocument.h"
#include "core/xml/XmlElement.h"
#include "editor/controls/ctrls/IMidiCtrl.h"
#include "editor/controls/ctrls/MidiButton.h"
#include "editor/controls/ctrls/MidiKnob.h"
#include "editor/panels/panel/Panel.h"
#include "editor/panels/tabs/TabPanel.h"
#include "midi/device/MidiDevice.h"
#include "midi/dumps/BulkDump.h"
#include "midi/messages/Sysex.h"
#include "support/QueuePump.h"
#include "support/controls/ControlRig.h"
#include "ui/app/AppOperations.h"
#include "ui/input/Events.h"
#include "ui/layout/BoxLayout.h"
#include "ui/platform/PlatformServices.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace kvtest {
namespace {

using Log = std::vector<std::string>;

// A live dialog repeats its parameter requests on this key, an offline one ignores it.
constexpr int kKeyF5 = 0x01000034;
// A system-exclusive message no control takes.
constexpr uint8_t kForeign[] = {0xF0, 0x41, 0x10, 0xF7};

// A plain section of two knobs, a tabbed one of three rows, and a section whose nested
// sections are chosen by a value written in hexadecimal pairs.
constexpr const char* kDefinitions =
    ""
    "<section name='Plain' title='Plain'><knob title='a' address='460010'/>"
    "<knob title='b' address='460011'/></section>"
    "<section name='Rows' title='Rows' tab='1' tab_count='3'><section title='P'>"
    "<knob title='a' address='46002x'/></section></section>"
    "<section name='ByValue'>"
    "<section value='0000' title='Zero'><knob title='z' address='460030'/></section>"
    "<section value='0201' title='Picked'><knob title='p' address='460031'/>"
    "<knob title='q' address='460032'/></section></section>";

class PanelDlgTest : public testing::Test {
protected:
    // Every test starts with the shared sections loaded; one that needs more calls define() again
    // before it opens a dialog.
    PanelDlgTest() { define(""); }

    // The shared definitions and more.
    void define(const std::string& more) {
        // Drops the tree of the previous define(). Without this the device would be given the
        // shared sections a second time on top of the first.
        rig.device().xml().m_root.reset();
        rig.device().addXml(std::string("<root>") + kDefinitions + more + "</root>");
    }

    // Offline unless told otherwise, so tests that are not about traffic send no requests.
    static LaunchInfo Launch(const std::string& section, bool offline = true) {
        LaunchInfo launch;
        launch.section = section;
        launch.offline = offline;
        return launch;
    }
    // Without a base the panel keeps the addresses written in its section.
    std::unique_ptr<PanelDlg> open(const LaunchInfo& launch, uint32_t base = PanelDlg::kNoAddress,
                                   bool withCancel = false) {
        return std::make_unique<PanelDlg>(rig.window.windowId(), launch, base, withCancel);
    }
    // The requests sent so far, the rest of the log left out.
    Log requests() {
        // Reading sent() empties it, so a second call returns only newer requests, and changes
        // logged in between are lost. A test that needs both must filter the log itself.
        Log out;
        for (std::string& entry : rig.sent())
            if (entry.starts_with("request"))
                out.push_back(std::move(entry));
        return out;
    }
    // The panel closings the hub heard since the last take, the rest of its log left out.
    Log closes() {
        // Taking the hub's log empties it too, so closings are counted from the last take.
        Log out;
        for (const std::string& entry : rig.hub.take())
            if (entry == "close")
                out.push_back(entry);
        return out;
    }
    // Posts a marker and pumps the queue until it has run; work posted earlier has then run as
    // well. The wait is limited by kAnswerMs.
    static void drain() {
        bool ran = false;
        CoreApp::instance()->post([&ran] { ran = true; });
        PumpUntil([&ran] { return ran; }, kAnswerMs);
    }
    // Calls the key handler directly, so the dialog needs neither focus nor a real event.
    static void press(PanelDlg& dialog, int key) {
        KeyEvent event;
        event.key = key;
        event.repeat = 1;
        dialog.onKeyDown(event);
    }

    ControlRig rig;
};

TEST_F(PanelDlgTest, ATabbedSectionKeepsItsMarginsAndTakesNoAddressBase) {
    LaunchInfo launch = Launch("Plain");
    // Base and offset add up for a plain section: 0x460000 + 0x10 = 0x460010.
    launch.address_offset = 0x10;
    const auto plainDialog = open(launch, 0x460000);
    auto* plain = dynamic_cast<Panel*>(plainDialog->panel());
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->direction(), ui::Vertical);
    EXPECT_EQ(plain->margins().top, 10);
    EXPECT_EQ(plain->margins().bottom, 13);
    EXPECT_EQ(plain->addressBase(), 0x460010);
    // The base becomes part of the key, so the same section at two addresses counts as two panels.
    EXPECT_EQ(plain->identityKey(), "Plain|460010");

    launch.section = "Rows";
    // Opened with the same base and offset as above, yet the key below stays without an address.
    const auto tabbedDialog = open(launch, 0x460000);
    auto* tabbed = dynamic_cast<TabPanel*>(tabbedDialog->panel());
    ASSERT_NE(tabbed, nullptr);
    EXPECT_EQ(tabbed->margins().top, 9);
    EXPECT_EQ(tabbed->margins().bottom, 19);
    // One row for each of the three tabs that tab_count asks for.
    EXPECT_EQ(tabbed->rows().size(), 3u);
    EXPECT_EQ(tabbed->identityKey(), "Rows");
    EXPECT_EQ(tabbedDialog->windowTitle(), "Rows");
}

TEST_F(PanelDlgTest, TheLaunchColumnWidthReplacesTheDefaultOnlyWhenGiven) {
    // Read from a panel made outside any dialog, so the test holds whatever the default is.
    const int defaultWidth = Panel(rig.window, ui::Vertical).metric("colwidth");
    // Zero stands for no width given and must leave the default in place.
    for (const int given : {0, 120}) {
        LaunchInfo launch = Launch("Plain");
        launch.colwidth = given;
        const auto dialog = open(launch);
        EXPECT_EQ(dialog->panel()->metric("colwidth"), given > 0 ? given : defaultWidth);
    }
}

// A panel dialog with one pixel per UI unit once it is built.
class UnitPanelDlg : public PanelDlg {
public:
    using PanelDlg::PanelDlg;
    float scaleUIX() const override { return 1.0f; }
};

TEST_F(PanelDlgTest, ANarrowDialogIsWidenedByHalf) {
    // One knob is narrow; a row of many is wider than 200 units.
    std::string wide = "<section name='Wide' horizontal='1'>";
    for (int i = 0; i < 12; ++i)
        wide += "<knob title='k" + std::to_string(i) + "'/>";
    wide += "</section>";
    define("<section name='Narrow'><knob title='n'/></section>" + wide);
    const struct {
        const char* section;
        bool narrow;
    } cases[] = {{"Narrow", true}, {"Wide", false}};
    for (const auto& c : cases) {
        UnitPanelDlg dialog(rig.window.windowId(), Launch(c.section));
        // While the base class is being constructed, a virtual call does not reach the override
        // above. The size is therefore worked out again here, with the scale of 1.
        dialog.updateClientSize();
        ASSERT_NE(dialog.windowLayout(), nullptr) << c.section;
        const int layoutWidth = dialog.windowLayout()->defaultWidth();
        // Checks the sample itself: if the knobs' widths change and a section lands on the other
        // side of 200, the test stops here instead of testing the wrong case.
        ASSERT_EQ(layoutWidth < 200, c.narrow) << c.section << " is " << layoutWidth;
        // A layout 120 wide gives 180. The cast drops the fraction, so 121 gives 181.
        const int expected = c.narrow ? int(float(layoutWidth) * 1.5f) : layoutWidth;
        EXPECT_EQ(int(dialog.clientSize().width), expected) << c.section;
        // Only the width is stretched; the height stays that of the layout.
        EXPECT_EQ(int(dialog.clientSize().height), dialog.windowLayout()->defaultHeight());
    }
}

TEST_F(PanelDlgTest, ASectionChangeLoadsTheNestedSectionOfTheNewValue) {
    LaunchInfo launch = Launch("ByValue");
    // Makes the dialog pick the nested section whose value attribute matches the launch's value,
    // written as hexadecimal pairs.
    launch.subsection = "hex";
    launch.section_value = "0000";
    const auto dialog = open(launch);
    ASSERT_TRUE(dialog->isWindowVisible());
    auto* panel = dynamic_cast<Panel*>(dialog->panel());
    ASSERT_NE(panel, nullptr);
    // The nested section for 0000 holds a single knob, the one for 0201 two, so the count tells
    // which is loaded.
    EXPECT_EQ(panel->controls().size(), 1u);

    // 257 is 2 in the upper seven bits and 1 in the lower.
    dialog->changeSection(257);
    EXPECT_EQ(dialog->launch().section_value, "0201");
    // The same Panel object is refilled, so the pointer taken before the change is still the
    // dialog's panel.
    ASSERT_EQ(panel->controls().size(), 2u);
    EXPECT_EQ(dialog->windowTitle(), "Picked");
    // Remembered by address: a reload would build new controls in place of this one.
    const IMidiCtrl* first = panel->controls().front();
    dialog->changeSection(257);
    EXPECT_EQ(panel->controls().front(), first) << "the same value loads nothing again";

    // 5 is written 0005, which no nested section has. The dialog is hidden, not destroyed.
    dialog->changeSection(5);
    EXPECT_FALSE(dialog->isWindowVisible()) << "no nested section for the value";
}

TEST_F(PanelDlgTest, ASectionValueThatNamesNoNestedSectionGivesAnEmptyDialog) {
    // The panel made for it is not kept (LeakSanitizer reports one that is lost).
    LaunchInfo launch = Launch("ByValue");
    launch.subsection = "hex";
    // The section itself exists but none of its nested ones has this value, so the failure comes
    // after the panel was made.
    launch.section_value = "0505";
    const auto dialog = open(launch);
    EXPECT_EQ(dialog->panel(), nullptr);
    EXPECT_FALSE(dialog->isWindowVisible());
    // Zero would match a nested section, but a dialog that opened without a panel has nothing to
    // load it into, and the call must pass without effect.
    dialog->changeSection(0);
    EXPECT_TRUE(dialog->done(1));
}

TEST_F(PanelDlgTest, ASectionChangeOfATabbedSectionReplacesItsRows) {
    // Counted first, so the test does not depend on how many panels the rig itself keeps in the
    // hub.
    const size_t before = rig.hub.panels().size();
    LaunchInfo launch = Launch("Rows");
    launch.subsection = "hex";
    launch.section_value = "0000";
    const auto dialog = open(launch);
    auto* tabbed = dynamic_cast<TabPanel*>(dialog->panel());
    ASSERT_NE(tabbed, nullptr);
    // Each row registers with the hub by itself while the tabbed panel around them adds no entry,
    // hence three more and not four.
    EXPECT_EQ(rig.hub.panels().size(), before + 3);
    // Rows left behind in the layout would make it taller, so the height before the change serves
    // as the measure.
    const int height = dialog->windowLayout()->defaultHeight();

    dialog->changeSection(257);
    EXPECT_TRUE(dialog->isWindowVisible());
    EXPECT_EQ(tabbed->rows().size(), 3u);
    EXPECT_EQ(rig.hub.panels().size(), before + 3) << "the old rows left the hub";
    EXPECT_EQ(dialog->windowLayout()->defaultHeight(), height) << "and the layout";
}

TEST_F(PanelDlgTest, AnOfflineDialogNeverAsksThePiano) {
    // With the piano connected, silence can only come from the offline flag.
    rig.setConnected(true);
    drain();
    // Throws away whatever connecting sent, so the log starts empty for the dialog.
    rig.sent();
    const auto offline = open(Launch("Plain", true));
    press(*offline, kKeyF5);
    drain();
    EXPECT_TRUE(requests().empty());

    const auto live = open(Launch("Plain", false));
    // Opening a live dialog asks at once, one request for each addressed knob in the order of the
    // section, with no need to pump the queue.
    EXPECT_EQ(requests(), (Log{"request 460010", "request 460011"}));
    press(*live, kKeyF5);
    // The two requests are new ones, since the read above emptied the log.
    EXPECT_EQ(requests(), (Log{"request 460010", "request 460011"}));
}

// A stored sound edited offline keeps the piano's sound as it was: a turned knob sends
// nothing, neither the change nor the request after it, and is still reported to the panel.
TEST_F(PanelDlgTest, AnOfflineDialogsControlsSendNothing) {
    rig.setConnected(true);
    drain();
    // The live pass is the counterpart: it proves that the same knob does send, so the offline
    // silence means something.
    for (const bool offline : {true, false}) {
        const auto dialog = open(Launch("Plain", offline));
        auto* plain = dynamic_cast<Panel*>(dialog->panel());
        ASSERT_NE(plain, nullptr);
        ASSERT_FALSE(plain->controls().empty());
        Log reported;
        // Declared after the dialog and the list it writes to, so it disconnects before either
        // goes away at the end of each pass.
        const qv::scoped_connection watch =
            plain->paramChangedSignal().connect([&reported](const ParamInfo&, int value) {
                reported.push_back(std::to_string(value));
            });
        // Lets the requests of the opening go out and discards them, leaving only what the knob
        // causes.
        drain();
        rig.sent();
        plain->controls().front()->performValueChange(5, 0);
        // The request that follows a change may still be queued, so the log is read only after
        // this.
        drain();
        Log traffic;
        for (std::string& entry : rig.sent())
            if (entry.starts_with("change") || entry.starts_with("request"))
                traffic.push_back(std::move(entry));
        EXPECT_EQ(traffic.empty(), offline) << (offline ? "offline" : "live");
        // Reported exactly once in both passes: offline holds back the messages, not the signal.
        EXPECT_EQ(reported, Log{"5"});
    }
}

// A stored sound edited in a section with a nested panel: the nested knob shows the stored value,
// writes into the sound, and its change is reported by the dialog's own panel.
TEST_F(PanelDlgTest, ANestedPanelEditsTheStoredSoundAndReportsThroughItsEnclosingPanel) {
    define("<section name='Nested' title='Nested'><knob title='a' address='460010'/>"
           "<panel section='Inner'/></section>"
           "<section name='Inner' title='Inner'><knob title='b' address='460011'/></section>");
    BulkDump dump(&rig.device());
    // One parameter change per address in this order, so dump[0] holds 460010 and dump[1] holds
    // 460011 in the checks at the end.
    for (const auto& [address, value] : {std::pair{0x460010u, 3}, std::pair{0x460011u, 4}}) {
        Sysex message;
        message.createParamChange(MidiParam(address, 1), value);
        dump.push_back(message);
    }
    LaunchInfo launch = Launch("Nested");
    // The launch carries only a pointer, so the sound is declared before the dialog and outlives
    // it.
    launch.dump = &dump;
    const auto dialog = open(launch);
    auto* outer = dynamic_cast<Panel*>(dialog->panel());
    ASSERT_NE(outer, nullptr);
    ASSERT_EQ(outer->subPanels().size(), 1u);
    auto* inner = dynamic_cast<Panel*>(outer->subPanels().front());
    ASSERT_NE(inner, nullptr);
    ASSERT_EQ(inner->controls().size(), 1u);
    auto* knob = dynamic_cast<MidiKnob*>(inner->controls().front());
    ASSERT_NE(knob, nullptr);
    // The 4 stored for 460011, not the 3 of the outer knob: the nested panel reads the entry of
    // its own address.
    EXPECT_EQ(knob->value(), 4) << "the stored value";

    Log reported;
    // Connected to the outer panel only, so an entry here means that the nested panel's change was
    // passed up.
    const qv::scoped_connection watch =
        outer->paramChangedSignal().connect([&reported](const ParamInfo& param, int value) {
            reported.push_back(qv::sprintf("%06X %d", param.effectiveAddress(), value));
        });
    knob->performValueChange(9, 0);
    drain();
    EXPECT_EQ(reported, Log{"460011 9"});
    // The edit goes into the stored message itself, and the neighbouring entry keeps its value.
    EXPECT_EQ(dump[1].getParameterData(MidiParam(0x460011, 1)), 9);
    EXPECT_EQ(dump[0].getParameterData(MidiParam(0x460010, 1)), 3);
}

TEST_F(PanelDlgTest, AModalDialogGetsItsButtonsAndWaitsForItsOpener) {
    const struct {
        bool withCancel;
        // The expected presence of the Cancel button, kept apart from the request for it so that
        // each case states both.
        bool cancel;
    } cases[] = {{false, false}, {true, true}};
    for (const auto& c : cases) {
        LaunchInfo launch = Launch("Plain");
        launch.modal = true;
        const auto dialog = open(launch, PanelDlg::kNoAddress, c.withCancel);
        // A modal dialog stays hidden after construction; showing it is left to its opener.
        EXPECT_FALSE(dialog->isWindowVisible());
        EXPECT_NE(dialog->getButton(ui::ModalOk), nullptr);
        EXPECT_EQ(dialog->getButton(ui::ModalCancel) != nullptr, c.cancel);
    }
    // A floating one has none and is shown at once.
    const auto floating = open(Launch("Plain"));
    EXPECT_TRUE(floating->isWindowVisible());
    EXPECT_EQ(floating->getButton(ui::ModalOk), nullptr);
}

TEST_F(PanelDlgTest, ALaunchWithoutASectionGivesAnEmptyDialog) {
    for (const char* section : {"", "Missing"}) {
        // Live on purpose, so that the key press below is not ignored merely because the dialog is
        // offline.
        const auto dialog = open(Launch(section, false));
        EXPECT_EQ(dialog->panel(), nullptr);
        EXPECT_FALSE(dialog->isWindowVisible());
        press(*dialog, kKeyF5);
        dialog->changeSection(3);
        // Closing must still be allowed, or an empty dialog could not be dismissed.
        EXPECT_TRUE(dialog->done(1));
    }
}

TEST_F(PanelDlgTest, AClosedTabbedDialogLeavesTheHubWithItsRows) {
    const size_t before = rig.hub.panels().size();
    auto dialog = open(Launch("Rows"));
    EXPECT_EQ(rig.hub.panels().size(), before + 3);
    // Ending the dialog takes its rows out of the hub while the object still exists; the
    // destructor is not what does it here.
    dialog->endDialog(1);
    EXPECT_EQ(rig.hub.panels().size(), before);
    // One closing for the whole dialog, not one for each of its three rows.
    EXPECT_EQ(closes(), Log{"close"});
    dialog.reset();
    // Traffic after the dialog is gone reaches none of its rows.
    rig.hub.onReceive(rig.device().MidiIn, Sysex(kForeign));
    drain();

    // Destroyed without being ended: the rows leave the hub as well.
    dialog = open(Launch("Rows"));
    dialog.reset();
    EXPECT_EQ(rig.hub.panels().size(), before);
    // A row left in the hub would be reached through a dangling pointer here; a memory checker
    // makes that visible.
    rig.hub.onReceive(rig.device().MidiIn, Sysex(kForeign));
}

// A quit request (a signal, the session's end, Quit) while a modal panel dialog is up ends it
// as its Cancel does: the hub hears the panel close and its rows leave the hub before the
// dialog's opener has control again.
TEST_F(PanelDlgTest, AQuitRequestEndsAModalDialogAsItsCancelDoes) {
    rig.window.allowClose = false; // the quit's question about the window is answered Cancel
    // Both panel forms are tried, because a plain panel and a tabbed one register with the hub
    // differently.
    for (const char* section : {"Plain", "Rows"}) {
        SCOPED_TRACE(section);
        const size_t before = rig.hub.panels().size();
        LaunchInfo launch = Launch(section);
        launch.modal = true;
        const auto dialog = open(launch, PanelDlg::kNoAddress, true);
        // Makes sure the panel did register, since the comparison after the dialog ends would
        // otherwise prove nothing.
        ASSERT_GT(rig.hub.panels().size(), before);
        // Clears the hub's log so that the single closing expected below belongs to this dialog.
        rig.hub.take();
        // Posted before doModal(), which does not return until the dialog ends, so the request
        // runs inside the modal loop.
        CoreApp::instance()->post([] { AppShouldTerminate(); });
        EXPECT_EQ(dialog->doModal(), ui::ModalCancel);
        EXPECT_EQ(rig.hub.panels().size(), before);
        EXPECT_EQ(closes(), Log{"close"});
        drain(); // the quit that waited for the dialog
    }
}

TEST_F(PanelDlgTest, TheRequestAfterASectionChangeLeavesADestroyedDialogAlone) {
    rig.setConnected(true);
    LaunchInfo launch = Launch("ByValue", false);
    launch.subsection = "hex";
    launch.section_value = "0000";
    auto dialog = open(launch);
    // The opening's own requests must be out and discarded first, or they would be taken for the
    // one under test.
    drain();
    rig.sent();
    dialog->changeSection(257);
    // Destroyed before the queue runs again, so a request still waiting there finds its dialog
    // gone. It must then do nothing, neither touch the dead object nor send.
    dialog.reset();
    drain();
    EXPECT_TRUE(requests().empty());
}

TEST_F(PanelDlgTest, ShowModelessRaisesTheShownDialogAndReplacesAHiddenOne) {
    std::unique_ptr<PanelDlg> holder;
    // An empty holder gets a new dialog and owns it from here on.
    PanelDlg::ShowModeless(holder, rig.window.windowId(), "Plain", 0);
    ASSERT_TRUE(holder);
    PanelDlg* first = holder.get();
    EXPECT_TRUE(first->isWindowVisible());
    EXPECT_FALSE(first->launch().modal);
    PanelDlg::ShowModeless(holder, rig.window.windowId(), "Plain", 0);
    // A visible dialog is kept and only raised, so the object stays the same.
    EXPECT_EQ(holder.get(), first);
    holder->showWindow(false);
    PanelDlg::ShowModeless(holder, rig.window.windowId(), "Plain", 110);
    EXPECT_NE(holder.get(), nullptr);
    // The new width proves the replacement. Comparing with the first pointer would not, since the
    // new dialog may be given the freed address.
    EXPECT_EQ(holder->launch().colwidth, 110);
}

TEST_F(PanelDlgTest, AButtonOpensItsSectionInAFloatingDialogAndRaisesItAfterwards) {
    define("<section name='Main' title='Main'><button title='Open' section='Plain'/></section>");
    Panel opener(rig.window, ui::Vertical);
    // Loaded directly into a panel without a dialog around it, so the button's dialog is the only
    // one in the test.
    ASSERT_TRUE(opener.loadSection("Main", Iter(), ""));
    auto* button = dynamic_cast<MidiButton*>(opener.controls().front());
    ASSERT_NE(button, nullptr);
    button->onClicked();
    auto* dialog = dynamic_cast<PanelDlg*>(button->dialog());
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isWindowVisible());
    EXPECT_FALSE(dialog->launch().modal);
    ASSERT_NE(dialog->panel(), nullptr);
    // The key is the bare section name, so the button passed no address base.
    EXPECT_EQ(dialog->panel()->identityKey(), "Plain");
    button->onClicked();
    EXPECT_EQ(button->dialog(), dialog) << "the open dialog is only brought to the front";
}

} // namespace
} // namespace kvtest
