#include "ui_dialogs/documents/UndoList.h"

#include "TestDocument.h"
#include "core/app/CoreApp.h"
#include "core/files/Files.h"
#include "support/FileSizeLimit.h"
#include "support/ui/UiTestApp.h"
#include "ui/platform/PlatformServices.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace kvtest {
namespace {

class Owner : public IDocumentOwner {
public:
    Document* document() override { return present ? &doc : nullptr; }
    TestDocument doc;
    bool present = true;
};

class UndoListTest : public testing::Test {
protected:
    // A checkpoint after the text became the document's.
    void change(const std::string& text) {
        owner.doc.text = text;
        list.checkPoint();
    }
    int waitCursors() {
        int count = 0;
        for (ui::MouseCursor shape : testApp.services().cursors)
            count += shape == ui::MouseCursor::Wait;
        return count;
    }

    UiTestApp testApp;
    Owner owner;
    UndoList list{&owner};
};

TEST_F(UndoListTest, OneSnapshotIsNothingToUndo) {
    change("a");
    EXPECT_FALSE(list.canUndo());
    change("b");
    ASSERT_TRUE(list.canUndo());
    EXPECT_TRUE(list.undo());
    EXPECT_EQ(owner.doc.text, "a");
    EXPECT_TRUE(list.canRedo());
    EXPECT_TRUE(list.redo());
    EXPECT_EQ(owner.doc.text, "b");
    EXPECT_FALSE(list.canRedo());
}

TEST_F(UndoListTest, ANewChangeEndsTheRedoChainAndDeletesItsFiles) {
    change("a");
    change("b");
    change("c");
    list.undo();
    list.undo();
    ASSERT_EQ(list.redoCount(), 2u);
    const std::string folder = AppTempFolder();
    const size_t before = EnumFiles(folder, {"tmp"}, false).size();

    change("d");
    EXPECT_FALSE(list.canRedo());
    EXPECT_EQ(EnumFiles(folder, {"tmp"}, false).size(), before - 1);
}

TEST_F(UndoListTest, ALimitKeepsOneSnapshotMoreThanItsSteps) {
    list.setLimit(3);
    for (int i = 0; i < 10; ++i)
        change(std::to_string(i));
    EXPECT_EQ(list.undoCount(), 4u);
    for (int i = 0; i < 3; ++i)
        list.undo();
    EXPECT_EQ(owner.doc.text, "6");
    EXPECT_FALSE(list.canUndo());
}

TEST_F(UndoListTest, WithoutALimitTheListGrowsByOnePerCheckpoint) {
    for (int i = 0; i < 40; ++i)
        change(std::to_string(i));
    EXPECT_EQ(list.undoCount(), 40u);
}

// The estimated size of a document at its checkpoint: whether a snapshot is kept (the history
// is dropped otherwise) and whether the busy cursor shows.
struct SizeCase {
    int64_t size;
    bool kept;
    bool busy;
};

class UndoSizeTest : public UndoListTest, public testing::WithParamInterface<SizeCase> {};

TEST_P(UndoSizeTest, TheEstimatedSizeDecides) {
    const SizeCase c = GetParam();
    change("a");
    owner.doc.size = c.size;
    const int cursorsBefore = waitCursors();
    change("b");
    EXPECT_EQ(list.undoCount(), c.kept ? 2u : 0u);
    EXPECT_EQ(waitCursors() > cursorsBefore, c.busy);
}

INSTANTIATE_TEST_SUITE_P(Boundaries, UndoSizeTest,
                         testing::Values(SizeCase{0, true, false}, SizeCase{17825791, true, false},
                                         SizeCase{17825792, true, true},
                                         SizeCase{135266303, true, true},
                                         SizeCase{135266304, false, false}));

TEST_F(UndoListTest, DisablingDropsTheHistory) {
    change("a");
    change("b");
    list.setEnabled(false);
    EXPECT_EQ(list.undoCount(), 0u);
    EXPECT_FALSE(list.canUndo());
    change("c");
    EXPECT_EQ(list.undoCount(), 0u);

    list.setEnabled(true);
    change("d");
    EXPECT_EQ(list.undoCount(), 1u);
    EXPECT_FALSE(list.canUndo());
}

TEST_F(UndoListTest, WithoutADocumentNothingHappens) {
    change("a");
    change("b");
    owner.present = false;
    EXPECT_FALSE(list.canUndo());
    EXPECT_FALSE(list.canRedo());
    list.checkPoint();
    EXPECT_TRUE(list.undo());
    EXPECT_EQ(list.undoCount(), 2u);
}

// A snapshot that cannot be stored (the document refuses, the disk takes only part of it, here
// through a file-size limit, or no temporary file can be made) would leave the history one step out
// of line with the document: the next undo would take back two edits, a redo would put an older
// edit back over the new one, and a snapshot cut short would restore a document cut short. The
// history is dropped instead, and each edit after it is one step again.
enum class Refusal { Document, Disk, TempFolder };

// While it lives no temporary file can be made: the temporary folder is a path below a file.
class NoTempFolder {
public:
    NoTempFolder() {
        SetAppTempFolderHook([] { return std::string("/dev/null/temp"); });
    }
    // Back to the core's own folder, as the core's hook gives it.
    ~NoTempFolder() {
        SetAppTempFolderHook([] { return CoreApp::instance()->tempFolder(); });
    }
    NoTempFolder(const NoTempFolder&) = delete;
    NoTempFolder& operator=(const NoTempFolder&) = delete;
};

class RefusedSnapshotTest : public UndoListTest, public testing::WithParamInterface<Refusal> {};

TEST_P(RefusedSnapshotTest, DropsTheHistoryAndLeavesUndoAndRedoInLineWithTheDocument) {
    change("a");
    change("b");
    change("c");
    ASSERT_TRUE(list.undo()); // "c" waits for a redo
    const std::string big(4096, 'x');
    {
        FileSizeLimit limit(1024);
        ASSERT_TRUE(limit.active());
        std::optional<NoTempFolder> noTemp;
        if (GetParam() == Refusal::TempFolder)
            noTemp.emplace();
        owner.doc.failStores = GetParam() == Refusal::Document;
        change(GetParam() == Refusal::Disk ? big : "refused");
        owner.doc.failStores = false;
    }
    EXPECT_EQ(list.undoCount(), 0u);
    EXPECT_FALSE(list.canUndo());
    EXPECT_FALSE(list.canRedo());

    change("d");
    change("e");
    std::vector<std::string> back;
    while (list.canUndo()) {
        ASSERT_TRUE(list.undo());
        back.push_back(owner.doc.text);
    }
    EXPECT_EQ(back, std::vector<std::string>{"d"});
    std::vector<std::string> forward;
    while (list.canRedo()) {
        ASSERT_TRUE(list.redo());
        forward.push_back(owner.doc.text);
    }
    EXPECT_EQ(forward, std::vector<std::string>{"e"});
}

std::string RefusalName(const testing::TestParamInfo<Refusal>& info) {
    switch (info.param) {
    case Refusal::Document:
        return "ByTheDocument";
    case Refusal::Disk:
        return "ByTheDisk";
    case Refusal::TempFolder:
        break;
    }
    return "WithoutATemporaryFile";
}

INSTANTIATE_TEST_SUITE_P(Refusals, RefusedSnapshotTest,
                         testing::Values(Refusal::Document, Refusal::Disk, Refusal::TempFolder),
                         RefusalName);

TEST_F(UndoListTest, AFailedRestoreKeepsTheCurrentDocumentAndTheLists) {
    change("a");
    change("b");
    owner.doc.failLoads = 1;
    EXPECT_FALSE(list.undo());
    EXPECT_EQ(owner.doc.text, "b");
    EXPECT_EQ(list.undoCount(), 2u);
    EXPECT_EQ(list.redoCount(), 0u);

    list.undo();
    owner.doc.failLoads = 1;
    EXPECT_FALSE(list.redo());
    EXPECT_EQ(owner.doc.text, "a");
    EXPECT_EQ(list.redoCount(), 1u);
}

TEST_F(UndoListTest, SnapshotsNeverTakeAFileThatExists) {
    // The next names the counter gives are taken by another program's files.
    const std::string probe = GetTempFilePath("ul_@.tmp");
    const int next = std::stoi(probe.substr(probe.rfind('_') + 1)) + 1;
    std::vector<std::string> taken;
    for (int n = next; n < next + 4; ++n) {
        taken.push_back(AppTempFolder() + "/ul_" + std::to_string(n) + ".tmp");
        std::ofstream(taken.back()) << "someone else's";
    }
    change("mine");
    change("mine too");
    list.undo();
    EXPECT_EQ(owner.doc.text, "mine");
    for (const std::string& path : taken) {
        std::ifstream in(path);
        std::string text;
        std::getline(in, text);
        EXPECT_EQ(text, "someone else's") << path;
        DeleteFile(path);
    }
}

TEST_F(UndoListTest, TheDestructorDeletesTheSnapshotFiles) {
    const std::string folder = AppTempFolder();
    const size_t before = EnumFiles(folder, {"tmp"}, false).size();
    {
        UndoList other(&owner);
        other.checkPoint();
        other.checkPoint();
        EXPECT_EQ(EnumFiles(folder, {"tmp"}, false).size(), before + 2);
    }
    EXPECT_EQ(EnumFiles(folder, {"tmp"}, false).size(), before);
}

} // namespace
} // namespace kvtest
