/*
 * Exercises the editor window from outside: how it recognises special file names, connects, opens
 * files, delays and merges its reads, steps through panels, and shows or copies sent messages.
 * Apart from the file name checks, the tests run on the fixture's window, and most connect it
 * first. They then act and compare the hook log, the boxes raised and the piano's edit buffer with
 * what is expected. The log is emptied by each take(), so every comparison covers the steps since
 * the one before. Results that arrive through the main loop or the piano need drain(), PumpUntil
 * or waitIdle before they are checked.
 */
#include "EditorWindowFixture.h"

#include "core/app/ProgramArgs.h"
#include "core/files/Files.h"
#include "core/xml/XmlDocument.h"
#include "device_kv/VorelSysex.h"
#include "editor/panels/panel/Panel.h"
#include "support/FifoTrap.h"
#include "support/ScratchFolder.h"
#include "support/piano/KvPianoSound.h"
#include "ui/input/KeyCodes.h"
#include "ui/platform/PlatformServices.h"
#include "ui/windows/WindowInput.h"
#include "ui_dialogs/status/RichLabel.h"
#include "ui_dialogs/status/StatusBar.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>

namespace kvtest {
namespace {

// The file name is split at underscores. The first part has to be exactly "patchedit", so
// "patchedits" and "patchedit.syx" fail and leave the number untouched; the second part is read as
// the patch.
TEST(IsPatchEditTest, ReadsThePatchOfTheSecondToken) {
    struct Case {
        std::string path;
        bool result;
        uint32_t patch; // as read; 12345 stands for untouched
    };
    // A second part that is empty or does not start with a number reads as 0 and still counts as a
    // patch edit. A negative number, or one above 16777214, gives kNone, even when its digits
    // would overflow 64 bits.
    const Case cases[] = {
        {"/tmp/patchedit_261__3.syx", true, 261},
        {"/tmp/patchedit.syx", false, 12345},
        {"/tmp/patchedits_5_a.syx", false, 12345},
        {"patchedit_x1_a", true, 0},
        {"patchedit__a", true, 0},
        {"patchedit_99999999999_a", true, Patch::kNone},
        {"patchedit_99999999999999999999999_a", true, Patch::kNone},
        {"patchedit_-5_a", true, Patch::kNone},
        {"patchedit_16777215_a", true, Patch::kNone},
        {"patchedit_16777214_a", true, 16777214},
    };
    for (const Case& c : cases) {
        uint32_t patch = 12345;
        EXPECT_EQ(MidiEditorWindow::isPatchEdit(c.path, &patch), c.result) << c.path;
        EXPECT_EQ(patch, c.patch) << c.path;
        // The patch pointer is optional: with null the call still tells whether the name fits.
        EXPECT_EQ(MidiEditorWindow::isPatchEdit(c.path, nullptr), c.result) << c.path;
    }
}

// The update marker may stand anywhere in the part after the last slash, but not in a folder's
// name; a path ending in a slash has an empty file name. The part edit marker has to be the very
// start of the text, and anything may follow it.
TEST(IsPatchEditTest, UpdateInTheFileNameAndPartEditAtTheStart) {
    EXPECT_TRUE(MidiEditorWindow::isUpdate("/tmp/--update8Xk2"));
    EXPECT_TRUE(MidiEditorWindow::isUpdate("/tmp/--update_12.tmp"));
    EXPECT_TRUE(MidiEditorWindow::isUpdate("x--update"));
    EXPECT_FALSE(MidiEditorWindow::isUpdate("-update"));
    EXPECT_FALSE(MidiEditorWindow::isUpdate("/home/u/--update/Grand.syx"));
    EXPECT_FALSE(MidiEditorWindow::isUpdate("/home/u/x--update/"));
    EXPECT_TRUE(MidiEditorWindow::isPartEdit("-partedit"));
    EXPECT_TRUE(MidiEditorWindow::isPartEdit("-partedit 3"));
    EXPECT_FALSE(MidiEditorWindow::isPartEdit("-partedi"));
    EXPECT_FALSE(MidiEditorWindow::isPartEdit(" -partedit"));
}

// A sound of the piano's factory set as the piano sends its edit buffer.
std::vector<uint8_t> SoundBytes(int factory) {
    // Addressed to the edit buffer, which is why the tests look at piano.editBuffer() after such a
    // file is opened.
    return KvPianoSound::Factory(factory).dump(kVorelEditBuffer);
}

TEST_F(EditorWindowTest, ConnectsByItselfAndShowsTheStatus) {
    ASSERT_TRUE(showConnected());
    EXPECT_EQ(connectionLog, (Texts{"connecting", "connected", "mode", "receive"}));
    // An assertion that ends the test, because paneText indexes the panes without a range check.
    ASSERT_GE(window->statusBar()->panes.size(), 2u);
    EXPECT_EQ(paneText(0), device().connectionStatus());
    EXPECT_FALSE(window->isConnecting());
}

TEST_F(EditorWindowTest, OpenFileTable) {
    ASSERT_TRUE(showConnected());
    ScratchFolder folder;
    const auto write = [&](const std::string& name, std::vector<uint8_t> bytes) {
        const std::string path = folder / name;
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return path;
    };
    // An empty message, F0 F7, stands before the real dump: it must not stop the dump behind it
    // from being sent.
    std::vector<uint8_t> leadingF0 = {0xF0, 0xF7};
    const auto sound3 = SoundBytes(3);
    leadingF0.insert(leadingF0.end(), sound3.begin(), sound3.end());
    std::filesystem::create_directory(folder / "old--update");
    // The file begins 00 43 instead of F0, yet it is accepted and the dump of sound 4 behind those
    // two bytes is sent.
    std::vector<uint8_t> second43 = {0x00};
    const auto sound4 = SoundBytes(4);
    second43.push_back(0x43);
    second43.insert(second43.end(), sound4.begin(), sound4.end());

    struct Case {
        std::string name;
        std::string path;
        bool result;
        Texts log;
        std::string box;
        std::optional<int> sound; // the piano's edit buffer afterwards
    };
    // The first two cases are settled by name alone: --update7 is never written, yet opening it
    // succeeds with just a read. A sent sound notes the mode and then the read, while a refused
    // file notes nothing and, unless the path is empty, raises one box naming the file without its
    // folder.
    const Case cases[] = {
        {"update", folder / "--update7", true, {"receive"}, "", std::nullopt},
        {"part edit", "-partedit", true, {"edit"}, "", std::nullopt},
        {"F0 first", write("a.syx", leadingF0), true, {"mode", "receive"}, "", 3},
        {"43 second", write("b.syx", second43), true, {"mode", "receive"}, "", 4},
        {"in a folder named like the marker",
         write("old--update/e.syx", SoundBytes(5)),
         true,
         {"mode", "receive"},
         "",
         5},
        {"41 alone", write("c.syx", {0x41}), false, {}, "Illegal file\n\nc.syx", std::nullopt},
        {"empty path", "", false, {}, "", std::nullopt},
        {"F0 without a valid message",
         write("d.syx", {0xF0, 0x41, 0x10, 0xF7}),
         false,
         {},
         "Illegal file\n\nd.syx",
         std::nullopt},
        {"no file", folder / "none.syx", false, {}, "File not found!\n\nnone.syx", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts as the wrong answer, so the check fails if the call is never made.
        bool result = !c.result;
        const Texts boxes = answeringBoxes([&] { result = window->openFile(c.path); });
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(window->take(), c.log);
        EXPECT_EQ(boxes, c.box.empty() ? Texts{} : Texts{c.box});
        if (c.sound) {
            // The file's messages may still be on their way when openFile returns, so the piano
            // has to finish before its edit buffer is compared.
            ASSERT_TRUE(piano.waitIdle());
            EXPECT_EQ(piano.editBuffer(), KvPianoSound::Factory(*c.sound));
        }
    }
}

// A named pipe would hold the window until some program wrote to it; a folder holds no bytes.
TEST_F(EditorWindowTest, APipeOrAFolderIsAnIllegalFileRefusedAtOnce) {
    ASSERT_TRUE(showConnected());
    ScratchFolder folder;
    FifoTrap fifo(folder / "pipe.syx");
    ASSERT_TRUE(fifo.made());
    std::filesystem::create_directory(folder / "folder.syx");
    // Both names end in .syx, so the refusal has to come from what the path is and not from its
    // extension.
    for (const std::string& path : {fifo.path(), folder / "folder.syx"}) {
        SCOPED_TRACE(path);
        bool result = true;
        Texts boxes;
        // The trap checks that the call comes back although nobody writes to the pipe. The box is
        // answered inside it, since an open box would hold the call as well.
        EXPECT_TRUE(fifo.returnsWithoutAWriter(
            [&] { boxes = answeringBoxes([&] { result = window->openFile(path); }); }));
        EXPECT_FALSE(result);
        EXPECT_EQ(boxes, Texts{"Illegal file\n\n" + GetFileName(path)});
        EXPECT_TRUE(window->take().empty());
    }
}

TEST_F(EditorWindowTest, PatchEditFileSelectsItsPatchBeforeItIsSent) {
    ASSERT_TRUE(showConnected());
    ScratchFolder folder;
    const auto bytes = SoundBytes(5);
    // The user bank's program 6.
    const uint32_t patch = uint32_t{Vorel::USER_BANK} << 8 | 6;
    const std::string path = folder / ("patchedit_" + std::to_string(patch) + "_tmp.syx");
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    piano.clearLog();
    EXPECT_TRUE(answeringBoxes([&] { EXPECT_TRUE(window->openFile(path)); }).empty());
    ASSERT_TRUE(piano.waitIdle());
    // The file holds sound 5 but names program 6, so the two checks tell selecting from sending.
    // Were the program selected after the sending, its own sound would replace the one from the
    // file.
    EXPECT_EQ(piano.currentSound(), 6);
    EXPECT_EQ(piano.editBuffer(), KvPianoSound::Factory(5));
}

TEST_F(EditorWindowTest, TheFileHandedAtStartReplacesTheFirstRead) {
    ASSERT_TRUE(showConnected());
    ScratchFolder folder;
    const auto sound = SoundBytes(6);
    const std::string good = folder / "good.syx";
    std::ofstream(good, std::ios::binary)
        .write(reinterpret_cast<const char*>(sound.data()), std::streamsize(sound.size()));
    struct Case {
        std::string file;
        bool first;
        Texts log;
    };
    // Just the first connection with a file that opens skips "connected", since the file's sound
    // takes the place of the usual first read. On a later connection, with a missing file or with
    // no file, the normal order runs.
    const Case cases[] = {
        {good, true, {"connecting", "mode", "receive"}},
        {good, false, {"connecting", "connected", "mode", "receive"}},
        {folder / "none.syx", true, {"connecting", "connected", "mode", "receive"}},
        {"", true, {"connecting", "connected", "mode", "receive"}},
    };
    // The file name is a global that other tests share, so it is put back after the loop. The
    // checks inside are EXPECTs, which do not leave the test before that.
    const std::string kept = g_app_shell_filename;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file + (c.first ? " first" : ""));
        g_app_shell_filename = c.file;
        // The window is already connected, so the connection event is replayed by hand. A missing
        // file can raise a box, which has to be answered for the call to return.
        answeringBoxes([&] { window->onConnect(true, c.first); });
        EXPECT_EQ(window->take(), c.log);
        EXPECT_FALSE(window->isConnecting());
    }
    g_app_shell_filename = kept;
    // A lost connection only shows itself.
    window->onConnect(false, false);
    EXPECT_EQ(window->take(), Texts{});
}

TEST_F(EditorWindowTest, SelectPatchWhileConnectingStartsNoRead) {
    // Starts true, so the test also fails if the hook never runs.
    bool timerDuring = true;
    window->whileConnecting = [&] {
        window->selectPatch(Patch(5));
        timerDuring = window->receiveTimer().isActive();
    };
    ASSERT_TRUE(showConnected());
    EXPECT_FALSE(timerDuring);
}

TEST_F(EditorWindowTest, ABurstOfReceiveRequestsEndsInOneRead) {
    // Without a connected model nothing is started.
    window->initiateMidiReceive(0);
    EXPECT_FALSE(window->receiveTimer().isActive());
    ASSERT_TRUE(showConnected());
    window->take();
    // A delay of 0 stands for the window's own m_receive_delay. The three requests after it
    // restart the same timer, so four requests end in one read.
    window->initiateMidiReceive(0);
    EXPECT_EQ(window->receiveTimer().interval(), window->m_receive_delay);
    for (int i = 0; i < 3; ++i)
        window->initiateMidiReceive(20);
    // count() leaves the log as it is, so the take() below can still show that there was exactly
    // one read.
    ASSERT_TRUE(PumpUntil([&] { return window->count("receive") > 0; }, kAnswerMs));
    EXPECT_FALSE(window->receiveTimer().isActive());
    EXPECT_EQ(window->take(), Texts{"receive"});
}

// The device serves one run at a time: a read that falls due while a run holds the device
// waits for the run's end and is made then, once however often it fell due; a run that no read
// waited for ends without one.
TEST_F(EditorWindowTest, AReadThatFallsDueDuringARunIsMadeOnceAfterIt) {
    ASSERT_TRUE(showConnected());
    window->m_receive_delay = 20;
    window->take();
    // A run during which no read fell due: its release must not start the timer.
    ASSERT_TRUE(device().claimRun("Receive Names"));
    device().releaseRun();
    EXPECT_FALSE(window->receiveTimer().isActive());

    ASSERT_TRUE(device().claimRun("Receive Names"));
    // Each round lets the timer run out while the device is claimed. The read falls due twice, but
    // one is made after the release.
    for (int due = 0; due < 2; ++due) {
        window->initiateMidiReceive(20);
        ASSERT_TRUE(PumpUntil([&] { return !window->receiveTimer().isActive(); }, kAnswerMs));
    }
    // Anything the timer posted gets its chance to run first, so an empty log means that no read
    // was made during the run.
    drain();
    EXPECT_EQ(window->take(), Texts{});
    device().releaseRun();
    ASSERT_TRUE(PumpUntil([&] { return window->count("receive") > 0; }, kAnswerMs));
    EXPECT_EQ(window->take(), Texts{"receive"});
    EXPECT_FALSE(window->receiveTimer().isActive());
    // The next run finds nothing put off.
    ASSERT_TRUE(device().claimRun("Receive Names"));
    device().releaseRun();
    EXPECT_FALSE(window->receiveTimer().isActive());
}

TEST_F(EditorWindowTest, TheReadStoresTheEditBufferName) {
    ASSERT_TRUE(showConnected());
    // Without a selector there is no patch to name.
    window->storePatchDumpName();
    // addSelector() was not called, so patchEdit() is null: the call above has to cope with that,
    // and the selected patch stays kNone.
    EXPECT_EQ(window->selectedPatch(), Patch(Patch::kNone));
}

TEST_F(EditorWindowTest, NextPanelWrapsRound) {
    // The panels load their sections by name from the device's definitions, so these are added
    // before any panel is made.
    device().addXml("<root><section name='A'><knob title='a' address='460010'/></section>"
                    "<section name='B'><knob title='b' address='460011'/></section>"
                    "<section name='C'><knob title='c' address='460012'/></section></root>");
    window->showWindow(true);
    std::vector<std::unique_ptr<Panel>> panels;
    for (const char* name : {"A", "B", "C"}) {
        panels.push_back(std::make_unique<Panel>(*window, ui::Vertical));
        ASSERT_TRUE(panels.back()->loadSection(name, Iter(), ""));
        window->m_panels.push_back(panels.back().get());
    }
    EXPECT_EQ(window->activePanel(), nullptr);
    // True steps back and false steps forward. With no panel active the first call gives 0; from
    // there back wraps to 2, forward wraps to 0 and then goes on to 1.
    EXPECT_EQ(window->nextPanel(true), 0);
    EXPECT_EQ(window->activePanel(), panels[0].get());
    EXPECT_EQ(window->nextPanel(true), 2);
    EXPECT_EQ(window->nextPanel(false), 0);
    EXPECT_EQ(window->nextPanel(false), 1);
    // Control+Tab moves on, with Shift or as Backtab back; the panels are in order A, B, C.
    struct Press {
        int key;
        int modifiers;
        int focused;
    };
    // Each press starts where the one before ended, the first from panel 1: forward to 2, back to
    // 1, back to 0, and back again wraps to 2. The order of the rows therefore matters.
    const Press presses[] = {
        {ui::Key_Tab, ui::kModifierCtrl, 2},
        {ui::Key_Tab, ui::kModifierCtrl | ui::kModifierShift, 1},
        {ui::Key_Backtab, ui::kModifierCtrl, 0},
        {ui::Key_Backtab, ui::kModifierCtrl, 2},
    };
    for (const Press& press : presses) {
        // The key handler is not given the modifiers; they come from the platform services, so
        // they are set around the call and reset for what follows.
        app.services().modifiers = press.modifiers;
        ui::Window_onKeyDown(window.get(), press.key, false);
        app.services().modifiers = 0;
        EXPECT_EQ(window->activePanel(), panels[static_cast<size_t>(press.focused)].get())
            << press.key << " " << press.modifiers;
    }
    // The list holds plain pointers to panels owned by this test, so it is emptied before they are
    // destroyed. With no panels left there is nothing to step to, and the result is -1.
    window->m_panels.clear();
    EXPECT_EQ(window->nextPanel(false), -1);
}

TEST_F(EditorWindowTest, SentSysexShowsInTheSecondPane) {
    ASSERT_TRUE(showConnected());
    Sysex request;
    ASSERT_TRUE(request.createParamChange(MidiParam(0x460010, 1), 5));
    ASSERT_TRUE(device().MidiOut.sendSysex(request, SendMethod::Normal));
    // The status bar is updated from the main loop, so the posted work has to run before the pane
    // is read.
    drain();
    EXPECT_EQ(window->lastSysex(), request.toString());
    EXPECT_FALSE(paneText(1).empty());
    // Coloured by the parts of the message.
    for (const RichText::Block& block : window->statusBar()->panes[1]->richText.blocks)
        EXPECT_TRUE(block.color != nullptr);
}

// Copy Sysex Message copies the last parameter change sent. Without the piano, or before any
// was sent, a box says why, and the clipboard keeps what it held.
TEST_F(EditorWindowTest, CopySysexSaysWhyWhenItCopiesNothing) {
    app.services().clipboard = "before";
    // Without a connection the reason goes to the device's warning handler and not to a message
    // box, so no box has to be answered here.
    window->copySysexToClipboard();
    EXPECT_EQ(warnings(), Texts{"KV is not connected!"});
    EXPECT_EQ(app.services().clipboard, "before");

    // With its settings the connection would itself send parameter changes, and there would
    // already be one to copy.
    device().connectSettings = false;
    ASSERT_TRUE(showConnected());
    EXPECT_EQ(answeringBoxes([this] { window->copySysexToClipboard(); }),
              Texts{"Nothing to copy\n\nNo parameter change has been sent to the KV yet: its "
                    "message is what this copies."});
    EXPECT_EQ(app.services().clipboard, "before");

    Sysex change;
    ASSERT_TRUE(change.createParamChange(MidiParam(0x460010, 1), 5));
    ASSERT_TRUE(device().MidiOut.sendSysex(change, SendMethod::Normal));
    drain();
    EXPECT_TRUE(answeringBoxes([this] { window->copySysexToClipboard(); }).empty());
    EXPECT_EQ(app.services().clipboard, change.toString());
    // warnings() returns a copy and empties nothing, so the single entry from the first attempt is
    // still there.
    EXPECT_EQ(warnings(), Texts{"KV is not connected!"}) << "no other warning";
}

} // namespace
} // namespace kvtest
