#include "VorelEditFixture.h"

#include "editor/controls/ctrls/IMidiCtrl.h"
#include "editor/controls/edit/MidiEdit.h"
#include "editor/controls/patch/MidiPatchEdit.h"
#include "editor/panels/dialogs/PanelDlg.h"
#include "editor/panels/panel/AbstractPanel.h"
#include "editor/panels/panel/Panel.h"
#include "midi/dumps/BulkDump.h"
#include "midi/services/DeviceServices.h"
#include "support/NoOpener.h"
#include "support/ScratchFolder.h"
#include "support/ui/FakePlatform.h"
#include "ui/app/AppOperations.h"
#include "ui/commands/ApplicationMenu.h"
#include "ui/commands/Command.h"
#include "ui/commands/Menu.h"
#include "ui/layout/BoxLayout.h"
#include "ui_dialogs/status/StatusBar.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using kvtest::PumpUntil;

TEST_F(VorelEditTest, CopyCommandsStartEnabledAndPasteCommandsDisabled) {
    for (int id : {14, 15, 17, 18, 19}) {
        ASSERT_NE(window->command(id), nullptr) << id;
        EXPECT_TRUE(window->command(id)->enabled) << id;
        EXPECT_FALSE(window->command(id + 2000)->enabled) << id + 2000;
        EXPECT_EQ(window->command(id)->text, window->command(id + 2000)->text);
    }
    EXPECT_EQ(window->command(17)->text, "Piano");
    EXPECT_EQ(window->command(2019)->text, "Sub");
    EXPECT_EQ(window->command(16), nullptr);
}

TEST_F(VorelEditTest, TheWindowIsAsWideAsItsWiderRowAndItsMargins) {
    const int wider = std::max(window->upperRowWidth(), window->lowerRowWidth());
    ASSERT_GT(wider, 0);
    const float u = window->scaleUIX();
    EXPECT_EQ(window->rootLayout()->defaultWidth(), wider + int(28 * u));
}

TEST_F(VorelEditTest, SectionVoiceChoicesReachThePianoAsItsParameters) {
    ASSERT_TRUE(connect());
    struct Case {
        int section;
        int value;
        std::vector<std::string> sent;
    };
    const Case cases[] = {
        // w = 10 lies in the Piano's category 1, which starts at 9.
        {0,
         266,
         {"F0 43 10 7F 1C 08 50 00 06 00 F7", "F0 43 10 7F 1C 08 50 00 00 01 F7",
          "F0 43 10 7F 1C 08 50 00 02 01 F7"}},
        {1, 5, {"F0 43 10 7F 1C 08 50 01 06 01 F7", "F0 43 10 7F 1C 08 50 01 05 05 F7"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        MidiEdit* selector = window->sectionSelector(c.section);
        ASSERT_NE(selector, nullptr);
        ASSERT_TRUE(piano.waitIdle());
        piano.clearLog();
        selector->setData(c.value);
        window->onValueChanged(selector, c.value, 0);
        ASSERT_TRUE(piano.waitIdle());
        EXPECT_EQ(received("10"), c.sent);
    }
}

// Without the piano, a command that needs it says so, as Initialize does, instead of doing
// nothing: a user who pressed Store must not believe the sound is on the piano.
TEST_F(VorelEditTest, CommandsThatNeedThePianoSayWhenItIsNotConnected) {
    struct Case {
        const char* what;
        int command;
    };
    const Case cases[] = {
        {"Initialize", 1}, {"Receive", 5},      {"Store", 6},
        {"Store To", 7},   {"Sound Names", 28}, {"Copy Sysex Message to Clipboard", 20},
    };
    bool menuShown = false;
    testApp.platform().menuChoice = [&](ui::Menu&, std::optional<ui::Point>) {
        menuShown = true;
        return nullptr;
    };
    std::vector<std::string> warnings;
    SetWarningHandler([&warnings](const std::string& text) { warnings.push_back(text); });
    window->patchEdit()->setPatch(Patch::kNone);
    testApp.services().clipboard = "before";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        warnings.clear();
        window->onCommand(c.command);
        EXPECT_EQ(warnings, (std::vector<std::string>{"KV is not connected!"}));
        EXPECT_EQ(testApp.app().activeDialogId(), nullptr) << "nothing else runs";
    }
    SetWarningHandler({});
    EXPECT_FALSE(menuShown) << "Store To asks for no memory";
    EXPECT_EQ(testApp.services().clipboard, "before");
}

TEST_F(VorelEditTest, ASoundReadBackShowsItsCategoryVoiceInTheSectionSelector) {
    ASSERT_TRUE(connect());
    piano.edit(0x500206, 0);
    piano.edit(0x500200, 9);
    piano.edit(0x500202, 3);
    window->MidiReceive();
    EXPECT_EQ(window->sectionSelector(2)->getData(), 3 + 29 + 256);
}

// A read of the sound that fails, or whose reply is not the whole sound, leaves the panels as
// they were: no control takes a value from part of a sound. The next whole reply is shown.
TEST_F(VorelEditTest, AReceiveWithoutTheWholeSoundLeavesThePanelsAsTheyWere) {
    ASSERT_TRUE(connect());
    // The piano keeps its edits to itself: only a read of the sound can show them.
    piano.edit(0x200012, 0);
    ASSERT_TRUE(piano.waitIdle());
    window->MidiReceive();
    const int shown = window->sectionSelector(2)->getData();
    piano.edit(0x500206, 0);
    piano.edit(0x500200, 9);
    piano.edit(0x500202, 3);
    const int edited = 3 + 29 + 256;
    ASSERT_NE(shown, edited);
    struct Case {
        const char* what;
        std::function<void()> fault;
    };
    const Case cases[] = {
        {"corrupt", [&] { piano.corrupt(4); }},
        {"block left out", [&] { piano.dropBlock(3); }},
        {"block cut short", [&] { piano.resizeBlock(1, 8); }},
        {"block too long", [&] { piano.resizeBlock(11, 28); }},
        {"block repeated", [&] { piano.repeatBlock(5); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.fault();
        window->MidiReceive();
        EXPECT_EQ(window->sectionSelector(2)->getData(), shown);
    }
    window->MidiReceive();
    EXPECT_EQ(window->sectionSelector(2)->getData(), edited);
}

TEST_F(VorelEditTest, ControllersOfTheReceiveChannelAskForTheirParametersInOrder) {
    ASSERT_TRUE(connect());
    ASSERT_TRUE(piano.waitIdle());
    const int channel = device().rcvChannel();
    piano.clearLog();
    window->onReceive(device().MidiIn, MidiMessage(uint8_t(0xB0 | channel), 91, 64));
    window->onReceive(device().MidiIn, MidiMessage(uint8_t(0xB0 | channel), 93, 64));
    window->onReceive(device().MidiIn, MidiMessage(uint8_t(0xB0 | ((channel + 1) & 15)), 21, 64));
    ASSERT_TRUE(PumpUntil([this] { return received("30").size() >= 6; }));
    ASSERT_TRUE(piano.waitIdle());
    EXPECT_EQ(received("30"),
              (std::vector<std::string>{
                  "F0 43 30 7F 1C 08 50 00 17 F7", "F0 43 30 7F 1C 08 50 01 17 F7",
                  "F0 43 30 7F 1C 08 50 02 17 F7", "F0 43 30 7F 1C 08 50 00 16 F7",
                  "F0 43 30 7F 1C 08 50 01 16 F7", "F0 43 30 7F 1C 08 50 02 16 F7"}));
}

TEST_F(VorelEditTest, TheIdleTickChecksTheSystemSettingsAndKeyboardCommands) {
    window->onIdle();
    EXPECT_FALSE(window->command(21)->checked);
    EXPECT_FALSE(window->command(23)->checked);
    window->onCommand(21);
    ASSERT_NE(window->systemSettingsDialog(), nullptr);
    EXPECT_TRUE(window->command(21)->checked);
    // Closed by other means: unchecked on the next tick.
    window->systemSettingsDialog()->showWindow(false);
    window->onIdle();
    EXPECT_FALSE(window->command(21)->checked);

    window->onCommand(23);
    window->onIdle();
    EXPECT_TRUE(window->command(23)->checked);
    window->onCommand(23);
    window->onIdle();
    EXPECT_FALSE(window->command(23)->checked);
}

TEST_F(VorelEditTest, ADroppedSoundFileOpensAndDroppedTextDoesNothing) {
    EXPECT_TRUE(window->dragAcceptsText());
    EXPECT_TRUE(window->dragAcceptsFiles({"/somewhere/Grand.kvsound"}));
    EXPECT_FALSE(window->dragAcceptsFiles({"/somewhere/Grand.txt"}));
    ASSERT_TRUE(connect());
    ScratchFolder folder;
    kvtest::KvPianoSound sound = kvtest::KvPianoSound::Factory(2);
    const std::vector<uint8_t> bytes = sound.dump(0x0E1307);
    const std::string path = folder / "Dropped.kvsound";
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    window->onDropFiles({path});
    EXPECT_TRUE(PumpUntil([&] { return piano.editBuffer() == sound; }));

    piano.clearLog();
    window->onDropText("F0 43 10 7F 1C 08 46 00 25 01 F7");
    ASSERT_TRUE(piano.waitIdle());
    EXPECT_TRUE(received("10").empty());
    EXPECT_EQ(piano.editBuffer(), sound);
}

TEST_F(VorelEditTest, TheSoundsZoneModeChoosesWhichZonesPanelShows) {
    AbstractPanel* zones = window->zonesPanel();
    AbstractPanel* advanced = window->zonesAdvPanel();
    ASSERT_NE(zones, nullptr);
    ASSERT_NE(advanced, nullptr);
    kvtest::KvPianoSound sound;
    const std::vector<uint8_t> bytes = sound.dump(Vorel::EDIT_BUFFER);
    BulkDump dump(&device());
    dump.fromBuffer(Buffer(bytes.begin(), bytes.end()));
    Sysex common = *FindPartMessage(dump, 0x460000);
    struct Case {
        int mode;
        bool zonesShown;
        bool advancedShown;
    };
    for (const Case c : {Case{1, false, true}, Case{0, true, false}, Case{2, false, false}}) {
        common.setParameterData(MidiParam(0x460012, 1), c.mode);
        window->onReceive(device().MidiIn, common);
        EXPECT_EQ(zones->isVisible(), c.zonesShown) << c.mode;
        EXPECT_EQ(advanced->isVisible(), c.advancedShown) << c.mode;
    }
}

TEST_F(VorelEditTest, ManualAndProductPageOpenThroughXdgOpen) {
    window->onCommand(39);
    window->onCommand(33);
    const auto& launches = testApp.services().launches;
    ASSERT_EQ(launches.size(), 2u);
    EXPECT_EQ(launches[0], (std::vector<std::string>{"xdg-open", testApp.app().url()}));
    ASSERT_EQ(launches[1].size(), 2u);
    EXPECT_EQ(launches[1][0], "xdg-open");
    EXPECT_EQ(launches[1][1].substr(launches[1][1].rfind('/') + 1), "VorelEdit.pdf");
}

TEST_F(VorelEditTest, ManualAndProductPageSayWhenNoProgramCanOpenThem) {
    const NoOpener noOpener;
    testApp.services().startsPrograms = true;
    for (const int command : {39, 33}) {
        readNextBox();
        window->onCommand(command);
    }
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].substr(0, boxes[0].find('\n')), "Cannot open|" + testApp.app().url());
    EXPECT_EQ(boxes[1].substr(0, boxes[1].find('\n')), "Cannot open|VorelEdit.pdf");
}

// xdg-open starts but finds no program (no browser, no PDF viewer): once it has ended, a box
// says so, naming the address or the manual's whole path so that it can be opened another way.
TEST_F(VorelEditTest, ManualAndProductPageSayWhenXdgOpenFindsNoProgram) {
    const FailingOpener opener;
    testApp.services().startsPrograms = true;
    for (const int command : {39, 33}) {
        const size_t before = boxes.size();
        kvtest::WhenReady([this] { return testApp.app().activeDialogId() != nullptr; },
                          [this] {
                              auto* box = dynamic_cast<ui::MessageDlg*>(
                                  ui::getWindow(testApp.app().activeDialogId()));
                              ASSERT_NE(box, nullptr);
                              boxes.push_back(box->heading + "|" + box->text);
                              box->endDialog(ui::ModalOk);
                          });
        window->onCommand(command);
        EXPECT_TRUE(PumpUntil([&] { return boxes.size() > before; }, kvtest::kAnswerMs));
    }
    const auto& launches = testApp.services().launches;
    ASSERT_EQ(launches.size(), 2u);
    const std::string why = "\n\nNo program on this computer could open it.";
    EXPECT_EQ(boxes, (std::vector<std::string>{"Cannot open|" + testApp.app().url() + why,
                                               "Cannot open|" + launches[1][1] + why}));
    EXPECT_EQ(launches[1][1].front(), '/') << "the manual's whole path";
}

// Exit chosen while a modal dialog runs over the window (a choice made before it opened runs
// inside its loop) is a quit request: the dialog ends with its Cancel first, and the window
// closes once the command and the dialog's loop have returned.
TEST_F(VorelEditTest, ExitEndsADialogOverTheWindowBeforeTheWindowCloses) {
    window->showWindow(true);
    ui::Dialog dialog("Setup", window->windowId());
    std::vector<std::string> seen;
    testApp.app().postCommand(window.get(), 11);
    // Runs after the command, in the same poll: a dialog Exit left running is ended here.
    testApp.app().post([&] {
        if (!dialog.isModal())
            return;
        seen.push_back(window->isDismissed() ? "dialog left over a closed window"
                                             : "dialog left running");
        dialog.endDialog(ui::ModalOk);
    });
    seen.push_back("dialog " + std::to_string(dialog.doModal()));
    seen.push_back(window->isDismissed() ? "window closed" : "window open");
    EXPECT_EQ(seen, (std::vector<std::string>{"dialog 2", "window open"}));
    EXPECT_TRUE(PumpUntil([&] { return window->isDismissed(); }, kvtest::kAnswerMs));
}

// A quit with System Settings open ends the dialog as its close does, before the window goes:
// the settings the user changed there are stored on the piano once, and so kept through its
// next power-off, whichever way the quit comes. A dialog the user closed first (its close
// button, or System Settings chosen again) has stored them already.
TEST_F(VorelEditTest, AQuitWithSystemSettingsOpenStoresThemOnThePianoOnce) {
    constexpr uint32_t kTouch = 0x200003;
    const auto exit = [this] { testApp.app().postCommand(window.get(), 11); };
    struct Row {
        const char* name;
        std::function<void()> quit;
        // The touch curve the user chooses in the dialog.
        int touch;
        // How the user closes the dialog before the quit; empty: it stays open.
        std::function<void(PanelDlg&)> closeFirst;
    };
    const Row rows[] = {
        {"Exit", exit, 0, {}},
        {"a signal or the session's end", [] { AppShouldTerminate(); }, 2, {}},
        {"Exit after the user closed the dialog with its close button", exit, 3,
         [this](PanelDlg& dialog) { testApp.platform().backend(dialog).clickClose(); }},
        {"Exit after the user chose System Settings again", exit, 1,
         [this](PanelDlg&) { window->onCommand(21); }},
    };
    const auto globalStores = [this] {
        const std::vector<std::string> lines = received("00");
        return std::ranges::count_if(lines, [](const std::string& line) {
            return line.starts_with("F0 43 00 7F 1C 00 04 08 0B 20 00");
        });
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        useDevice(std::make_unique<Vorel>());
        // Shown as the program shows it: the quit closes the windows that are.
        window->showWindow(true);
        ASSERT_TRUE(connect());
        window->onCommand(21);
        PanelDlg* dialog = window->systemSettingsDialog();
        ASSERT_NE(dialog, nullptr);
        auto* settings = dynamic_cast<Panel*>(dialog->panel());
        ASSERT_NE(settings, nullptr);
        IMidiCtrl* touch = settings->itemFromTitle("Touch", -1);
        ASSERT_NE(touch, nullptr);
        ASSERT_NE(piano.systemValue(kTouch), row.touch);
        touch->performValueChange(row.touch, 0);
        ASSERT_TRUE(PumpUntil([&] { return piano.systemValue(kTouch) == row.touch; }));
        ASSERT_TRUE(piano.waitIdle());
        piano.clearLog();
        if (row.closeFirst)
            row.closeFirst(*dialog);
        row.quit();
        ASSERT_TRUE(PumpUntil([&] { return window->isDismissed(); }, kvtest::kAnswerMs));
        ASSERT_TRUE(piano.waitIdle());
        EXPECT_EQ(globalStores(), 1) << testing::PrintToString(received("00"));
        piano.powerCycle();
        EXPECT_EQ(piano.systemValue(kTouch), row.touch) << "kept through the power-off";
    }
}

TEST_F(VorelEditTest, ExitIsTheOnlyQuitEntry) {
    const ui::ApplicationMenu* appMenu = window->applicationMenu();
    ASSERT_NE(appMenu, nullptr);
    int quits = 0;
    for (const ui::ApplicationMenu::Entry& entry : appMenu->entries())
        if (entry.role == ui::AppMenuRole::Quit) {
            ++quits;
            EXPECT_EQ(entry.command, window->command(11));
        }
    EXPECT_EQ(quits, 1);
}

} // namespace
