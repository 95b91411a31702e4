/*
 * Drives librarian windows on the fake platform and checks what their Edit, editor and open-a-copy
 * commands leave behind: recorded launches, files on disk and the window's own state. The editor
 * tests point a window at the scratch folder, make a patch current, send a command by its number
 * and read the newest recorded launch for the path handed over. Launches add up over a test, so a
 * path read after a command may stem from an earlier one unless the test tells them apart. The
 * last test saves a library and opens it as a copy, waiting for the load before it looks at the
 * result.
 */
#include "VorelLibFixture.h"
#include "apps/librarian/VorelLib.h"
#include "apps/librarian/launch/EditorLaunch.h"
#include "core/text/Format.h"
#include "library/tree/BankPatchGroup.h"
#include "library/tree/Library.h"
#include "library/tree/PatchGroup.h"
#include "library/views/VoicesListView.h"
#include "midi/dumps/PatchDump.h"
#include "midi/messages/Sysex.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Args = std::vector<std::string>;

// The bytes 0xF0 and 0xF7 frame a MIDI system exclusive message. Hand-off files must hold exactly
// these five bytes.
const uint8_t kMessage[] = {0xF0, 0x43, 0x10, 0x01, 0xF7};

// Binary mode keeps the bytes as they are on disk. A file that can't be opened reads as an empty
// string, so a removed file fails the comparison with the dump.
std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The update markers in the folder of the hand-off file.
std::set<std::string> Markers(const std::string& handOff) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(fs::path(handOff).parent_path()))
        if (const std::string name = entry.path().filename().string();
            name.starts_with("--update_"))
            names.insert(name);
    return names;
}

// Compares the pointer with the list and never dereferences it, so it may be asked about a window
// that is already destroyed.
bool IsOpen(const DocumentWindow* window) {
    return std::ranges::find(DocumentWindow::m_windows, window) != DocumentWindow::m_windows.end();
}

// The windows start a stand-in editor file in a scratch folder: the fake platform records the
// launch and starts nothing.
class VorelLibEditorTest : public VorelLibTest {
protected:
    // The base constructor has already installed the device, whose process name decides the
    // editor's file name.
    VorelLibEditorTest() {
        editor = EditorExecutablePath(getEditorProcessName(delegate->device()), folder.path());
        // The temporary stream closes at the end of the statement, so the file is on disk before a
        // test body runs.
        std::ofstream(editor).put('\n');
    }

    VorelLib* editing(VorelLib* window) {
        window->setEditorFolder(folder.path());
        return window;
    }
    // A Live Set Library window on its first bank, whose row holds a patch with data.
    VorelLib* bankWithPatchAt(int row) {
        VorelLib* window = editing(started(1));
        window->list()->childRequest(0);
        auto* bank = dynamic_cast<PatchGroup*>(window->selectedLibrary());
        // A failed cast or a row without a dump is passed over here without a report; the caller
        // then notices that no file was handed over.
        if (bank != nullptr && bank->patchDumpAt(row) != nullptr)
            bank->patchDumpAt(row)->push_back(Sysex(kMessage));
        window->setCurSel(row);
        return window;
    }
    // The file the last launch handed to the editor.
    std::string handedFile() {
        // Gives an empty string unless the newest launch is this editor with exactly one argument.
        // Callers therefore check for empty before they use the path.
        const std::vector<Args>& launches = testApp.services().launches;
        if (launches.empty() || launches.back().size() != 2 || launches.back()[0] != editor)
            return {};
        return launches.back()[1];
    }

    ScratchFolder folder;
    std::string editor;
};

TEST_F(VorelLibEditorTest, EditHandsTheEditorTheCurrentPatchNamedByItsNumber) {
    struct Case {
        const char* name;
        bool bank;
    } cases[] = {{"bank row 5", true}, {"sound library row", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VorelLib* window = nullptr;
        // The number expected in the file name for a sound library row, which has no bank: the
        // prefix becomes "patchedit_16777215__".
        uint32_t patch = 0xFFFFFF;
        if (c.bank) {
            window = bankWithPatchAt(5);
            auto* bank = dynamic_cast<BankPatchGroup*>(window->selectedLibrary());
            ASSERT_NE(bank, nullptr);
            // The bank sits above the low eight bits and the row within them: bank 2, row 5 gives
            // 2 * 256 + 5 = 517.
            patch = uint32_t(bank->bank()) << 8 | 5;
        } else {
            window = editing(started(2));
            auto* sounds = static_cast<PatchGroup*>(window->library());
            sounds->addPatchDump(nullptr)->push_back(Sysex(kMessage));
            // The dump went straight into the library, so the view is updated before its row is
            // made current.
            window->updateView(true);
            window->setCurSel(0);
        }
        window->onCommand(38);
        const std::string path = handedFile();
        ASSERT_FALSE(path.empty());
        const std::string name = fs::path(path).filename().string();
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test. What follows the double underscore is left open, as two edits of one patch
        // need different names.
        EXPECT_EQ(name.rfind(qv::sprintf("patchedit_%u__", patch), 0), 0u) << name;
        EXPECT_EQ(fs::path(path).extension(), ".tmp");
        EXPECT_EQ(ReadWhole(path), std::string(std::begin(kMessage), std::end(kMessage)));
    }
}

TEST_F(VorelLibEditorTest, EditWithoutACurrentPatchStartsNothing) {
    // The editor file is in place here too, so a missing launch comes from the missing patch and
    // not from a missing editor.
    VorelLib* window = editing(started(1));
    window->onCommand(38); // the root shows folders, none current
    window->list()->childRequest(0);
    window->onCommand(38); // a bank with no current row
    EXPECT_TRUE(testApp.services().launches.empty());
}

// The editor reads its file late (its start and the hand-over are asynchronous, and it first
// waits for the piano): two quick Edit clicks, a send to the edit buffer or the window's close
// right after must not take a file away before it has been read.
TEST_F(VorelLibEditorTest, EveryHandedFileOutlivesTheNextOneAndTheWindow) {
    VorelLib* first = bankWithPatchAt(5);
    first->onCommand(38);
    const std::string earlier = handedFile();
    first->onCommand(38);
    const std::string later = handedFile();
    ASSERT_FALSE(earlier.empty());
    ASSERT_FALSE(later.empty());
    // Also shows that the second click launched anew: without a launch, handedFile() would return
    // the first path again.
    EXPECT_NE(earlier, later);

    VorelLib* second = bankWithPatchAt(2);
    second->onCommand(38);
    const std::string others = handedFile();
    ASSERT_FALSE(others.empty());

    // Taken before the send, since the folder may already hold markers. One more afterwards means
    // that the send added its own and the count of the older ones did not shrink.
    const std::set<std::string> before = Markers(later);
    first->onSendToEditBuffer();
    EXPECT_EQ(Markers(later).size(), before.size() + 1);

    second->dismissWindow();
    // The window leaves the list while events are handled, so the files are read after it has
    // gone. From here on its pointer must not be used.
    ASSERT_TRUE(kvtest::PumpUntil([second] { return !IsOpen(second); }, kvtest::kAnswerMs));
    const std::string dump(std::begin(kMessage), std::end(kMessage));
    for (const std::string& path : {earlier, later, others})
        EXPECT_EQ(ReadWhole(path), dump) << path;
}

TEST_F(VorelLibEditorTest, EditorCommandStartsTheEditorWithoutAFile) {
    VorelLib* window = editing(started(1));
    window->onCommand(67);
    // Compares the whole record: one launch, whose single entry is the editor's path with no file
    // after it.
    EXPECT_EQ(testApp.services().launches, std::vector<Args>{{editor}});
}

TEST_F(VorelLibEditorTest, ALibraryOpenedAsACopyStaysUntitled) {
    const std::string path = folder.path() + "/factory.slibkv";
    VorelLib* source = started(2);
    // One dump without data is enough: the copy is recognised below by its item count of 1.
    static_cast<PatchGroup*>(source->library())->addPatchDump(nullptr);
    ASSERT_TRUE(source->saveDocument(path));

    struct Case {
        const char* name;
        bool inUse;
    } cases[] = {{"into this window", false}, {"into a new window, this one being changed", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VorelLib* window = started(1);
        if (c.inUse) {
            window->setDocumentModified(true);
            window->undoCheck();
        }
        // Counted after this case's window has opened, so the source window and those of the
        // earlier case don't matter. The copy then adds 0 windows when it reuses this one and 1
        // when this one is in use.
        const size_t before = DocumentWindow::m_windows.size();
        window->openCopy(path);
        ASSERT_EQ(DocumentWindow::m_windows.size(), before + (c.inUse ? 1 : 0));
        // The last window in the list is the one with the copy in both cases: the window just
        // started, or the new one added after it.
        auto* shown = static_cast<VorelLib*>(DocumentWindow::m_windows.back());
        // The content arrives through the event queue, so the checks below hold only once loading
        // has ended.
        ASSERT_TRUE(kvtest::PumpUntil([shown] { return !shown->isLoading(); }, kvtest::kAnswerMs));
        // A bare title without folder or extension, so the copy isn't tied to the file it came
        // from.
        EXPECT_EQ(shown->filePath(), "factory");
        EXPECT_EQ(shown->docTemplateId(), VorelLib::SoundLibrary);
        EXPECT_EQ(shown->library()->itemCount(), 1);
        EXPECT_FALSE(shown->isDocumentModified());
        EXPECT_EQ(shown->getDocTemplate(shown->filePath()), nullptr); // a save asks for a name
        // The window with changes keeps its own kind of library, which shows that the copy did not
        // replace its content.
        if (c.inUse)
            EXPECT_EQ(window->docTemplateId(), VorelLib::LiveSetLibrary);
    }
}

} // namespace
