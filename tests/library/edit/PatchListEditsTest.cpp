/*
 * Checks the edits that rearrange or fill the rows of one group: sorting a selection, importing
 * sound files, swapping with the clipboard's rows and moving by drag. The tests compare the row
 * names after the edit, the rows to select, and the references of other patches, which must follow
 * a patch to its new slot. Imports also report the files they left out, with a reason. A swap
 * depends on an earlier copy from the same window and empties the clipboard, while a refused edit
 * leaves the rows as they were.
 */
#include "library/edit/PatchListEdits.h"
#include "EditFixture.h"
#include "support/FifoTrap.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using Names = std::vector<std::string>;
using Rows = std::vector<int>;

class PatchListEdits : public kvtest::EditFixture {
protected:
    PatchClipboard::DocumentMaker Maker() {
        return [this] { return BankDoc(); };
    }
    // A sound file of the fake device holding one patch of the name.
    std::string SoundFile(const std::string& file, const std::string& name) {
        const std::string path = m_dir.path() + "/" + file;
        EXPECT_TRUE(kvtest::MakePatch(m_device, name)->toFile(path));
        return path;
    }
    std::string TextFile(const std::string& file, const std::string& text) {
        const std::string path = m_dir.path() + "/" + file;
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before its path is used.
        std::ofstream(path) << text;
        return path;
    }

    // The skipped files as "name: reason".
    static Names Skipped(const std::vector<SkippedFile>& skipped) {
        Names lines;
        // The path is cut down to the file name, so that the expected text does not depend on the
        // temporary directory.
        for (const SkippedFile& file : skipped)
            lines.push_back(std::filesystem::path(file.path).filename().string() + ": " +
                            file.reason);
        return lines;
    }

    kvtest::TempDir m_dir;
    // The clipboard knows the window that copied by this handle, and a test can drop it to act as
    // a closed window.
    std::shared_ptr<int> m_window = std::make_shared<int>(1);
    PatchClipboard m_clipboard;
};

TEST_F(PatchListEdits, SortingTheSelectionMovesPatchesOnlyAmongItsRows) {
    auto doc = BankDoc();
    Put(A(*doc), 2, "Zed");
    Put(A(*doc), 3, "Outside");
    Put(A(*doc), 9, "Alpha");
    Put(B(*doc), 0, "Combi", 0x010002, 0x010009);
    Put(A(*doc), 0, "Self", 0x010009); // a user that is moved itself
    // The rows are given out of order, yet the sorted patches fill them from the lowest up, and
    // the empty slot goes last. Row 3 is not selected and keeps Outside.
    const ListChange change = SortSelected(*doc, A(*doc), {2, 5, 9, 0}, 0);
    EXPECT_TRUE(change.finish);
    EXPECT_FALSE(change.rebuild);
    EXPECT_EQ(RowNames(A(*doc)),
              (Names{"Alpha", "-", "Self", "Outside", "-", "Zed", "-", "-", "-", "-"}))
        << "rows 0, 2, 5, 9 hold Alpha, Self, Zed and the empty slot";
    EXPECT_EQ(At(B(*doc), 0).part(0), Patch(0x010005)) << "Zed went from 2 to 5";
    EXPECT_EQ(At(B(*doc), 0).part(1), Patch(0x010000)) << "Alpha went from 9 to 0";
    // Self moved from 0 to 2 in the same sort that moved Alpha, so both its row and its reference
    // change.
    EXPECT_EQ(At(A(*doc), 2).part(0), Patch(0x010000)) << "the moved user is rewritten";

    EXPECT_TRUE(SortSelected(*doc, A(*doc), {0, 2}, 0).finish)
        << "already sorted: still a change that is finished";
    EXPECT_FALSE(SortSelected(*doc, A(*doc), {}, 0).finish);
}

TEST_F(PatchListEdits, ImportFillsBankSlotsUntilTheyEnd) {
    auto doc = BankDoc();
    // Set on an empty slot to show that the import replaces the comment along with the data.
    A(*doc).patchDumpAt(8)->m_comment = "old";
    const std::vector<std::string> files = {
        SoundFile("one.syx", "One"), SoundFile("two.syx", "Two"), SoundFile("three.syx", "Three")};
    std::vector<SkippedFile> skipped;
    // Ten slots, starting at 8, leave room for two of the three files.
    const ListChange change = ImportFiles(*doc, A(*doc), 8, files, "KV", &skipped);
    EXPECT_TRUE(change.finish);
    EXPECT_FALSE(change.rebuild);
    EXPECT_EQ(change.select, (Rows{8, 9}));
    EXPECT_EQ(RowNames(A(*doc))[8], "One");
    EXPECT_EQ(RowNames(A(*doc))[9], "Two");
    EXPECT_EQ(A(*doc).patchDumpAt(8)->m_comment, "") << "an imported patch has no comment";
    EXPECT_TRUE(B(*doc).patchDumpAt(0)->empty()) << "the next bank is not used";
    EXPECT_EQ(Skipped(skipped), (Names{"three.syx: no slot left in the bank"}));
}

TEST_F(PatchListEdits, ImportSkipsFilesThatHoldNoSoundOfAModel) {
    // A message without data has no model in the test format.
    Sysex bare;
    bare.createBulkDump(0x100000, {});
    BulkDump noModel(&m_device);
    noModel.push_back(bare);
    const std::string noModelPath = m_dir.path() + "/bare.syx";
    ASSERT_TRUE(noModel.toFile(noModelPath));
    const std::string big = m_dir.path() + "/big.syx";
    std::filesystem::copy_file(SoundFile("seed.syx", "Big"), big);
    // A valid sound file is grown to one byte over the limit, so it is the size and not the
    // beginning of the data that keeps it out.
    std::filesystem::resize_file(big, FileLimit::Dump + 1);

    auto doc = TypeDoc({"X"});
    std::vector<SkippedFile> skipped;
    const ListChange change =
        ImportFiles(*doc, Types(*doc), -1,
                    {noModelPath, TextFile("notes.txt", "F0 7D 10 00 00 01 02 F7\n"), big,
                     m_dir.path() + "/missing.syx", SoundFile("good.syx", "Good")},
                    "KV", &skipped);
    EXPECT_EQ(RowNames(Types(*doc)), (Names{"X", "Good"})) << "appended without a current row";
    EXPECT_TRUE(change.rebuild);
    EXPECT_EQ(change.select, (Rows{1}));
    EXPECT_EQ(Skipped(skipped),
              (Names{"bare.syx: not a sound of this piano", "notes.txt: not a sound of this piano",
                     "big.syx: cannot be read", "missing.syx: cannot be read"}));

    // A named pipe would hold the window until some program wrote to it.
    FifoTrap fifo(m_dir.path() + "/pipe.syx");
    ASSERT_TRUE(fifo.made());
    ListChange fromPipe;
    // The pipe must be passed over without waiting, and the file after it must still come in.
    EXPECT_TRUE(fifo.returnsWithoutAWriter([&] {
        fromPipe =
            ImportFiles(*doc, Types(*doc), -1, {fifo.path(), SoundFile("more.syx", "More")}, "KV");
    }));
    EXPECT_EQ(RowNames(Types(*doc)), (Names{"X", "Good", "More"}));
    EXPECT_EQ(fromPipe.select, (Rows{2}));

    // From here the device fails to translate, so even a file that would otherwise be good is
    // skipped and the group keeps its three rows.
    m_device.translate = false;
    skipped.clear();
    EXPECT_FALSE(
        ImportFiles(*doc, Types(*doc), 0, {SoundFile("x.syx", "X")}, "KV", &skipped).finish)
        << "a failed translation skips the file";
    EXPECT_EQ(Types(*doc).itemCount(), 3);
    EXPECT_EQ(Skipped(skipped), (Names{"x.syx: not a sound of this piano"}));
}

// A file may hold several patches and patches cut short; each whole one comes in, in order, as
// separate files would, and the file is named with what was left out.
TEST_F(PatchListEdits, ImportTakesEveryWholePatchOfAFileAndNamesTheFilesWithParts) {
    // Writes one file with a message for each name. With cutLast the last of them becomes too
    // short to be a whole patch.
    const auto file = [this](const std::string& name, std::initializer_list<const char*> patches,
                             bool cutLast) {
        BulkDump messages(&m_device);
        for (const char* patch : patches)
            messages.push_back(kvtest::MakePatch(m_device, patch)->front());
        if (cutLast) {
            Sysex& last = messages.back();
            // One data byte is dropped and the message is built anew, so it stays a proper message
            // that holds too little. The bytes are copied first because createBulkDump rewrites
            // the message they come from.
            std::vector<uint8_t> data(last.dataArea().begin(), last.dataArea().end() - 1);
            last.createBulkDump(kvtest::FakePatch::kBlock, data);
        }
        const std::string path = m_dir.path() + "/" + name;
        EXPECT_TRUE(messages.toFile(path));
        return path;
    };
    auto doc = TypeDoc({"X"});
    std::vector<SkippedFile> skipped;
    // Row 1 is just past X, so the five whole patches fill rows 1 to 5 in the order of the files.
    // In bad.syx, Five comes in although Bad behind it is refused.
    const ListChange change =
        ImportFiles(*doc, Types(*doc), 1,
                    {file("two.syx", {"One", "Two"}, false), file("cut.syx", {"Cut"}, true),
                     file("both.syx", {"Three", "Cut"}, true), file("four.syx", {"Four"}, false),
                     file("bad.syx", {"Five", "Bad"}, false)},
                    "KV", &skipped);
    EXPECT_EQ(RowNames(Types(*doc)), (Names{"X", "One", "Two", "Three", "Four", "Five"}));
    EXPECT_EQ(change.select, (Rows{1, 2, 3, 4, 5}));
    EXPECT_EQ(Skipped(skipped),
              (Names{"cut.syx: only part of a sound",
                     "both.syx: part of a sound, left out (its whole sounds came in)",
                     "bad.syx: not a sound of this piano"}));

    // A bank that runs out in the middle of a file takes the patches that fit.
    auto banks = BankDoc(2, 1);
    skipped.clear();
    // Slot 1 is the last of bank A: it takes the first patch, the other two of that file stay out,
    // and d.syx finds no room at all. A file is named once, however many of its patches were left
    // out.
    EXPECT_EQ(ImportFiles(*banks, A(*banks), 1,
                          {file("three.syx", {"A", "B", "C"}, false), SoundFile("d.syx", "D")},
                          "KV", &skipped)
                  .select,
              (Rows{1}));
    EXPECT_EQ(RowNames(A(*banks)), (Names{"-", "A"}));
    EXPECT_EQ(Skipped(skipped),
              (Names{"three.syx: no slot left in the bank", "d.syx: no slot left in the bank"}));
}

TEST_F(PatchListEdits, ASwapExchangesSlotBySlotAndEmptiesTheClipboard) {
    auto doc = BankDoc();
    Put(A(*doc), 0, "A");
    Put(A(*doc), 1, "B");
    Put(A(*doc), 3, "D");
    Put(B(*doc), 0, "Combi", 0x010000, 0x010005);
    m_clipboard.copyPatches(m_window, doc.get(), Maker(), &A(*doc), {0, 1});
    ASSERT_TRUE(AllowSwap(m_clipboard, m_window, *doc, A(*doc), 4));

    // Rows 4 (empty) and 5 (F) take A and B; A's and B's slots take the empty slot and F.
    Put(A(*doc), 5, "F");
    // Rows 0 and 4 change places, and so do 1 and 5. F was put in after the copying, so the swap
    // has to work on what the slots hold at this moment.
    const ListChange change = SwapPatches(*doc, A(*doc), 4, m_clipboard, m_window);
    EXPECT_TRUE(change.finish);
    EXPECT_EQ(change.select, (Rows{4, 5}));
    EXPECT_EQ(RowNames(A(*doc)), (Names{"-", "F", "-", "D", "A", "B", "-", "-", "-", "-"}));
    EXPECT_EQ(At(B(*doc), 0).part(0), Patch(0x010004)) << "A went to slot 4";
    EXPECT_EQ(At(B(*doc), 0).part(1), Patch(0x010001)) << "F went to slot 1";

    EXPECT_EQ(m_clipboard.rootItemCount(), 0);
    EXPECT_EQ(m_clipboard.libraryDocument(), nullptr);
    // With the clipboard emptied the same swap cannot be made twice, and a paste finds nothing
    // either.
    EXPECT_FALSE(AllowSwap(m_clipboard, m_window, *doc, A(*doc), 4));
    EXPECT_FALSE(PastePatches(*doc, A(*doc), 0, m_clipboard).finish);
}

TEST_F(PatchListEdits, ASwapIsAllowedOnlyFromThisWindowsBankWithoutOverlap) {
    auto doc = BankDoc();
    for (int row = 0; row < 5; ++row)
        Put(A(*doc), row, std::string(1, char('A' + row)));
    m_clipboard.copyPatches(m_window, doc.get(), Maker(), &A(*doc), {0, 1, 2});
    struct Case {
        const char* what;
        int current;
        bool allowed;
    };
    // The copied rows are 0 to 2, and a swap from row r takes r to r + 2. From 1 that is 1 to 3,
    // which shares rows 1 and 2; from 3 it is 3 to 5, which shares none.
    const Case cases[] = {
        {"overlapping from row 1", 1, false},
        {"overlapping at its first row", 0, false},
        {"touching its end", 3, true},
        {"no current row: row 0", -1, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AllowSwap(m_clipboard, m_window, *doc, A(*doc), c.current), c.allowed) << c.what;
    EXPECT_TRUE(AllowSwap(m_clipboard, m_window, *doc, B(*doc), 0)) << "another bank";

    EXPECT_FALSE(SwapPatches(*doc, A(*doc), 1, m_clipboard, m_window).finish);
    EXPECT_EQ(RowNames(A(*doc))[1], "B") << "a refused swap changes nothing";
    EXPECT_EQ(m_clipboard.rootItemCount(), 3) << "and keeps the clipboard";

    auto other = std::make_shared<int>(2);
    EXPECT_FALSE(AllowSwap(m_clipboard, other, *doc, B(*doc), 0)) << "another window";

    // The window closes; a new one may come at the same address, but not with the old handle.
    m_window.reset();
    // The handle is null now, and null must not pass for the handle that is gone.
    EXPECT_FALSE(AllowSwap(m_clipboard, m_window, *doc, B(*doc), 0));
    // The new handle holds the same number but is another object, and it is the object that
    // counts.
    EXPECT_FALSE(m_clipboard.fromWindow(std::make_shared<int>(1)));
    auto target = BankDoc();
    EXPECT_TRUE(PastePatches(*target, B(*target), 0, m_clipboard).finish)
        << "the copies outlive their window";

    auto types = TypeDoc({"X"});
    auto window = std::make_shared<int>(3);
    m_clipboard.copyPatches(window, types.get(), [this] { return TypeDoc(); }, &Types(*types), {0});
    EXPECT_FALSE(AllowSwap(m_clipboard, window, *types, Types(*types), 0))
        << "copies from a type group";
}

TEST_F(PatchListEdits, ADropMoveLandsBeforeThePatchAtTheDropRow) {
    struct Case {
        Rows rows;
        int drop;
        Rows selected;
        Names order;
    };
    // The drop row counts the rows before any is taken out, so the landing row is the drop row
    // less the moved rows above it. Rows 1 and 3 dropped at 5 land from 5 - 2 = 3 on; rows 1 and 6
    // dropped at 3 land from 3 - 1 = 2 on; rows 1 and 2 dropped at 1 stay where they are.
    const Case cases[] = {
        {{1, 3}, 5, {3, 4}, {"A", "C", "E", "B", "D", "F", "G"}},
        {{1, 6}, 3, {2, 3}, {"A", "C", "B", "G", "D", "E", "F"}},
        {{1, 2}, 1, {1, 2}, {"A", "B", "C", "D", "E", "F", "G"}},
    };
    for (const Case& c : cases) {
        auto doc = TypeDoc({"A", "B", "C", "D", "E", "F", "G"});
        const ListChange change = DropMove(*doc, Types(*doc), c.rows, c.drop);
        EXPECT_EQ(change.select, c.selected);
        EXPECT_EQ(RowNames(Types(*doc)), c.order);
        // An order that stays the same is no finished change, though the rows to select are still
        // returned.
        EXPECT_EQ(change.finish, c.order != Names({"A", "B", "C", "D", "E", "F", "G"}));
    }

    auto bank = BankDoc();
    Put(A(*bank), 1, "One");
    Put(B(*bank), 0, "Combi", 0x010001);
    // The moved row lies above the drop row, so it lands at 5 - 1 = 4, and the reference goes from
    // slot 1 to slot 4.
    EXPECT_EQ(DropMove(*bank, A(*bank), {1}, 5).select, (Rows{4}));
    EXPECT_EQ(At(B(*bank), 0).part(0), Patch(0x010004)) << "the reference follows the move";
}

} // namespace
