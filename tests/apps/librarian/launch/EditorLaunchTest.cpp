#include "apps/librarian/launch/EditorLaunch.h"

#include "apps/librarian/launch/EditorHandOff.h"
#include "core/app/Startup.h"
#include "core/text/Format.h"
#include "midi/device/MidiDevice.h"
#include "midi/dumps/PatchDump.h"
#include "midi/messages/Sysex.h"
#include "support/QueuePump.h"
#include "support/ScratchFolder.h"
#include "support/ui/UiTestApp.h"
#include "ui/dialogs/Dialog.h"
#include "ui/services/Processes.h"
#include "ui_dialogs/messages/MessageDlg.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Args = std::vector<std::string>;

// What the stand-in editor wrote when it ran.
struct Record {
    int pid = 0;
    Args args;
    std::string file;
};

// Started programs get this long to report or to end: a started ASan program on a loaded
// machine takes many seconds, and the wait ends as soon as the answer comes, so only a hung
// program reaches it.
constexpr auto kDeadline = std::chrono::seconds(120);

template <class Ready>
bool WaitUntil(Ready ready) {
    return kvtest::WaitUntil(ready, int(std::chrono::milliseconds(kDeadline).count()));
}

// The test process itself stands for a running editor: it takes the editor's name for as long
// as this lives, and gets the toolkit's name back afterwards.
class RunningAs {
public:
    explicit RunningAs(const std::string& name) { SetProcessDisplayName(name); }
    ~RunningAs() { SetProcessDisplayName("KV Librarian"); }
    RunningAs(const RunningAs&) = delete;
    RunningAs& operator=(const RunningAs&) = delete;
};

class EditorLaunchTest : public testing::Test {
protected:
    EditorLaunchTest() {
        testApp.services().startsPrograms = true;
        const uint8_t message[] = {0xF0, 0x43, 0x10, 0x01, 0xF7};
        dump.push_back(Sysex(message));
    }

    // The stand-in editor, placed where the launch looks for this device's editor.
    void installEditor() { fs::create_symlink(KV_STUB_EDITOR, editorPath()); }
    std::string editorPath() {
        return EditorExecutablePath(getEditorProcessName(&device), folder.path());
    }

    // The record of the stand-in's run; none when it did not report within the deadline.
    std::optional<Record> awaitRecord() {
        const std::string path = editorPath() + ".record";
        if (!WaitUntil([&] { return fs::exists(path); }))
            return std::nullopt;
        std::ifstream in(path, std::ios::binary);
        Record record;
        std::string line;
        std::getline(in, line);
        record.pid = std::stoi(line);
        std::getline(in, line);
        for (int count = std::stoi(line); count > 0 && std::getline(in, line); --count)
            record.args.push_back(line);
        record.file.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        fs::remove(path);
        return record;
    }

    // Answers the next message box from inside its loop and keeps its heading and text.
    void answerNextBox() {
        testApp.app().post([this] {
            auto* box =
                dynamic_cast<ui::MessageDlg*>(ui::getWindow(testApp.app().activeDialogId()));
            ASSERT_NE(box, nullptr);
            shown.push_back(box->heading + "|" + box->text);
            box->endDialog(ui::ModalOk);
        });
    }

    kvtest::UiTestApp testApp;
    ScratchFolder folder;
    // A model name of this process alone, so that no other test's editor counts as running.
    MidiDevice device{"Zelmar", qv::sprintf("T%d", int(::getpid())), 0};
    PatchDump dump;
    EditorHandOff handOff;
    std::vector<std::string> shown;
};

struct NameCase {
    const char* model;
    const char* processName;
    const char* executable;
};

TEST_F(EditorLaunchTest, TheEditorIsNamedAfterTheModelFamilyAndItsExecutableStaysInTheFolder) {
    const NameCase cases[] = {
        {"KV", "KV Editor", "kv-editor"},
        {"", "MIDI Device Editor", "midi-device-editor"},
        {"../bin/sh", "../bin/sh Editor", "---bin-sh-editor"},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.model);
        MidiDevice named("Zelmar", c.model, 0);
        EXPECT_EQ(getEditorProcessName(&named), c.processName);
        EXPECT_EQ(EditorExecutablePath(getEditorProcessName(&named), "/opt/kv"),
                  std::string("/opt/kv/") + c.executable);
    }
    EXPECT_EQ(getEditorProcessName(nullptr), "MIDI Device Editor");
}

TEST_F(EditorLaunchTest, TheSiblingEditorGetsTheWholeFileAsItsOneArgumentAndIsReaped) {
    installEditor();
    const std::string patchEdit = handOff.writePatchEdit(Patch((3 << 8) | 5), dump);
    ASSERT_FALSE(patchEdit.empty());
    struct Case {
        std::string path;
        Args args;
        std::string file;
    };
    const Case cases[] = {
        {patchEdit, {patchEdit}, std::string("\xF0\x43\x10\x01\xF7")},
        {"", {}, ""}, // no file: started on its own
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        startEditor(&device, c.path, false, folder.path());
        const std::optional<Record> record = awaitRecord();
        ASSERT_TRUE(record) << "the editor did not run";
        EXPECT_EQ(record->args, c.args);
        EXPECT_EQ(record->file, c.file);
        // A zombie keeps its /proc entry until someone waits for it.
        const std::string entry = "/proc/" + std::to_string(record->pid);
        EXPECT_TRUE(WaitUntil([&] { return !fs::exists(entry); })) << "not reaped";
    }
    EXPECT_EQ(shown, std::vector<std::string>{});
}

TEST_F(EditorLaunchTest, OnlyARunningEditorIsHandedTheUpdateMarker) {
    installEditor();
    const std::string marker = handOff.writeUpdateMarker();
    ASSERT_FALSE(marker.empty());

    startEditor(&device, marker, true, folder.path());
    EXPECT_TRUE(testApp.services().launches.empty());

    RunningAs editor(getEditorProcessName(&device));
    startEditor(&device, marker, true, folder.path());
    const std::optional<Record> record = awaitRecord();
    ASSERT_TRUE(record) << "the editor did not run";
    EXPECT_EQ(record->args, Args{marker});
    EXPECT_EQ(testApp.services().launches, (std::vector<Args>{{editorPath(), marker}}));
}

// "Is the editor running" asks this session's bus whether the editor's application id has an
// owner; a process of the editor's name (another user's, or any program so named) counts only
// where no session bus can be reached.
TEST_F(EditorLaunchTest, ARunningEditorIsTheOwnerOfItsIdOnTheSessionBus) {
    installEditor();
    const std::string marker = handOff.writeUpdateMarker();
    ASSERT_FALSE(marker.empty());
    const std::string editorId(kEditorProgram.applicationId);
    struct Case {
        const char* what;
        std::optional<std::set<std::string>> busNames;
        bool processNamed;
        bool started;
    };
    const Case cases[] = {
        {"the id owned, no process of the name", std::set<std::string>{editorId}, false, true},
        {"the id free, a process of the name", std::set<std::string>{}, true, false},
        {"another program's id owned", std::set<std::string>{"com.edrintalvo.KVLibrarian"}, true,
         false},
        {"no session bus, a process of the name", std::nullopt, true, true},
        {"no session bus, no process of the name", std::nullopt, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testApp.services().launches.clear();
        testApp.services().sessionBusNames = c.busNames;
        std::optional<RunningAs> running;
        if (c.processNamed)
            running.emplace(getEditorProcessName(&device));
        startEditor(&device, marker, true, folder.path());
        if (!c.started) {
            EXPECT_TRUE(testApp.services().launches.empty());
            continue;
        }
        ASSERT_EQ(testApp.services().launches, (std::vector<Args>{{editorPath(), marker}}));
        const std::optional<Record> record = awaitRecord();
        ASSERT_TRUE(record) << "the editor did not run";
        EXPECT_EQ(record->args, Args{marker});
    }
}

TEST_F(EditorLaunchTest, AMissingEditorSaysFileNotFoundWithItsNameAndStartsNothing) {
    const std::string patchEdit = handOff.writePatchEdit(Patch(5), dump);
    answerNextBox();
    startEditor(&device, patchEdit, false, folder.path());
    EXPECT_EQ(shown, std::vector<std::string>{"File not found!|" +
                                              fs::path(editorPath()).filename().string()});
    EXPECT_TRUE(testApp.services().launches.empty());
    // The hand-off file stays for a later attempt.
    EXPECT_TRUE(fs::exists(patchEdit));
}

} // namespace
