#include "VorelEditFixture.h"

#include "core/app/Liveness.h"
#include "core/files/Files.h"
#include "editor/controls/edit/MidiEdit.h"
#include "editor/controls/patch/MidiPatchEdit.h"
#include "editor/panels/panel/Panel.h"
#include "midi/messages/Sysex.h"
#include "midi/services/Prompts.h"
#include "support/FileSizeLimit.h"
#include "support/ReadOnlyFolder.h"
#include "support/ScratchFolder.h"
#include "support/piano/KvPianoSound.h"
#include "support/ui/FakePlatform.h"
#include "ui/app/AppOperations.h"
#include "ui/commands/Command.h"
#include "ui/commands/Menu.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <thread>
#include <variant>

namespace {

using Kind = kvtest::SimulatedPiano::Kind;
using kvtest::PumpUntil;

// The save panel answered with the test's path; what the window proposed is kept.
class VorelEditFilesTest : public VorelEditTest {
protected:
    VorelEditFilesTest() {
        PromptHandlers handlers;
        handlers.fileSave = [this](const std::string&, const std::string&, const std::string& name,
                                   const std::string&) {
            proposed = name;
            return savePath;
        };
        m_previous = SetPromptHandlers(handlers);
    }
    ~VorelEditFilesTest() override { SetPromptHandlers(m_previous); }

    ScratchFolder folder;
    std::string savePath = folder / "Saved.kvsound";
    std::optional<std::string> proposed;

private:
    PromptHandlers m_previous;
};

TEST_F(VorelEditFilesTest, ASavedSoundReopensIntoTheEditBufferAndJoinsTheRecentFiles) {
    ASSERT_TRUE(connect());
    const kvtest::KvPianoSound saved = piano.editBuffer();
    window->MidiReceive();
    ASSERT_TRUE(window->soundSave());
    EXPECT_EQ(proposed, ValidFilename(saved.name()));
    EXPECT_EQ(std::filesystem::file_size(savePath), 433u);
    EXPECT_EQ(window->mruFileAt(0), savePath);

    piano.setSound(5, kvtest::KvPianoSound::Factory(5));
    piano.selectSound(5);
    ASSERT_TRUE(PumpUntil([&] { return !(piano.editBuffer() == saved); }));
    ASSERT_TRUE(window->openFile(savePath));
    EXPECT_TRUE(PumpUntil([&] { return piano.editBuffer() == saved; }));
}

// A fault of the piano or the line while the sound is read, and any reply that is not the whole
// sound: a save writes nothing, says why, and remembers nothing.
TEST_F(VorelEditFilesTest, ASaveWithoutTheWholeSoundWritesNothingAndSaysWhy) {
    ASSERT_TRUE(connect());
    struct Case {
        const char* what;
        std::function<void()> fault;
        const char* why;
    };
    const char* const notWhole =
        "Damaged dump received: a block missing, repeated or of the wrong size";
    const Case cases[] = {
        {"no answer",
         [&] {
             device().m_bulkTimeout = 50; // only has to pass: the piano stays silent
             piano.silence(Kind::Bulk, 1);
         },
         "Receive timeout!"},
        {"corrupt", [&] { piano.corrupt(5); }, "Checksum error in block 4A0300"},
        {"block left out", [&] { piano.dropBlock(4); }, notWhole},
        {"block cut short", [&] { piano.resizeBlock(2, 8); }, notWhole},
        {"block repeated", [&] { piano.repeatBlock(7); }, notWhole},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        device().m_bulkTimeout = kvtest::kAnswerMs;
        c.fault();
        boxes.clear();
        readNextBox();
        EXPECT_FALSE(window->soundSave());
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0], std::string("Could not receive data to save|") + c.why);
        EXPECT_FALSE(std::filesystem::exists(savePath));
        EXPECT_EQ(window->mruFileAt(0), "");
    }
}

// A save the user cancels in the file prompt asks the piano for nothing and remembers nothing.
TEST_F(VorelEditFilesTest, ASaveCancelledInTheFilePromptAsksThePianoForNothing) {
    ASSERT_TRUE(connect());
    ASSERT_TRUE(piano.waitIdle());
    const int requests = piano.count(Kind::Bulk);
    savePath.clear();
    EXPECT_FALSE(window->soundSave());
    EXPECT_EQ(piano.count(Kind::Bulk), requests);
    EXPECT_EQ(window->mruFileAt(0), "");
}

// Each way the write fails is told with the system's reason, a full disk (a file past the size
// the system lets it grow to) among them.
TEST_F(VorelEditFilesTest, AFileThatCannotBeWrittenIsReportedWithItsReasonAndNotRemembered) {
    ASSERT_TRUE(connect());
    const std::string locked = kvtest::LockableFolder(folder.path());
    ASSERT_FALSE(locked.empty());
    struct Case {
        kvtest::FailingWrite write;
        rlim_t sizeLimit; // 0: none
    };
    const Case cases[] = {
        {{folder / "missing-folder/Saved.kvsound", false, "No such file or directory"}, 0},
        {{locked + "/Saved.kvsound", true, "Permission denied"}, 0},
        {{folder / "Saved.kvsound", false, "File too large"}, 100},
    };
    for (const auto& c : cases) {
        savePath = c.write.path;
        boxes.clear();
        readNextBox();
        {
            const kvtest::RefusedWrite refused(c.write, locked);
            if (refused.unrefused())
                continue;
            std::optional<kvtest::FileSizeLimit> limit;
            if (c.sizeLimit != 0) {
                limit.emplace(c.sizeLimit);
                ASSERT_TRUE(limit->active());
            }
            EXPECT_FALSE(window->soundSave());
        }
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0], "Could not write the file|" + c.write.path + "\n\n" + c.write.reason);
        EXPECT_EQ(window->mruFileAt(0), "");
        EXPECT_FALSE(std::filesystem::exists(c.write.path)) << "nothing is left behind";
    }
}

// A store whose fresh read of the sound fails, or brings a reply that is not the whole sound,
// sends nothing and stores nothing.
TEST_F(VorelEditFilesTest, AStoreStopsWhenTheSoundCannotBeReceived) {
    ASSERT_TRUE(connect());
    ASSERT_TRUE(piano.waitIdle());
    const kvtest::KvPianoSound before = piano.sound(12), flash = piano.storedSound(12);
    ASSERT_NE(piano.editBuffer(), before) << "a store would show";
    struct Case {
        const char* what;
        std::function<void()> fault;
    };
    const Case cases[] = {
        {"no answer",
         [&] {
             device().m_bulkTimeout = 50; // only has to pass: the piano stays silent
             piano.silence(Kind::Bulk, 1);
         }},
        {"block left out", [&] { piano.dropBlock(6); }},
        {"block cut short", [&] { piano.resizeBlock(3, 8); }},
        {"block too long", [&] { piano.resizeBlock(0, 21); }},
        {"block repeated", [&] { piano.repeatBlock(10); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        device().m_bulkTimeout = kvtest::kAnswerMs;
        c.fault();
        piano.clearLog();
        boxes.clear();
        readNextBox();
        EXPECT_FALSE(window->soundStoreToPatch(Patch(0x7F7F00 | 12)));
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_NE(boxes[0].find("Could not receive the sound to store"), std::string::npos);
        ASSERT_TRUE(piano.waitIdle());
        EXPECT_TRUE(received("00").empty()) << "no sound was sent";
        EXPECT_TRUE(received("10").empty()) << "no store command was sent";
        EXPECT_EQ(piano.sound(12), before);
        EXPECT_EQ(piano.storedSound(12), flash);
    }
}

TEST_F(VorelEditFilesTest, StoreKeepsTheSoundInTheSelectedMemoryWithoutAProgramChange) {
    ASSERT_TRUE(connect());
    MidiPatchEdit* selector = window->patchEdit();
    ASSERT_NE(selector, nullptr);
    selector->setPatch(Patch(VorelEdit::kFirstSound | 5));
    piano.edit(0x460025, 99);
    ASSERT_TRUE(piano.waitIdle());
    piano.clearLog();
    window->onCommand(6);
    ASSERT_TRUE(piano.waitIdle());
    EXPECT_EQ(piano.storedSound(5), piano.editBuffer());
    for (const std::string& line : piano.log()) {
        EXPECT_NE(line.rfind("in C", 0), 0u) << line;
        EXPECT_NE(line.rfind("in B", 0), 0u) << line;
    }
    EXPECT_EQ(selector->patch(), Patch(VorelEdit::kFirstSound | 5));
}

// The command of the menu, or of one of its sub-menus, whose data is the patch; null without.
ui::Command* FindPatchCommand(ui::Menu& menu, Patch patch) {
    for (const auto& item : menu.items()) {
        if (auto* sub = dynamic_cast<ui::Menu*>(item.get())) {
            if (ui::Command* found = FindPatchCommand(*sub, patch))
                return found;
            continue;
        }
        ui::Command* command = item->command();
        const int* data =
            command ? std::get_if<int>(static_cast<const VariantBase*>(&command->data)) : nullptr;
        if (data != nullptr && uint32_t(*data) == uint32_t(patch))
            return command;
    }
    return nullptr;
}

// With no sound selected the store asks where to; the chosen memory takes the sound, the piano
// and the selector go to it, numbered as the selector numbers its sounds.
TEST_F(VorelEditFilesTest, StoreWithoutASelectionGoesWhereTheBankMenuSays) {
    ASSERT_TRUE(connect());
    MidiPatchEdit* selector = window->patchEdit();
    ASSERT_NE(selector, nullptr);
    selector->setPatch(Patch::kNone);
    const Patch target(VorelEdit::kFirstSound | 7);
    bool asked = false;
    testApp.platform().menuChoice = [&](ui::Menu& menu, std::optional<ui::Point>) {
        asked = true;
        return FindPatchCommand(menu, target);
    };
    piano.edit(0x460025, 99);
    ASSERT_TRUE(piano.waitIdle());
    window->onCommand(6);
    ASSERT_TRUE(piano.waitIdle());
    EXPECT_TRUE(asked);
    EXPECT_EQ(piano.storedSound(7), piano.editBuffer());
    EXPECT_EQ(piano.currentSound(), 7);
    EXPECT_EQ(selector->patch(), target);
}

// The piano takes the pasted section and the window reads the sound back: the section's controls
// show the pasted values, the other sections' controls the sound's own.
TEST_F(VorelEditFilesTest, APastedSectionChangesOnlyThatSectionOfTheOtherSound) {
    ASSERT_TRUE(connect());
    // The octaves of the Piano and E.Piano sections, and the piano voice, differ between them.
    constexpr uint32_t kPianoOctave = 0x50000C, kEPianoOctave = 0x50010C;
    kvtest::KvPianoSound one = kvtest::KvPianoSound::Factory(1);
    kvtest::KvPianoSound two = kvtest::KvPianoSound::Factory(2);
    ASSERT_TRUE(one.setValue(kPianoOctave, 5) && one.setValue(kEPianoOctave, 4));
    ASSERT_TRUE(two.setValue(kPianoOctave, 1) && two.setValue(kEPianoOctave, 2));
    one.setVoice(0, 2);
    two.setVoice(0, 5);
    piano.setSound(1, one);
    piano.setSound(2, two);
    const auto octave = [this](int panel) {
        auto* edit = dynamic_cast<MidiEdit*>(window->panel(panel)->itemFromTitle("Octave", -1));
        return edit != nullptr ? edit->getData() : -1;
    };
    piano.selectSound(1);
    ASSERT_TRUE(PumpUntil([&] { return piano.editBuffer() == piano.sound(1); }));
    window->MidiReceive();
    const int pastedVoice = window->sectionSelector(0)->getData();
    ASSERT_TRUE(window->copySection(0));
    EXPECT_TRUE(window->command(2017)->enabled);
    EXPECT_FALSE(window->command(2018)->enabled);

    piano.selectSound(2);
    ASSERT_TRUE(PumpUntil([&] { return piano.editBuffer() == piano.sound(2); }));
    window->MidiReceive();
    ASSERT_EQ(octave(3), 1);
    ASSERT_EQ(octave(4), 2);
    ASSERT_NE(window->sectionSelector(0)->getData(), pastedVoice);
    window->m_pasteWait = 0;
    ASSERT_TRUE(window->pasteSection(0));
    ASSERT_TRUE(piano.waitIdle());
    const kvtest::KvPianoSound a = piano.sound(1), b = piano.sound(2), now = piano.editBuffer();
    for (uint32_t address : {0x460000u, 0x4A0000u, 0x500000u, 0x500100u, 0x501000u, 0x501200u}) {
        const size_t block = *kvtest::KvPianoSound::BlockIndex(address);
        const bool piano0 = address == 0x500000 || address == 0x501000;
        EXPECT_EQ(now.block(block), (piano0 ? a : b).block(block)) << std::hex << address;
    }
    EXPECT_EQ(octave(3), 5) << "the pasted section shows the pasted octave";
    EXPECT_EQ(window->sectionSelector(0)->getData(), pastedVoice) << "and the pasted voice";
    EXPECT_EQ(octave(4), 2) << "the next section shows its own";
}

// The KV device, which refuses to send bulk data while told to.
class RefusingVorel : public Vorel {
public:
    using Vorel::canSend;
    bool canSend(MidiOutPort& port, Sysex& message, SendMethod method) override {
        return !(refuseBulk && message.isValidBulk()) && Vorel::canSend(port, message, method);
    }
    bool refuseBulk = false;
};

TEST_F(VorelEditFilesTest, APasteThatCannotBeSentIsReportedAndNotReadAgain) {
    auto refusing = std::make_unique<RefusingVorel>();
    RefusingVorel& dev = *refusing;
    useDevice(std::move(refusing));
    ASSERT_TRUE(connect());
    ASSERT_TRUE(window->copySection(0));
    ASSERT_TRUE(piano.waitIdle());
    const int reads = piano.count(Kind::Bulk);
    window->m_pasteWait = 0;
    dev.refuseBulk = true;
    readNextBox();
    EXPECT_FALSE(window->pasteSection(0));
    ASSERT_TRUE(piano.waitIdle());
    EXPECT_EQ(piano.count(Kind::Bulk), reads + 1) << "only the paste's own read";
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("Could not send the sound to"), std::string::npos) << boxes[0];
}

TEST_F(VorelEditFilesTest, ACutShortReceiveCopiesAndPastesNothing) {
    ASSERT_TRUE(connect());
    // A dump cut short never completes: its time-out only has to pass.
    device().m_bulkTimeout = 50;
    piano.truncate(5);
    readNextBox();
    EXPECT_FALSE(window->copyCommon());
    EXPECT_FALSE(window->command(2014)->enabled);

    device().m_bulkTimeout = kvtest::kAnswerMs;
    ASSERT_TRUE(window->copyZones());
    ASSERT_TRUE(piano.waitIdle());
    piano.clearLog();
    device().m_bulkTimeout = 50;
    piano.truncate(5);
    readNextBox();
    EXPECT_FALSE(window->pasteZones());
    ASSERT_TRUE(piano.waitIdle());
    EXPECT_TRUE(received("00").empty()) << "nothing was sent to the edit buffer";
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_NE(boxes[0].find("nothing was copied"), std::string::npos) << boxes[0];
    EXPECT_NE(boxes[1].find("nothing was pasted"), std::string::npos) << boxes[1];
}

// Every message box that comes up while it lives is read and closed with OK.
class BoxReader {
public:
    explicit BoxReader(Application& app) : m_app(app) { look(); }
    std::vector<std::string> boxes;

private:
    void look() {
        kvtest::WhenReady([] { return true; }, m_alive.guard([this] {
            if (auto* box = dynamic_cast<ui::MessageDlg*>(ui::getWindow(m_app.activeDialogId()))) {
                boxes.push_back(box->heading + "|" + box->text);
                box->endDialog(ui::ModalOk);
            }
            look();
        }));
    }

    Application& m_app;
    qv::liveness m_alive;
};

// A command of the menu that waits for the piano, and a quit request (a signal, the session's
// end) that comes once the piano has the request the row names and before its reply: the
// reply is held until the quit has come.
struct CommandUnderAQuit {
    const char* name;
    int command;
    Kind awaited;
    // What the user chose beforehand, and what the piano must show once the program has quit.
    std::function<void()> prepare;
    std::function<void()> check;
};

TEST_F(VorelEditFilesTest, ACommandWaitingForThePianoIsCarriedOutBeforeAQuit) {
    const std::string opened = folder / "Opened.kvsound";
    const kvtest::KvPianoSound openedSound = kvtest::KvPianoSound::Factory(5);
    {
        const std::vector<uint8_t> bytes = openedSound.dump(Vorel::EDIT_BUFFER);
        std::ofstream(opened, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    constexpr int store = 3; // sound memory 1-4
    const Patch target(VorelEdit::kFirstSound | store);
    // What a store leaves on the piano: its edit buffer in the memory, sent as a dump and then
    // the store command.
    const auto stored = [this] {
        EXPECT_EQ(piano.storedSound(store), piano.editBuffer());
        const std::vector<std::string> dumps = received("00");
        EXPECT_GT(dumps.size(), 1u) << "the sound was sent";
        EXPECT_EQ(dumps.empty() ? "" : dumps.back(), "F0 43 00 7F 1C 00 04 08 0D 00 00 6B F7")
            << "the store command came last";
    };
    // Each command's first wait for the piano is its connection check.
    const CommandUnderAQuit rows[] = {
        {"Store into the selected memory", 6, Kind::Identity,
         [&] { window->patchEdit()->setPatch(target); }, stored},
        {"Store To the memory chosen in the bank menu", 7, Kind::Identity,
         [&] {
             window->patchEdit()->setPatch(Patch::kNone);
             testApp.platform().menuChoice = [target](ui::Menu& menu, std::optional<ui::Point>) {
                 return FindPatchCommand(menu, target);
             };
         },
         stored},
        {"Open a sound file", 2, Kind::Identity, [] {},
         [&] { EXPECT_EQ(piano.editBuffer(), openedSound); }},
    };
    PromptHandlers handlers;
    handlers.fileOpen = [&](const std::string&, const std::string&, const std::string&) {
        return opened;
    };
    SetPromptHandlers(handlers);
    int volume = 90;
    for (const CommandUnderAQuit& row : rows) {
        SCOPED_TRACE(row.name);
        useDevice(std::make_unique<Vorel>());
        // Shown as the program shows it: the quit closes the windows that are.
        window->showWindow(true);
        ASSERT_TRUE(connect());
        ASSERT_NE(window->patchEdit(), nullptr);
        row.prepare();
        // An edit buffer that no memory holds yet.
        piano.edit(0x460025, ++volume);
        ASSERT_TRUE(piano.waitIdle());
        ASSERT_FALSE(piano.storedSound(store) == piano.editBuffer());
        piano.clearLog();
        piano.holdReplies();
        const int before = piano.count(row.awaited);
        // The quit comes as a signal does, while the window waits for the piano: from outside,
        // to be run by the next poll of the queue. Then the piano answers.
        bool quitCame = false;
        std::thread signal([&] {
            quitCame = piano.waitForRequests(row.awaited, before + 1);
            testApp.app().post([] { AppShouldTerminate(); });
            piano.releaseReplies();
        });
        const BoxReader reader(testApp.app());
        testApp.app().postCommand(window.get(), row.command);
        const bool quit = PumpUntil([&] { return window->isDismissed(); }, 4 * kvtest::kAnswerMs);
        signal.join();
        ASSERT_TRUE(quit) << "the program quits";
        EXPECT_TRUE(quitCame);
        ASSERT_TRUE(piano.waitIdle());
        row.check();
        EXPECT_TRUE(reader.boxes.empty()) << reader.boxes.front();
        testApp.platform().menuChoice = nullptr;
    }
}

} // namespace
