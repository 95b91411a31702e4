/*
 * Checks the order in which a panel passes on a control's change, and what happens when a party to
 * it is gone in between. The valueChanged signal runs at once; the hub's notice and the replay in
 * a tabbed parent are posted and run later, when a test pumps the queue. Messages to the device
 * and notices of the hub land in one log, which sent() empties, so a test drops the immediate
 * entries before it waits for the posted ones. Other tests cover registration with the hub and
 * changes made on another thread.
 */
#include "PanelFixture.h"
#include "core/app/Liveness.h"
#include "core/xml/XmlElement.h"
#include "editor/panels/panel/ITabOwner.h"
#include "midi/device/MidiDevice.h"
#include "midi/dumps/BulkDump.h"
#include "midi/messages/Sysex.h"
#include "support/QueuePump.h"

#include <algorithm>
#include <thread>

namespace kvtest {
namespace {

// A tabbed panel as its rows see it: it writes each replay into the hub's log, so that the
// order against the hub's own notice shows.
class FakeTabOwner : public Panel, public ITabOwner {
public:
    FakeTabOwner(ui::Window& window, RecordingHub& hub) : Panel(window, ui::Vertical), m_hub(hub) {}
    void changeSelectedPanels(IMidiCtrl* ctrl, int value, int /*index*/) override {
        // Leaves a "focus" entry in the hub's log, which marks the place of the replay among the
        // hub's notices.
        m_hub.onPanelFocused(nullptr);
        replays.push_back(ctrl->gInfo()->title + " " + std::to_string(value));
    }
    // Lets a posted replay find out that this owner is gone before calling it.
    std::weak_ptr<char> tabOwnerAlive() const override { return m_alive.watch(); }

    Log replays;

private:
    RecordingHub& m_hub;
    qv::liveness m_alive;
};

// Compares addresses and doesn't read the panel itself.
bool Registered(const MidiApp& hub, const IPanel* panel) {
    const auto& all = hub.panels();
    return std::find(all.begin(), all.end(), panel) != all.end();
}

TEST_F(PanelTest, APanelBuiltFromRecordsRoutesRepliesToItsControlsAndChangesToTheDevice) {
    const XmlElement element("<check title='Chorus' address='460010'/>");
    CheckInfo info;
    // The record is filled one base part at a time, by two readers of the same element.
    static_cast<CommonInfo&>(info) = panel->readCommon(element, Iter());
    static_cast<ParamInfo&>(info) = panel->readParam(element, Iter());
    MidiCheckBox& chorus = add<MidiCheckBox>(info);
    panel->fit();
    panel->onLoad();
    ASSERT_TRUE(Registered(rig.hub, panel.get()));

    Sysex reply;
    reply.createParamChange(MidiParam(kAddress, 1), 1);
    rig.hub.onReceive(rig.device().MidiIn, reply);
    EXPECT_EQ(chorus.value(), 1);
    EXPECT_EQ(rig.sent(), Log{}) << "a reply is shown, not sent back";

    chorus.changeValue(0);
    EXPECT_EQ(rig.sent(), (Log{"change 460010 00", "request 460010"}));
    // The notice is posted, so the queue has to run before it shows. The sent() above emptied the
    // log, or this wait would end at once.
    PumpUntil([&] { return !rig.hub.log().empty(); }, kAnswerMs);
    EXPECT_EQ(rig.sent(), Log{"value Chorus 0 0"});
}

TEST_F(PanelTest, ClearUnregistersWhileTheControlsStillExist) {
    check("Chorus");
    panel->fit();
    ASSERT_TRUE(Registered(rig.hub, panel.get()));
    panel->clear();
    EXPECT_FALSE(Registered(rig.hub, panel.get()));
    EXPECT_TRUE(panel->isEmpty());
    EXPECT_EQ(panel->iterator().levels(), 0);
}

TEST_F(PanelTest, AHeaderRowIsNotRegistered) {
    check("Chorus");
    // Set before fit(), the step after which a plain panel is found registered.
    panel->setHeaderRow(true);
    panel->fit();
    EXPECT_FALSE(Registered(rig.hub, panel.get()));
}

TEST_F(PanelTest, TheSignalComesFirstThenTheHubsNoticeThenTheReplay) {
    FakeTabOwner owner(rig.window, rig.hub);
    panel->setParentPanel(&owner);
    MidiCheckBox& chorus = check("Chorus");
    Log order;
    // The slot notes how long the hub's log is when it runs; 0 means that the signal came before
    // any notice.
    qv::scoped_connection connection = panel->valueChanged.connect([&](IMidiCtrl*, int, int) {
        order.push_back("signal " + std::to_string(rig.hub.log().size()));
    });
    chorus.changeValue(1);
    // Drops the messages to the device, so the log below holds the posted calls alone.
    rig.sent();
    EXPECT_EQ(order, Log{"signal 0"}) << "at once, before the posts";
    PumpUntil([&] { return owner.replays.size() == 1; }, kAnswerMs);
    EXPECT_EQ(rig.hub.take(), (Log{"value Chorus 1 0", "focus"})) << "the notice, then the replay";
    EXPECT_EQ(owner.replays, Log{"Chorus 1"});
    // The owner is a local and dies before the fixture's panel, which must not go on pointing to
    // it.
    panel->setParentPanel(nullptr);
}

// Each posted call of a panel, with a way to lose the panel before it runs.
struct Loss {
    const char* name;
    // Taken by reference, because one of the losses resets the fixture's own pointer.
    void (*lose)(std::unique_ptr<Panel>& panel);
};

TEST_F(PanelTest, PostedCallsLeaveAPanelClearedOrDestroyedFirstAlone) {
    const Loss losses[] = {{"destroyed", [](std::unique_ptr<Panel>& p) { p.reset(); }},
                           {"cleared", [](std::unique_ptr<Panel>& p) { p->clear(); }}};
    for (const Loss& loss : losses) {
        auto owner = std::make_unique<FakeTabOwner>(rig.window, rig.hub);
        panel = std::make_unique<Panel>(rig.window, ui::Vertical);
        panel->setParentPanel(owner.get());
        MidiCheckBox& chorus = check("Chorus");
        chorus.changeValue(1);
        panel->onValueUpdated(&chorus, 1, 0);
        rig.sent();
        // From here on "chorus" may refer to a destroyed control, so it isn't touched again.
        loss.lose(panel);
        drain();
        EXPECT_EQ(rig.hub.take(), Log{}) << loss.name;
        EXPECT_EQ(owner->replays, Log{}) << loss.name;
    }
}

TEST_F(PanelTest, ASlotThatClearsThePanelStopsTheNotices) {
    MidiCheckBox& chorus = check("Chorus");
    qv::scoped_connection connection =
        panel->valueChanged.connect([&](IMidiCtrl*, int, int) { panel->clear(); });
    // Called on the panel directly, so no method of the check box is running while the slot clears
    // the panel.
    panel->onValueChanged(&chorus, 1, 0);
    drain();
    EXPECT_EQ(rig.hub.take(), Log{});
}

TEST_F(PanelTest, AReplayPostedForATabbedPanelThatDiedDoesNothing) {
    auto owner = std::make_unique<FakeTabOwner>(rig.window, rig.hub);
    panel->setParentPanel(owner.get());
    check("Chorus").changeValue(1);
    rig.sent();
    // The owner dies after the replay was posted and before the queue runs. The hub's notice still
    // arrives, but no "focus" follows it.
    owner.reset();
    PumpUntil([&] { return !rig.hub.log().empty(); }, kAnswerMs);
    EXPECT_EQ(rig.hub.take(), Log{"value Chorus 1 0"});
}

TEST_F(PanelTest, AParamChangeOffTheMainThreadWritesTheDumpOnTheMainThread) {
    BulkDump dump(&rig.device());
    Sysex message;
    message.createParamChange(MidiParam(kAddress, 1), 0);
    dump.push_back(message);
    panel->setEditBuffer(&dump);
    MidiCheckBox& chorus = check("Chorus");
    std::vector<std::string> seen;
    // The slot records the value it is given and the one the dump holds at that moment, so "1 1"
    // shows that the dump was written first.
    qv::scoped_connection connection =
        panel->paramChangedSignal().connect([&](const ParamInfo&, int v) {
            seen.push_back(std::to_string(v) + " " +
                           std::to_string(dump[0].getParameterData(chorus.info())));
        });
    std::thread worker([&] { chorus.paramChanged(chorus.info(), 1); });
    // With the worker finished and the queue not pumped yet, the dump can be read here without a
    // race.
    worker.join();
    EXPECT_EQ(dump[0].getParameterData(chorus.info()), 0) << "nothing written on the worker";
    PumpUntil([&] { return !seen.empty(); }, kAnswerMs);
    EXPECT_EQ(seen, Log{"1 1"}) << "the dump holds the value when the slot runs";

    std::thread late([&] { chorus.paramChanged(chorus.info(), 0); });
    late.join();
    // The second change is posted but has not run when its panel and control go, so the drain must
    // not reach the slot.
    panel.reset();
    drain();
    EXPECT_EQ(seen.size(), 1u) << "a control gone first is left alone";
}

} // namespace
} // namespace kvtest
