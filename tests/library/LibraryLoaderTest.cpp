// A library document loaded as a librarian window loads it: on the window's loader thread, with
// the completion on the main thread.
#include "FakeLibraryDevice.h"
#include "core/values/Archive.h"
#include "library/document/LibraryDoc.h"
#include "library/tree/LibraryFolder.h"
#include "library/tree/TypePatchGroup.h"
#include "midi/services/DeviceServices.h"
#include "support/LoadGate.h"
#include "support/QueuePump.h"
#include "support/ScratchFolder.h"
#include "support/ui/FakePainting.h"
#include "support/ui/UiTestApp.h"
#include "ui/app/AppDialogs.h"
#include "ui/dialogs/Dialog.h"
#include "ui_dialogs/documents/DocumentWindow.h"
#include "ui_dialogs/messages/MessageDlg.h"
#include "ui_dialogs/messages/MessageHooks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace {

using kvtest::FakeLibraryDevice;
using kvtest::LoadGate;
using kvtest::MakePatch;

// A type group that counts its reads and, when it has a gate, waits at it before reading.
class HeldGroup : public TypePatchGroup {
public:
    HeldGroup(MidiDevice* device, const std::string& name, std::atomic<int>& reads)
        : TypePatchGroup(device, name, 7), m_reads(reads) {}

    bool fromArchive(Archive& archive, const std::string& model) override {
        if (gate)
            gate->enter(*document);
        ++m_reads;
        return TypePatchGroup::fromArchive(archive, model);
    }

    std::shared_ptr<LoadGate> gate;
    const Document* document = nullptr;

private:
    std::atomic<int>& m_reads;
};

// The reads of the two groups of every document the test windows make.
struct GroupReads {
    std::atomic<int> first{0};
    std::atomic<int> second{0};
};

// A librarian window of one kind (".flib"): a folder of two type groups, "Patches" and "More",
// whose first group waits at the test's gate when one is set.
class LibraryWindow : public DocumentWindow {
public:
    LibraryWindow(FakeLibraryDevice& device, std::shared_ptr<LoadGate> gate, GroupReads& reads)
        : m_device(device), m_gate(std::move(gate)), m_reads(reads) {
        m_templates.emplace_back(0, "Libraries", std::vector<std::string>{"flib"}, "Library");
    }

    std::unique_ptr<Document> createDocument(int) override {
        auto tree = std::make_unique<LibraryFolder>(&m_device, "Library");
        auto* first = static_cast<HeldGroup*>(
            tree->addChild(std::make_unique<HeldGroup>(&m_device, "Patches", m_reads.first)));
        tree->addChild(std::make_unique<HeldGroup>(&m_device, "More", m_reads.second));
        auto doc = std::make_unique<LibraryDoc>(std::move(tree));
        // Stands for a close that aborts the load after the loader thread has started but before
        // it has reached the document.
        doc->m_abort = abortBeforeTheLoaderStarts;
        first->gate = m_gate;
        first->document = doc.get();
        return doc;
    }

    bool abortBeforeTheLoaderStarts = false;

private:
    FakeLibraryDevice& m_device;
    std::shared_ptr<LoadGate> m_gate;
    GroupReads& m_reads;
};

// Answers every message box that comes up with OK and keeps its heading and text. It looks
// from the queue, so it sees the boxes that run inside a completion's nested loop.
class BoxReader {
public:
    BoxReader() { look(m_state); }
    ~BoxReader() { m_state->watching = false; }
    BoxReader(const BoxReader&) = delete;
    BoxReader& operator=(const BoxReader&) = delete;

    const std::vector<std::string>& seen() const { return m_state->seen; }

private:
    struct State {
        bool watching = true;
        std::vector<std::string> seen;
    };

    static void look(const std::shared_ptr<State>& state) {
        Application* app = Application::instance();
        if (!state->watching || app == nullptr)
            return;
        if (auto* box = dynamic_cast<ui::MessageDlg*>(ui::getWindow(app->activeDialogId()))) {
            state->seen.push_back(box->heading + "|" + box->text);
            box->endDialog(ui::ModalOk);
        }
        app->shot(1, [state] { look(state); });
    }

    std::shared_ptr<State> m_state = std::make_shared<State>();
};

class LibraryLoader : public testing::Test {
protected:
    LibraryLoader() {
        SetSysexFormat(&m_format);
        InstallMessageBoxes();
        // A library of another model with one patch in each group; the loads convert it.
        FakeLibraryDevice other("Other");
        auto tree = std::make_unique<LibraryFolder>(&other, "Library");
        auto* patches = static_cast<TypePatchGroup*>(
            tree->addChild(std::make_unique<TypePatchGroup>(&other, "Patches", 7)));
        auto* more = static_cast<TypePatchGroup*>(
            tree->addChild(std::make_unique<TypePatchGroup>(&other, "More", 7)));
        patches->addPatchDump(MakePatch(other, "A"));
        more->addPatchDump(MakePatch(other, "B"));
        LibraryDoc doc(std::move(tree));
        EXPECT_TRUE(doc.toFile(m_path));
    }
    ~LibraryLoader() override {
        if (m_gate)
            m_gate->release();
        const std::vector<DocumentWindow*> windows = DocumentWindow::m_windows;
        for (DocumentWindow* window : windows)
            window->dismissWindow();
        kvtest::PumpUntil([] { return DocumentWindow::m_windows.empty(); }, kvtest::kAnswerMs);
        // No box may outlive the test in the shared process.
        Document::setErrorBox({});
        Document::setWarningBox({});
        SetWarningHandler({});
        SetInfoBoxHandler({});
        SetSysexFormat(nullptr);
    }

    // A shown window whose load of the library file is held at the first group's gate; null
    // when the load never got there.
    LibraryWindow* heldLoad() {
        m_gate = std::make_shared<LoadGate>();
        auto* window = new LibraryWindow(m_device, m_gate, m_reads);
        window->newView(0);
        window->showWindow(true);
        window->openFile(m_path);
        return kvtest::PumpUntil([this] { return m_gate->entered() == 1; }, kvtest::kAnswerMs)
                   ? window
                   : nullptr;
    }
    static bool gone(DocumentWindow* window) {
        return kvtest::PumpUntil(
            [window] {
                const auto& live = DocumentWindow::m_windows;
                return std::find(live.begin(), live.end(), window) == live.end();
            },
            kvtest::kAnswerMs);
    }
    std::vector<ui::MouseCursor>& cursors() { return m_ui.services().cursors; }

    kvtest::ScopedFakePainting m_painting;
    kvtest::UiTestApp m_ui;
    kvtest::LibraryTestFormat m_format;
    ScratchFolder m_folder;
    const std::string m_path = m_folder / "other.flib";
    FakeLibraryDevice m_device;
    GroupReads m_reads;
    std::shared_ptr<LoadGate> m_gate;
};

TEST_F(LibraryLoader, ClosingTheWindowDuringALoadReturnsAtOnceAndReadsNoFurtherGroup) {
    LibraryWindow* window = heldLoad();
    ASSERT_NE(window, nullptr);
    BoxReader boxes;

    // The gate stays shut: only the close's abort lets the held group go on.
    window->closeWindow();
    EXPECT_TRUE(window->isDismissed());
    EXPECT_EQ(m_reads.first, 1);
    EXPECT_EQ(m_reads.second, 0) << "the loader stops between groups once aborted";
    EXPECT_TRUE(gone(window));
    kvtest::PumpFor(20);
    EXPECT_TRUE(boxes.seen().empty()) << "an aborted load tells the user nothing";
    EXPECT_EQ(cursors(),
              (std::vector<ui::MouseCursor>{ui::MouseCursor::Wait, ui::MouseCursor::Arrow}));
}

TEST_F(LibraryLoader, AnAbortAskedBeforeTheLoaderReachesTheDocumentStillStopsTheLoad) {
    BoxReader boxes;
    auto* window = new LibraryWindow(m_device, nullptr, m_reads);
    window->abortBeforeTheLoaderStarts = true;
    window->newView(0);
    window->showWindow(true);
    window->openFile(m_path);
    ASSERT_TRUE(kvtest::PumpUntil([this] { return cursors().size() == 2; }, kvtest::kAnswerMs));
    EXPECT_EQ(m_reads.first, 0) << "the abort was lost when the load began";
    EXPECT_EQ(m_reads.second, 0);
    kvtest::PumpFor(20);
    EXPECT_EQ(boxes.seen(), std::vector<std::string>{}) << "an aborted load tells the user nothing";
}

TEST_F(LibraryLoader, AQuitDuringALoadEnds) {
    LibraryWindow* window = heldLoad();
    ASSERT_NE(window, nullptr);

    m_ui.app().post([this] { m_ui.app().quit(); });
    m_ui.app().exec();
    EXPECT_FALSE(m_ui.platform().loopTimedOut);
    EXPECT_TRUE(DocumentWindow::m_windows.empty());
    EXPECT_EQ(m_reads.second, 0);
}

TEST_F(LibraryLoader, WarningsOfTheLoadAreShownOnceItHasEnded) {
    LibraryWindow* window = heldLoad();
    ASSERT_NE(window, nullptr);
    BoxReader boxes;
    kvtest::PumpFor(20);
    EXPECT_TRUE(boxes.seen().empty()) << "nothing is shown while the load runs";
    EXPECT_EQ(cursors(), std::vector<ui::MouseCursor>{ui::MouseCursor::Wait});

    m_gate->release();
    ASSERT_TRUE(kvtest::PumpUntil([&] { return !boxes.seen().empty(); }, kvtest::kAnswerMs));
    EXPECT_EQ(boxes.seen(), std::vector<std::string>{"This library is for the Other!|KV "
                                                     "Librarian will convert it to Fake format."});
    ASSERT_FALSE(window->isLoading());
    EXPECT_EQ(window->filePath(), m_path);
    EXPECT_EQ(static_cast<LibraryDoc*>(window->document())->library()->nonEmptyPatchesCount(), 2);
    EXPECT_EQ(cursors(),
              (std::vector<ui::MouseCursor>{ui::MouseCursor::Wait, ui::MouseCursor::Arrow}));
}

} // namespace
