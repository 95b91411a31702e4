/*
 * The tests open MidiSetupDlg on a device, drive its controls from inside the modal loop and then
 * check what was written back to the device. One group of checks uses CapableDevice, whose chosen
 * facilities decide which rows the dialog builds. The connection tests use a Vorel talking to a
 * simulated piano, with connect() establishing the link first, run() posting the user's actions
 * before doModal() blocks, and the piano's log showing which messages followed. OK is expected to
 * return 1 and store the fields, the other endings to return 2 and leave ports and delay as they
 * were.
 */
#include "library/dialogs/MidiSetupDlg.h"

#include "device_kv/Vorel.h"
#include "midi/services/DeviceServices.h"
#include "midi/services/MidiSetupHook.h"
#include "support/QueuePump.h"
#include "support/midi/ScopedMidiService.h"
#include "support/piano/SimulatedPiano.h"
#include "support/ui/UiTestApp.h"
#include "ui/app/AppOperations.h"
#include "ui/input/KeyCodes.h"
#include "ui/widgets/Button.h"
#include "ui/widgets/CompositeWidget.h"
#include "ui/widgets/Label.h"
#include "ui/windows/Window.h"
#include "ui/windows/WindowInput.h"
#include "ui_dialogs/values/ValueCombo.h"
#include "ui_dialogs/values/ValueEdit.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace kvtest {
namespace {

// A device whose facilities a test chooses.
class CapableDevice : public MidiDevice {
public:
    // The member order matters, because the tests fill this by position: Caps{false, false, false,
    // true, true} is a device with receive channels and a keyboard but no tone generator. A plain
    // Caps{} is a tone generator with a keyboard and nothing else.
    struct Caps {
        bool deviceId = false;
        bool secondary = false;
        bool toneGenerator = true;
        bool rec8 = false;
        bool keyboard = true;
    };
    // The model may be empty. The dialog then titles its first group "MIDI Device Setup", where
    // "X9" gives "X9 Setup".
    CapableDevice(const std::string& model, Caps caps)
        : MidiDevice("Zelmar", model, 0), m_caps(caps) {}
    bool hasDeviceId() const override { return m_caps.deviceId; }
    bool hasSecondaryPorts() const override { return m_caps.secondary; }
    bool isToneGenerator() const override { return m_caps.toneGenerator; }
    bool hasRec8() const override { return m_caps.rec8; }
    bool hasKeyboard() const override { return m_caps.keyboard; }

private:
    Caps m_caps;
};

// The dialog's groups and rows in order: "[title]" for a group, then its row captions, as
// the widgets were made.
std::vector<std::string> Shape(const MidiSetupDlg& dlg) {
    std::vector<std::string> shape;
    for (const ui::Widget* widget : dlg.widgets()) {
        // A group "[X9 Setup]" is followed by its own label "X9 Setup", which matches the last
        // entry once bracketed and is skipped. A row caption such as "MIDI In" is compared in the
        // same bracketed form, so it is kept even though it occurs again in later groups.
        if (const auto* group = dynamic_cast<const ui::GroupWidget*>(widget))
            shape.push_back("[" + group->caption + "]");
        // The group's own caption label follows the group.
        else if (dynamic_cast<const ui::Label*>(widget) != nullptr &&
                 (shape.empty() || shape.back() != "[" + widget->text() + "]"))
            shape.push_back(widget->text());
    }
    return shape;
}

// The KV device connected to the simulated piano on the loopback service, inside an
// application on the fake platform; the warnings shown are noted.
class MidiSetupDlgTest : public testing::Test {
protected:
    MidiSetupDlgTest() {
        // The handler captures this fixture, so the destructor has to take it out again before the
        // warnings vector is gone.
        SetWarningHandler([this](const std::string& text) { warnings.push_back(text); });
        device.m_settleTime = 5;
        // The device gives up on a reply after the same time that the tests' PumpUntil calls wait.
        device.m_replyTimeout = kAnswerMs;
    }
    ~MidiSetupDlgTest() override {
        // Both handlers outlive a single test if left in place. The warning handler would then
        // write into a destroyed fixture, and the setup handler that one test installs would stay
        // active for the next ones.
        SetWarningHandler({});
        SetMidiSetupHandler({});
    }

    // The piano on the main ports, no auxiliary ports.
    void connect() {
        // The names must be set before deviceConnect(), which works with the ports chosen here.
        device.setPorts(piano.name(), piano.name());
        device.AuxIn.setName("(none)");
        device.AuxOut.setName("(none)");
        device.deviceConnect();
        // The connection completes through pumped events, and a non-empty model name marks its
        // end. The log is cleared once the piano is idle, so received() later reports just what
        // the test itself caused.
        ASSERT_TRUE(PumpUntil([this] { return !device.m_connectedModel.empty(); }, kAnswerMs));
        ASSERT_TRUE(piano.waitIdle());
        piano.clearLog();
    }
    // Runs the dialog modally; the work runs inside its loop and must end it.
    int run(MidiSetupDlg& dlg, const std::function<void(MidiSetupDlg&)>& work) {
        // The work is queued first because doModal() does not return until the dialog ends. It is
        // copied into the closure, while the dialog is captured by reference and outlives the
        // loop. The return value is 1 for OK and 2 for a dialog ended in another way.
        testApp.app().post([&dlg, work] { work(dlg); });
        return dlg.doModal();
    }
    // Both helpers are static with the signature run() expects, so a test can pass them directly
    // as the work. They raise the button's click signal and so take the same path as a user's
    // click.
    static void ok(MidiSetupDlg& dlg) { dlg.getButton(ui::ModalOk)->clickSignal(); }
    static void cancel(MidiSetupDlg& dlg) { dlg.getButton(ui::ModalCancel)->clickSignal(); }
    // The messages the piano received, in the piano's log form without its direction.
    std::vector<std::string> received() const {
        std::vector<std::string> lines;
        // A log line "in F0 7E ..." is returned as "F0 7E ...", and lines that do not start with
        // "in " are dropped.
        for (const std::string& line : piano.log())
            if (line.rfind("in ", 0) == 0)
                lines.push_back(line.substr(3));
        return lines;
    }
    std::vector<std::string> portNames() const {
        return {device.MidiIn.name(), device.MidiOut.name(), device.AuxIn.name(),
                device.AuxOut.name()};
    }

    // The declaration order is needed: the piano is built on the service, so the service comes
    // first. Destruction runs backwards, which takes the device down before the piano, the service
    // and the application it uses.
    UiTestApp testApp;
    ScopedMidiService service;
    SimulatedPiano piano{*service};
    Vorel device;
    std::vector<std::string> warnings;
};

TEST_F(MidiSetupDlgTest, ShowsTheRowsOfTheFacilitiesTheDeviceHas) {
    using Caps = CapableDevice::Caps;
    struct Case {
        const char* what;
        std::string model;
        Caps caps;
        // Chooses the title of the auxiliary group: 0 gives "[Auxiliary Ports]", 1 gives "[Remote
        // Ports]".
        int auxMode;
        std::vector<std::string> shape;
    };
    // The auxiliary group is built from two independent facilities: a tone generator brings MIDI
    // In, a keyboard brings MIDI Out. With neither, the group itself is missing. Receive Channels
    // sits with the auxiliary MIDI In, so rec8 without a tone generator adds no row.
    const std::vector<Case> cases = {
        {"generic device, no model",
         "",
         Caps{},
         0,
         {"[MIDI Device Setup]", "MIDI In", "MIDI Out", "Bulk Dump Interval", "[Auxiliary Ports]",
          "MIDI In", "MIDI Out"}},
        {"every facility, remote aux",
         "X9",
         Caps{true, true, true, true, true},
         1,
         {"[X9 Setup]", "MIDI In", "MIDI Out", "Device Id", "Bulk Dump Interval",
          "[X9 Secondary Ports]", "MIDI In", "MIDI Out", "[Remote Ports]", "MIDI In",
          "Receive Channels", "MIDI Out"}},
        {"receive channels need a tone generator",
         "X9",
         Caps{false, false, false, true, true},
         0,
         {"[X9 Setup]", "MIDI In", "MIDI Out", "Bulk Dump Interval", "[Auxiliary Ports]",
          "MIDI Out"}},
        {"neither tone generator nor keyboard",
         "X9",
         Caps{false, false, false, false, false},
         0,
         {"[X9 Setup]", "MIDI In", "MIDI Out", "Bulk Dump Interval"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CapableDevice dev(c.model, c.caps);
        // This has to precede the dialog, whose constructor builds the groups.
        dev.m_auxMode = c.auxMode;
        MidiSetupDlg dlg(&dev);
        EXPECT_EQ(Shape(dlg), c.shape);
        // A control whose row is absent is a null pointer, so code using these members must test
        // them first.
        EXPECT_EQ(dlg.deviceIdCombo != nullptr, c.caps.deviceId);
        EXPECT_EQ(dlg.midiIn2Combo != nullptr, c.caps.secondary);
        EXPECT_EQ(dlg.midiOut2Combo != nullptr, c.caps.secondary);
        EXPECT_EQ(dlg.auxInCombo != nullptr, c.caps.toneGenerator);
        EXPECT_EQ(dlg.receiveChannelsCombo != nullptr, c.caps.toneGenerator && c.caps.rec8);
        EXPECT_EQ(dlg.auxOutCombo != nullptr, c.caps.keyboard);
    }
    // The KV piano's own answers.
    MidiSetupDlg kv(&device);
    EXPECT_EQ(Shape(kv),
              (std::vector<std::string>{"[KV Setup]", "MIDI In", "MIDI Out", "Bulk Dump Interval",
                                        "[Auxiliary Ports]", "MIDI In", "MIDI Out"}));
    // The limits 0 and 300 are the ones a stored delay is clamped to when the dialog opens.
    EXPECT_EQ(kv.bulkIntervalEdit->minimum(), 0);
    EXPECT_EQ(kv.bulkIntervalEdit->maximum(), 300);
    EXPECT_EQ(kv.bulkIntervalEdit->units(), " msec");
    EXPECT_EQ(kv.bulkIntervalEdit->defaultValue, 0);
}

TEST_F(MidiSetupDlgTest, DeviceIdAndReceiveChannelsAreShownAndStoredInTheirForms) {
    CapableDevice dev("X9", {true, false, true, true, true});
    // The stored id counts from zero while the list shows it from one, so 15 selects the last
    // item, "16".
    dev.m_deviceId = 15;
    dev.m_receiveType = 7; // only a hand-edited settings file holds this
    MidiSetupDlg dlg(&dev);
    ASSERT_NE(dlg.deviceIdCombo, nullptr);
    ASSERT_EQ(dlg.deviceIdCombo->items().size(), 16u);
    EXPECT_EQ(dlg.deviceIdCombo->items().front(), "1");
    EXPECT_EQ(dlg.deviceIdCombo->items().back(), "16");
    EXPECT_EQ(dlg.deviceIdCombo->value(), 15);
    ASSERT_NE(dlg.receiveChannelsCombo, nullptr);
    EXPECT_TRUE(dlg.receiveChannelsCombo->isRadio());
    EXPECT_EQ(dlg.receiveChannelsCombo->items(), (std::vector<std::string>{"Single", "1-8"}));
    // The stored 7 has no item among the two choices, so the field falls back to 0, "Single". OK
    // then writes that 0 over the 7, although the user never touched the field.
    EXPECT_EQ(dlg.receiveChannelsCombo->value(), 0);
    EXPECT_EQ(run(dlg,
                  [](MidiSetupDlg& d) {
                      // Item 0 is "1", so the stored id becomes 0.
                      d.deviceIdCombo->setValue(0, "");
                      ok(d);
                  }),
              1);
    EXPECT_EQ(dev.m_deviceId, 0);
    EXPECT_EQ(dev.m_receiveType, 0);
}

TEST_F(MidiSetupDlgTest, AMissingPortShowsAsNotPresentAndOkKeepsItsName) {
    connect();
    // No port of this name exists on the service. The combo shows that with value -1 and a text of
    // its own, since the name is not among its items.
    device.AuxOut.setName("Gone Synth");
    MidiSetupDlg dlg(&device);
    EXPECT_EQ(dlg.auxOutCombo->value(), -1);
    EXPECT_EQ(dlg.auxOutCombo->text(), "Gone Synth (not present)");
    EXPECT_EQ(dlg.auxOutCombo->items().front(), "(none)");
    EXPECT_EQ(dlg.midiOutCombo->itemText(dlg.midiOutCombo->value()), piano.name());
    // OK with the value still at -1 must leave the stored name alone, so the port is found again
    // when the device returns.
    EXPECT_EQ(run(dlg, ok), 1);
    EXPECT_EQ(device.AuxOut.name(), "Gone Synth");
    EXPECT_EQ(device.MidiOut.name(), piano.name());
}

TEST_F(MidiSetupDlgTest, NoneKeepsThePortClosedAndShowsSelectedNextTime) {
    connect();
    {
        MidiSetupDlg dlg(&device);
        EXPECT_EQ(run(dlg,
                      [](MidiSetupDlg& d) {
                          // Item 0 is "(none)" in the port lists.
                          d.midiOutCombo->setValue(0, "");
                          ok(d);
                      }),
                  1);
    }
    EXPECT_EQ(device.MidiOut.name(), "(none)");
    EXPECT_FALSE(device.MidiOut.isOpen());
    EXPECT_TRUE(device.MidiIn.isOpen());
    // Closing the output alone ends the connection, even though the input stays open.
    EXPECT_TRUE(device.m_connectedModel.empty());
    MidiSetupDlg again(&device);
    // "(none)" is a real item, so it is selected by its index and needs no extra text. A missing
    // port is the reverse, with value -1 and a text.
    EXPECT_EQ(again.midiOutCombo->value(), 0);
    EXPECT_EQ(again.midiOutCombo->text(), "");
}

TEST_F(MidiSetupDlgTest, EveryEndingButOkChangesNothingAndRunsTheConnectionHook) {
    struct Ending {
        const char* what;
        std::function<void(MidiSetupDlg&)> end;
    };
    const std::vector<Ending> endings = {
        {"Cancel button", cancel},
        {"Escape", [](MidiSetupDlg& d) { ui::Window_onKeyDown(&d, ui::Key_Escape, false); }},
        {"close button", [](MidiSetupDlg& d) { ui::Window_onCloseButton(&d); }},
        // A signal, the session's end or Quit while the dialog is up.
        {"quit request", [](MidiSetupDlg&) { AppShouldTerminate(); }},
    };
    connect();
    // A value different from both the default 0 and the 120 typed below, so a store by mistake
    // would be noticed.
    device.m_sysexDelay = 40;
    const std::vector<std::string> names = portNames();
    // The same connected device goes through the four endings in turn, so one that changed a port
    // or dropped the connection would also upset those after it.
    for (const Ending& ending : endings) {
        SCOPED_TRACE(ending.what);
        MidiSetupDlg dlg(&device);
        EXPECT_EQ(run(dlg,
                      [&ending](MidiSetupDlg& d) {
                          // Both edits are made before the dialog ends, so there is something to
                          // discard.
                          d.midiOutCombo->setValue(0, "");
                          d.bulkIntervalEdit->setValue(120);
                          ending.end(d);
                      }),
                  2);
        ASSERT_TRUE(piano.waitIdle());
        EXPECT_EQ(portNames(), names);
        EXPECT_EQ(device.m_sysexDelay, 40);
        EXPECT_TRUE(device.MidiOut.isOpen());
        EXPECT_FALSE(device.m_connectedModel.empty());
        // The hook asks for the receive channel and switches the three transmissions on again;
        // no identity request: the connection is not redone.
        EXPECT_EQ(received(), (std::vector<std::string>{
                                  "F0 43 30 7F 1C 08 20 00 0B F7",
                                  "F0 43 10 7F 1C 08 20 00 12 01 F7",
                                  "F0 43 10 7F 1C 08 20 00 13 01 F7",
                                  "F0 43 10 7F 1C 08 20 00 0C 01 F7",
                              }));
        piano.clearLog();
    }
}

TEST_F(MidiSetupDlgTest, OkWithNothingChangedReconnects) {
    connect();
    const std::vector<std::string> names = portNames();
    std::vector<bool> connections;
    // Declared after the vector it writes to, so it is destroyed first.
    const qv::scoped_connection watch = device.connectionChanged.connect(
        [&connections](bool connected, bool) { connections.push_back(connected); });
    MidiSetupDlg dlg(&device);
    EXPECT_EQ(run(dlg, ok), 1);
    // The connection is dropped and the identity check asks again.
    ASSERT_TRUE(PumpUntil([this] { return !device.m_connectedModel.empty(); }, kAnswerMs));
    // OK redoes the connection even with the same ports: one drop, then one success.
    EXPECT_EQ(connections, (std::vector<bool>{false, true}));
    ASSERT_TRUE(piano.waitIdle());
    bool identityAsked = false;
    // F0 7E opens a universal non-real-time message, the family the identity request belongs to.
    // Other messages may arrive too, so one match is enough.
    for (const std::string& line : received())
        identityAsked = identityAsked || line.rfind("F0 7E", 0) == 0;
    EXPECT_TRUE(identityAsked);
    EXPECT_EQ(portNames(), names);
}

TEST_F(MidiSetupDlgTest, AStoredDelayOutsideTheFieldsRangeIsClampedOnOpeningAndOnOk) {
    const struct {
        int stored;
        int shown;
    } cases[] = {{999, 300}, {-5, 0}, {300, 300}, {0, 0}, {40, 40}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // No connection is made here, so OK also has to work on a device that is not connected. A
        // stored 999 shows as 300 and -5 as 0, and OK writes the shown value back without an edit.
        device.m_sysexDelay = c.stored;
        MidiSetupDlg dlg(&device);
        EXPECT_EQ(dlg.bulkIntervalEdit->value(), c.shown);
        EXPECT_EQ(run(dlg, ok), 1);
        EXPECT_EQ(device.m_sysexDelay, c.shown);
    }
}

TEST_F(MidiSetupDlgTest, OkIsRefusedWhileATransferRunHoldsTheDevice) {
    connect();
    // The claim marks the device as in use by a transfer, which is what makes OK refuse.
    ASSERT_TRUE(device.claimRun("Receive All"));
    const std::vector<std::string> names = portNames();
    MidiSetupDlg dlg(&device);
    bool stayed = false;
    EXPECT_EQ(run(dlg,
                  [&stayed, this](MidiSetupDlg& d) {
                      d.midiOutCombo->setValue(0, "");
                      d.bulkIntervalEdit->setValue(120);
                      ok(d);
                      // Read right after the click: a refused OK leaves the modal loop running.
                      // The claim is then released and the dialog cancelled, as otherwise
                      // doModal() would not return.
                      stayed = d.priv().running;
                      device.releaseRun();
                      cancel(d);
                  }),
              2);
    EXPECT_TRUE(stayed);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("busy"), std::string::npos) << warnings[0];
    EXPECT_EQ(portNames(), names);
    EXPECT_TRUE(device.MidiOut.isOpen());
    // The delay is still the initial 0, so the refused OK stored neither the 120 nor the port
    // choice.
    EXPECT_EQ(device.m_sysexDelay, 0);
    EXPECT_FALSE(device.m_connectedModel.empty());
}

TEST_F(MidiSetupDlgTest, TheMidiLayersSetupCommandOpensTheDialog) {
    InstallMidiSetupDialog();
    std::string shown;
    // Queued before the command, because ShowMidiSetupDlg() runs the dialog modally and returns
    // after it has closed.
    testApp.app().post([this, &shown] {
        auto* dlg = dynamic_cast<MidiSetupDlg*>(ui::getWindow(testApp.app().activeDialogId()));
        ASSERT_NE(dlg, nullptr);
        shown = dlg->windowTitle();
        EXPECT_EQ(dlg->device(), &device);
        cancel(*dlg);
    });
    ShowMidiSetupDlg(device);
    // The title is filled in from inside the dialog, so an empty string here would mean that no
    // dialog was opened.
    EXPECT_EQ(shown, "MIDI Setup");
}

} // namespace
} // namespace kvtest
