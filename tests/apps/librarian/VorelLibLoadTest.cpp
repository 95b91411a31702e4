// Library files the librarian cannot read: the error, and the windows as they were.
#include "VorelLibFixture.h"
#include "apps/librarian/VorelLib.h"
#include "core/values/Document.h"
#include "library/tree/Library.h"
#include "library/views/BanksTreeCtrl.h"
#include "library/views/VoicesListView.h"
#include "support/ScratchFolder.h"
#include "ui/commands/Command.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

using kvtest::kAnswerMs;
using kvtest::PumpUntil;
using Texts = std::vector<std::string>;

// Collects the document's error and warning messages in vectors instead of letting a box open, so
// a failed load waits for no answer and its messages can be counted.
class VorelLibLoadTest : public VorelLibTest {
protected:
    VorelLibLoadTest() {
        Document::setErrorBox(
            [this](const std::string& message, const std::string&) { errors.push_back(message); });
        Document::setWarningBox([this](const std::string& message, const std::string&) {
            warnings.push_back(message);
        });
    }
    ~VorelLibLoadTest() override {
        // The setters are static and the handlers capture this fixture, so empty handlers must
        // replace them before errors and warnings are destroyed. A later message would otherwise
        // write into dead vectors.
        Document::setErrorBox({});
        Document::setWarningBox({});
    }

    // A file of the text in the scratch folder.
    std::string file(const std::string& name, const std::string& text) {
        const std::string path = folder / name;
        // The stream is a temporary that dies at the end of this statement, so the text is flushed
        // and the file closed before a window opens the path.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    // Runs the event queue until the load ends and gives false if kAnswerMs pass first. True says
    // nothing of success: a load that failed has ended too.
    static bool loaded(VorelLib* window) {
        return PumpUntil([window] { return !window->isLoading(); }, kAnswerMs);
    }

    ScratchFolder folder;
    Texts errors;
    Texts warnings;
};

// A window that shows its library: the tree and the list on it, and the file commands there.
void ExpectShowsItsLibrary(VorelLib* window) {
    ASSERT_NE(window->library(), nullptr);
    EXPECT_EQ(window->tree()->library(), window->library());
    EXPECT_EQ(window->selectedLibrary(), window->library());
    window->onIdle();
    for (int id : {5, 6, 16}) // Save As, Close, Export as Text
        EXPECT_TRUE(window->command(id)->visible) << id;
}

TEST_F(VorelLibLoadTest, AnUnreadableFileLeavesTheWindowShowingWhatItHad) {
    const std::string empty = file("empty.slibkv", "");
    const std::string text = file("notes.slibkv", "Sound Library / 1 My Grand\n"
                                                  "  Comments: warm, for the evening set\n"
                                                  "Sound Library / 2 Strings\n"
                                                  "  Comments: slow attack, long release\n");
    // A file of no bytes and one of readable text, both under the library extension, must fail
    // alike. The errors are cleared in each pass, so the count of one below belongs to this file
    // alone.
    for (const std::string& path : {empty, text}) {
        SCOPED_TRACE(path);
        errors.clear();
        VorelLib* window = started(2);
        Library* before = window->library();
        window->onInstanceData(path);
        ASSERT_TRUE(loaded(window));
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("Error loading file"), std::string::npos) << errors[0];
        EXPECT_TRUE(warnings.empty()) << warnings.front();
        // Compares addresses: the window must keep the very object it had, not an equal library
        // built anew.
        EXPECT_EQ(window->library(), before);
        EXPECT_EQ(window->windowTitle(), "Sound Library");
        ExpectShowsItsLibrary(window);
        EXPECT_EQ(DocumentWindow::m_windows.size(), 1u) << "nothing else opened";

        window->onCommand(6);
        EXPECT_TRUE(PumpUntil([] { return DocumentWindow::m_windows.empty(); }, kAnswerMs))
            << "Close works";
    }
}

TEST_F(VorelLibLoadTest, TheWindowMadeForAnUnreadableFileCloses) {
    const std::string empty = file("empty.slibkv", "");
    VorelLib* window = started(2);
    window->setDocumentModified(true);
    window->undoCheck(); // a changed library: the file goes to a window of its own
    window->onInstanceData(empty);
    ASSERT_EQ(DocumentWindow::m_windows.size(), 2u);
    // The new window stands after the first one, at index 1. The pointer serves only for
    // comparing, since the window is expected to close during the wait.
    DocumentWindow* made = DocumentWindow::m_windows[1];
    EXPECT_TRUE(PumpUntil(
        [made] {
            return DocumentWindow::m_windows.size() == 1u &&
                   DocumentWindow::m_windows.front() != made;
        },
        kAnswerMs));
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(DocumentWindow::m_windows.front(), window);
    ExpectShowsItsLibrary(window);
}

} // namespace
