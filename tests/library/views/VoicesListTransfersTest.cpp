/*
 * Checks the ways patches get into, out of and around the voices list: drops, sorting, import,
 * clipboard and removal of duplicates. Two windows share one device, so that one list can be the
 * source and the other the target. Each operation is judged by the rows, the selection and the
 * window's log, which differs between a rearranged list and a rebuilt one. Dialogs and file
 * prompts block the call that opens them, so their answers are prepared before it.
 */
#include "ListWindow.h"
#include "library/dialogs/DuplicatePatchesDlg.h"
#include "library/edit/PatchClipboard.h"
#include "midi/dumps/PatchDump.h"
#include "support/TestApp.h"
#include "support/ui/AnsweringFilePanels.h"
#include "ui/dnd/DragDrop.h"

#include <gtest/gtest.h>

#include <fstream>

namespace kvtest {
namespace {

// Two librarian windows of the fake device: drops, the clipboard and imports between them.
class VoicesListTransfers : public ListFixture {
protected:
    // A sound file of the fake device holding one patch of the name.
    std::string SoundFile(const std::string& name) {
        const std::string path = dir.path() + "/" + name + ".syx";
        // ASSERT_TRUE cannot be used in a function that returns a value, hence EXPECT_TRUE.
        EXPECT_TRUE(MakePatch(device, name)->toFile(path));
        return path;
    }

    ListWindow other{device, &options};
    TempDir dir;
};

TEST_F(VoicesListTransfers, ADragWithinTheListMovesTheRowsAndSelectsThem) {
    PatchGroup& group = ShowTypes(view, {"A", "B", "C", "D", "E", "F", "G"});
    view.select({1, 3});
    // The drop row counts the rows as they stand before the move: 5 is F. B and D land in front of
    // it, and as both came from above, they end up at rows 3 and 4.
    view.list->nativeDrop(5, view.list.get());
    EXPECT_EQ(RowNames(group), (Names{"A", "C", "E", "B", "D", "F", "G"}));
    EXPECT_EQ(view.list->selectedRows(), (Rows{3, 4}));
    EXPECT_EQ(view.log, kFinished);
}

TEST_F(VoicesListTransfers, ADropFromAnotherWindowsListCopiesItsSelection) {
    ShowTypes(other, {"X", "Y", "Z"});
    other.select({0, 2});
    PatchGroup& group = ShowTypes(view, {"A", "B"});
    view.list->nativeDrop(1, other.list.get());
    EXPECT_EQ(RowNames(group), (Names{"A", "X", "Z", "B"}));
    EXPECT_EQ(view.list->selectedRows(), (Rows{1, 2}));
    // Rows were added here, unlike the move within one list, and the log shows a rebuild.
    EXPECT_EQ(view.log, kRebuilt);
    EXPECT_TRUE(other.log.empty()) << "the source does not change";
}

TEST_F(VoicesListTransfers, DropsAreTakenOnlyBetweenListsOfOneKindThatHoldPatches) {
    // A group whose patch is of another kind than the device's.
    auto odd = std::make_unique<TypePatchGroup>(&device, "Odd", 9);
    // The bytes are those of an ordinary test patch, so a refusal can come only from the kind of
    // the dump and not from its data.
    auto foreign = std::make_unique<PatchDump>(&device);
    foreign->copyBulkDump(*MakePatch(device, "Odd"));
    odd->addPatchDump(std::move(foreign));
    auto oddDoc = std::make_unique<LibraryDoc>(std::move(odd));

    enum Source { Same, OtherKind, EmptyGroup, Folder };
    struct Case {
        const char* what;
        Source source;
        bool targetEmpty;
        int operation;
    };
    const Case cases[] = {
        {"one kind", Same, false, int(ui::DropOperation::Copy)},
        {"another kind", OtherKind, false, int(ui::DropOperation::None)},
        {"from an empty group", EmptyGroup, false, int(ui::DropOperation::None)},
        {"onto an empty group", Same, true, int(ui::DropOperation::None)},
        {"from a folder", Folder, false, int(ui::DropOperation::None)},
    };
    for (const Case& c : cases) {
        ShowTypes(view, c.targetEmpty ? Names{} : Names{"A"});
        switch (c.source) {
        case Same:
            ShowTypes(other, {"X"});
            break;
        case OtherKind:
            // The list gets a plain pointer while oddDoc keeps the group, so oddDoc has to live as
            // long as the list shows it.
            other.list->setLibrary(oddDoc->library());
            break;
        case EmptyGroup:
            ShowTypes(other, {});
            break;
        case Folder:
            ShowBanks(other, BankDoc(4, 4));
            // From the bank to the root above it: the selected row is now a group and not a patch.
            other.list->setLibrary(other.library());
            break;
        }
        other.select({0});
        EXPECT_EQ(view.list->nativeDropOperation(other.list.get()), c.operation) << c.what;
        // The drop is carried out even where it was just refused, because it has to turn down the
        // same sources by itself.
        view.list->nativeDrop(0, other.list.get());
        // Both sides must agree: a refused drop logs nothing, an accepted one logs something.
        EXPECT_EQ(view.log.empty(), c.operation == int(ui::DropOperation::None)) << c.what;
        view.log.clear();
    }
    // The window belongs to the fixture and outlives this test's local documents, so its list lets
    // go of its library first.
    other.list->setLibrary(nullptr);
}

TEST_F(VoicesListTransfers, SortingTheSelectionKeepsTheOtherRowsAndAlwaysFinishes) {
    BankPatchGroup& bank = ShowBanks(view, BankDoc(4, 4));
    Put(bank, 0, "Zed");
    Put(bank, 2, "Alpha");
    Put(bank, 3, "Out");
    // Row 3 stays out of the selection. By name "Out" would fall between "Alpha" and "Zed", so its
    // staying last shows that only the selected rows are sorted. The empty slot goes behind the
    // names.
    view.select({0, 1, 2});
    view.list->sortSelected(0);
    EXPECT_EQ(RowNames(bank), (Names{"Alpha", "Zed", "-", "Out"}));
    EXPECT_EQ(view.log, kFinished);
    view.log.clear();
    view.list->sortSelected(0);
    EXPECT_EQ(view.log, kFinished) << "also when nothing moved";
}

TEST_F(VoicesListTransfers, ImportAsksForFilesAndSelectsWhatCameIn) {
    // Stands in for the file prompts; as long as it has no answers, a prompt counts as cancelled.
    AnsweringFilePanels panels;
    PatchGroup& group = ShowTypes(view, {"A", "B"});
    view.select({1});
    view.list->importFiles("Import Sounds", "Sound Files (*.syx)", "KV");
    EXPECT_TRUE(view.log.empty()) << "cancelled";
    // The next line reads the first request, so the test stops here if there is none.
    ASSERT_EQ(panels.requests.size(), 1u);
    EXPECT_EQ(panels.requests[0].title, "Import Sounds");

    panels.answers = {SoundFile("One"), SoundFile("Two")};
    view.list->importFiles("Import Sounds", "Sound Files (*.syx)", "KV");
    // The files come in at the selected row 1, in the order chosen, and push B down.
    EXPECT_EQ(RowNames(group), (Names{"A", "One", "Two", "B"}));
    EXPECT_EQ(view.list->selectedRows(), (Rows{1, 2}));
    EXPECT_EQ(view.list->curSel(), 1);
    EXPECT_EQ(view.log, kRebuilt);
}

// The user chose the files: those that did not come in are named in one box at the end, with
// why, after the rows of the others are shown.
TEST_F(VoicesListTransfers, ImportNamesTheFilesThatDidNotComeInInOneBox) {
    AnsweringFilePanels panels;
    PatchGroup& group = ShowTypes(view, {"A"});
    // A patch cut short: its message holds fewer bytes than a patch has.
    Sysex cut;
    // One byte less than a patch needs: the file is a proper message, but its sound is incomplete.
    cut.createBulkDump(FakePatch::kBlock, std::vector<uint8_t>(FakePatch::kDataSize - 1, 'C'));
    BulkDump cutFile(&device);
    cutFile.push_back(cut);
    const std::string cutPath = dir.path() + "/cut.syx";
    ASSERT_TRUE(cutFile.toFile(cutPath));
    const std::string textPath = dir.path() + "/notes.txt";
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // import reads it.
    std::ofstream(textPath) << "no sound";

    // The good file stands between two bad ones, so the import has to go on after a failure, and
    // the box names the failures in the order chosen.
    panels.answers = {cutPath, SoundFile("One"), textPath};
    // The file prompt polls first: the box is answered once it is up.
    WhenReady([this] { return box() != nullptr; },
              [this] {
                  // Heading and text are kept as one string, and a second box would add a second
                  // entry.
                  asked.push_back(box()->heading + "|" + box()->text);
                  box()->endDialog(ui::ModalOk);
              });
    view.list->importFiles("Import Sounds", "Sound Files (*.syx)", "KV");
    EXPECT_EQ(RowNames(group), (Names{"A", "One"}));
    EXPECT_EQ(view.log, kRebuilt);
    EXPECT_EQ(asked, (Log{"Not all of the chosen files were imported|"
                          "cut.syx: only part of a sound\n"
                          "notes.txt: not a sound of this piano"}));

    // Nothing left out: no box.
    asked.clear();
    panels.answers = {SoundFile("Two")};
    view.list->importFiles("Import Sounds", "Sound Files (*.syx)", "KV");
    EXPECT_TRUE(asked.empty());
}

TEST_F(VoicesListTransfers, TheClipboardPastesAnywhereAndSwapsOnlyInItsWindow) {
    PatchClipboard clipboard;
    // The first number is the count of slots in the bank, so RowNames() gives eight entries below.
    BankPatchGroup& bank = ShowBanks(view, BankDoc(8, 4));
    Put(bank, 0, "One");
    Put(bank, 1, "Two");
    view.select({0, 1});
    view.list->copyPatches(clipboard);
    ASSERT_EQ(clipboard.rootItemCount(), 2);

    BankPatchGroup& target = ShowBanks(other, BankDoc(8, 4));
    // The patches were copied from the other window, and a swap has to put something back where
    // they came from.
    EXPECT_FALSE(other.list->allowSwap(clipboard)) << "another window";
    other.list->pastePatches(clipboard);
    EXPECT_EQ(RowNames(target)[0], "One") << "no current row: from slot 0";
    EXPECT_EQ(RowNames(target)[1], "Two");
    EXPECT_EQ(other.list->selectedRows(), (Rows{0, 1}));
    EXPECT_EQ(other.log, kFinished);
    EXPECT_EQ(clipboard.rootItemCount(), 2) << "a paste keeps the copies";

    // The two copies go to slots 5 and 6, and the empty slots there change places with 0 and 1.
    view.select({5});
    ASSERT_TRUE(view.list->allowSwap(clipboard));
    view.log.clear();
    view.list->swapPatches(clipboard);
    EXPECT_EQ(RowNames(bank), (Names{"-", "-", "-", "-", "-", "One", "Two", "-"}));
    EXPECT_EQ(view.list->selectedRows(), (Rows{5, 6}));
    EXPECT_EQ(view.log, kFinished);
    // A swap uses up the clipboard, unlike a paste, so the same patches cannot be swapped a second
    // time.
    EXPECT_EQ(clipboard.rootItemCount(), 0);
    EXPECT_FALSE(view.list->allowSwap(clipboard));
}

TEST_F(VoicesListTransfers, DuplicatesTickedInTheDialogAreRemovedOnOk) {
    PatchGroup& group = ShowTypes(view, {"Piano", "Organ", "Piano"});
    view.select({0, 1, 2});
    // Queued first, because removeDuplicatePatches() does not return until its dialog is closed.
    later([this] {
        auto* dlg =
            dynamic_cast<DuplicatePatchesDlg*>(ui::getWindow(testApp.app().activeDialogId()));
        ASSERT_NE(dlg, nullptr);
        // OK brings up the question whether to delete, so the reply to it is arranged before the
        // dialog ends.
        answer(4);
        dlg->endDialog(ui::ModalOk);
    });
    view.list->removeDuplicatePatches();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_NE(asked[0].find("Are you sure you want to delete 1 patch?"), std::string::npos);
    EXPECT_EQ(RowNames(group), (Names{"Piano", "Organ"}));
    EXPECT_EQ(view.log, kRebuilt);

    view.log.clear();
    asked.clear();
    view.select({0, 1});
    // With no duplicates a single notice appears instead of the dialog, and it too needs its
    // answer ready beforehand.
    answer(1);
    view.list->removeDuplicatePatches();
    EXPECT_EQ(asked, Log{"Remove Duplicates|No duplicates found"});
    EXPECT_TRUE(view.log.empty());
}

// A window closed while one of the list's questions is up is not touched again.
TEST_F(VoicesListTransfers, AWindowClosedDuringAQuestionIsLeftAlone) {
    AnsweringFilePanels panels;
    panels.answers = {SoundFile("One")};
    enum Step { Delete, Import, Duplicates };
    for (const Step step : {Delete, Import, Duplicates}) {
        // Made with new because the queued function deletes it while the list's own method is
        // still running.
        auto* window = new ListWindow(device, &options);
        ShowTypes(*window, {"Piano", "Piano"});
        window->select({0, 1});
        // Fetched while the window is alive. Once the call below returns, both window and list are
        // gone, and the test uses neither again.
        VoicesListView* list = window->list.get();
        later([this, window] {
            // Deleting asks with a message box, whereas duplicates show their own dialog first.
            // Whichever is up is closed before the window goes.
            if (ui::MessageDlg* up = box())
                up->endDialog(4);
            else if (auto* dlg = dynamic_cast<DuplicatePatchesDlg*>(
                         ui::getWindow(testApp.app().activeDialogId()))) {
                answer(4);
                dlg->endDialog(ui::ModalOk);
            }
            delete window;
        });
        if (step == Delete)
            list->deleteSelectedPatches();
        else if (step == Import)
            list->importFiles("Import Sounds", "Sound Files (*.syx)", "KV");
        else
            list->removeDuplicatePatches();
        // The dialog may take some turns of the loop to disappear; waiting for it keeps it out of
        // the next step.
        EXPECT_TRUE(
            PumpUntil([&] { return testApp.app().activeDialogId() == nullptr; }, kAnswerMs));
    }
}

} // namespace
} // namespace kvtest
