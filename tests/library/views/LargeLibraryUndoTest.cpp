#include "ListWindow.h"
#include "core/files/FileLimits.h"
#include "library/edit/PatchClipboard.h"
#include "midi/dumps/PatchDump.h"
#include "midi/messages/Sysex.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace kvtest {
namespace {

// A list window whose changes take real undo snapshots, as the librarian's window does.
class UndoingWindow : public ListWindow {
public:
    using ListWindow::ListWindow;
    void undoCheck() override {
        ListWindow::undoCheck();
        LibraryView::undoCheck();
    }
};

// Pastes that take a library past the size a library file may have (FileLimit::Library): the
// undo snapshots are the program's own copies, so each paste stays one undo step.
class LargeLibraryUndo : public ListFixture {
protected:
    // Each patch carries a message of 2 MiB beside its name, so that a few of them pass the
    // limit.
    static constexpr int kFiller = 2 << 20;

    // Shows a type group of that many large patches, as loaded: its state is the first snapshot.
    PatchGroup& showLarge(int count) {
        auto doc = TypeDoc({});
        PatchGroup& group = Group(*doc);
        for (int i = 0; i < count; ++i) {
            PatchDump* patch = group.addPatchDump(MakePatch(device, "P" + std::to_string(i)));
            Sysex filler;
            EXPECT_TRUE(filler.createBulkDump(0x200000, std::vector<uint8_t>(kFiller, 0)));
            patch->push_back(std::move(filler));
        }
        window.show(std::move(doc), &group);
        window.undoCheck();
        return group;
    }
    // Copies the rows and pastes them at the first row, as Copy and Paste do.
    void copyAndPaste(const std::vector<int>& rows) {
        window.select(rows);
        window.list->copyPatches(clipboard);
        window.select({0});
        window.list->pastePatches(clipboard);
    }
    int rows() const { return window.list->library()->itemCount(); }

    UndoingWindow window{device, &options};
    PatchClipboard clipboard;
};

TEST_F(LargeLibraryUndo, EachPastePastTheFileLimitIsOneUndoStep) {
    const struct {
        const char* what;
        int patches;
        std::vector<std::vector<int>> pastes;
        std::vector<int> counts; // after each paste
    } cases[] = {
        {"a paste within the limit, then one past it", 3, {{0}, {0, 1}}, {4, 6}},
        {"the first edit passes the limit", 4, {{0, 1}}, {6}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        showLarge(c.patches);
        for (const auto& pasted : c.pastes)
            copyAndPaste(pasted);
        ASSERT_EQ(rows(), c.counts.back());
        ASSERT_GT(uint64_t(c.counts.back()) * kFiller, FileLimit::Library);

        std::vector<int> back;
        while (window.canUndo()) {
            window.undo();
            back.push_back(rows());
        }
        std::vector<int> expectBack(c.counts.rbegin() + 1, c.counts.rend());
        expectBack.push_back(c.patches);
        EXPECT_EQ(back, expectBack) << "one paste back per undo, down to the library as loaded";
        std::vector<int> forward;
        while (window.canRedo()) {
            window.redo();
            forward.push_back(rows());
        }
        EXPECT_EQ(forward, c.counts) << "each redo gives one paste back";
        window.undoReset();
    }
}

} // namespace
} // namespace kvtest
