/*
 * Checks the library tree on a fake device: folders hold child nodes, and bank groups and type
 * groups are the leaves that hold patches. Most cases build the device's folder of two bank
 * groups, fill a few slots and ask the root, so that the answer has to travel down to the groups
 * and back. Bank groups have a fixed row for each program, and the row is part of the patch
 * number, while type groups grow and shrink freely. Much of what is checked follows from that
 * difference: clearing, counting, removing empty patches and numbering rows. The sysex format is
 * shared state, set before each test and taken back after it.
 */
#include "FakeLibraryDevice.h"
#include "core/text/Format.h"
#include "library/tree/BankPatchGroup.h"
#include "library/tree/LibraryFolder.h"
#include "library/tree/PatchGroupList.h"
#include "library/tree/TypePatchGroup.h"
#include "midi/banks/BankSet.h"
#include "midi/banks/DeviceBank.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

namespace {

using kvtest::FakeLibraryDevice;
using kvtest::MakePatch;

class LibraryTree : public testing::Test {
protected:
    // The format is handed over as a pointer to a member of this fixture, so it has to be taken
    // back before the fixture is destroyed.
    void SetUp() override { SetSysexFormat(&m_format); }
    void TearDown() override { SetSysexFormat(nullptr); }

    // The folder of the two bank groups.
    std::unique_ptr<Library> Banks() { return std::unique_ptr<Library>(m_device.createLibrary(0)); }
    // The cast is unchecked: use it only on a root whose child i exists and is a bank group, as in
    // the tree from Banks(). The reference stays good only as long as the root that owns the
    // group.
    BankPatchGroup& Group(Library& root, int i) {
        return static_cast<BankPatchGroup&>(*root.children()[size_t(i)]);
    }
    // Puts a named patch into the slot.
    void Fill(BankPatchGroup& group, int row, const std::string& name) {
        // The content is copied into the slot that is already there, so the group keeps its row
        // count and the temporary patch may go at the end of the statement. The row must exist,
        // since the pointer is used unchecked.
        group.patchDumpAt(row)->copyPatchDump(*MakePatch(m_device, name));
    }

    // Members are destroyed in reverse order, so the app outlives the device. The trees are locals
    // of the test bodies and are gone before the device they were given a pointer to.
    kvtest::TestApp m_app;
    kvtest::LibraryTestFormat m_format;
    FakeLibraryDevice m_device;
};

TEST_F(LibraryTree, ABankSetBuildsOneGroupPerBankWithOneEmptySlotPerProgram) {
    auto root = Banks();
    ASSERT_EQ(root->children().size(), 2u);
    // A patch number is the bank shifted left by eight bits plus the row: row 1 of bank 0x0100 is
    // 0x010001. The numbers in the tests below are built this way.
    EXPECT_EQ(Group(*root, 0).bank(), 0x0100);
    EXPECT_EQ(Group(*root, 1).bank(), 0x0200);
    EXPECT_EQ(Group(*root, 0).itemCount(), 4);
    EXPECT_EQ(Group(*root, 0).dumpType(), 7);
    EXPECT_EQ(root->totalPatchesCount(), 8);
    EXPECT_EQ(root->nonEmptyPatchesCount(), 0);
    EXPECT_EQ(Group(*root, 0).itemText(2, 0), "(empty)");
}

TEST_F(LibraryTree, KindsAnswerTheirColumnsHeadersAndWidths) {
    auto banks = Banks();
    LibraryFolder types(&m_device, "Types");
    types.addChild(std::make_unique<TypePatchGroup>(&m_device, "Patches", 7));
    LibraryFolder folders(&m_device, "Top");
    folders.addChild(std::make_unique<LibraryFolder>(&m_device, "Inner"));
    LibraryFolder empty(&m_device, "Empty");
    // A case refers to its node and does not own it, so the trees above must stay alive until the
    // loop has ended.
    struct Case {
        const char* what;
        const Library& node;
        int type, columns;
        std::vector<std::string> headers;
        std::vector<int> widths;
    };
    // The type is 0 or 1 for groups and 2 to 4 for folders, where it depends on what the children
    // are; a folder without children answers like a folder of folders. Headers past the column
    // count are blank with width 0, but a width of 0 alone does not mean that a column is absent:
    // "Comments" is the fourth of four columns and has it too.
    const std::vector<Case> cases = {
        {"bank group",
         Group(*banks, 0),
         0,
         4,
         {"Name", "Number", "Category", "Comments"},
         {196, 105, 105, 0}},
        {"type group",
         *types.children()[0],
         1,
         4,
         {"Name", "Number", "Category", "Comments"},
         {196, 105, 105, 0}},
        {"folder of bank groups",
         *banks,
         2,
         3,
         {"Bank", "MSB/LSB", "Patches", ""},
         {196, 100, 90, 0}},
        {"folder of type groups", types, 3, 2, {"Folder", "Patches", "", ""}, {196, 80, 0, 0}},
        {"folder of folders", folders, 4, 1, {"Folder", "", "", ""}, {196, 0, 0, 0}},
        {"folder without children", empty, 4, 1, {"Folder", "", "", ""}, {196, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.node.type(), c.type);
        EXPECT_EQ(c.node.columns(), c.columns);
        for (int column = 0; column < 4; ++column) {
            EXPECT_EQ(c.node.headerText(column), c.headers[size_t(column)]);
            EXPECT_EQ(c.node.headerWidth(column), c.widths[size_t(column)]);
        }
        // A column before the first one is answered with 0 instead of being used as an index.
        EXPECT_EQ(c.node.headerWidth(-1), 0);
        // Types 0 and 1 are the two kinds of group. Only these have category and comment columns;
        // folders answer -1 for both.
        const bool group = c.type < 2;
        EXPECT_EQ(c.node.canSort(0), group);
        EXPECT_FALSE(c.node.canSort(1)) << "the number column and folders do not sort";
        EXPECT_EQ(c.node.getCategoryColumn(), group ? 2 : -1);
        EXPECT_EQ(c.node.getCommentColumn(), group ? 3 : -1);
    }
}

TEST_F(LibraryTree, CellsShowPatchesInGroupsAndChildrenInFolders) {
    auto banks = Banks();
    BankPatchGroup& a = Group(*banks, 0);
    Fill(a, 1, "Piano");
    a.patchDumpAt(1)->m_comment = "warm";
    EXPECT_EQ(a.itemText(1, 0), "Piano");
    // Row 1 of bank 0x0100 is program 0x010001, and the cell shows it in the device's own wording.
    EXPECT_EQ(a.itemText(1, 1), m_device.printProgram(0x010001));
    EXPECT_EQ(a.itemText(1, 2), "Keys");
    EXPECT_EQ(a.itemText(1, 3), "warm");
    EXPECT_EQ(a.itemText(9, 0), "") << "a row outside the group";
    EXPECT_EQ(banks->itemText(1, 0), m_device.printBank(0x0200));
    EXPECT_EQ(banks->itemText(1, 1), m_device.printBankNumber(0x0200));
    // The patches column counts slots and not filled ones: nothing was put into the second group,
    // yet it shows 4.
    EXPECT_EQ(banks->itemText(1, 2), "4");

    TypePatchGroup types(&m_device, "Patches", 7);
    types.addPatchDump(MakePatch(m_device, "Pad"));
    EXPECT_EQ(types.itemText(0, 1), "1") << "type groups number their rows from 1";
    LibraryFolder folder(&m_device, "Types");
    folder.addChild(std::make_unique<TypePatchGroup>(&m_device, "More", 7));
    EXPECT_EQ(folder.itemText(0, 0), "More");
    // A type group has no fixed slots, so a new one counts 0.
    EXPECT_EQ(folder.itemText(0, 1), "0");
}

TEST_F(LibraryTree, OnlyBankRowsCarryPatchNumbers) {
    auto banks = Banks();
    // The number travels as decimal text: row 3 of bank 0x0200 is 0x020003, written as "131075".
    EXPECT_EQ(Group(*banks, 1).rowMimeData(3), std::to_string(0x020003));
    TypePatchGroup types(&m_device, "Patches", 7);
    types.addPatchDump(nullptr);
    EXPECT_EQ(types.rowMimeData(0), "");
}

TEST_F(LibraryTree, ClearKeepsTheShapeAndTheSlotComments) {
    auto banks = Banks();
    Fill(Group(*banks, 0), 0, "One");
    Group(*banks, 0).patchDumpAt(0)->m_comment = "kept";
    // The call on the folder has to reach the groups below it. A bank group empties its slots in
    // place, because dropping rows would change which program each row stands for.
    banks->clear();
    EXPECT_EQ(Group(*banks, 0).itemCount(), 4);
    EXPECT_TRUE(Group(*banks, 0).patchDumpAt(0)->empty());
    EXPECT_EQ(Group(*banks, 0).patchDumpAt(0)->m_comment, "kept");

    TypePatchGroup types(&m_device, "Patches", 7);
    types.addPatchDump(nullptr);
    types.clear();
    // A type group has no shape to keep, so clearing removes its rows altogether.
    EXPECT_EQ(types.itemCount(), 0);
}

TEST_F(LibraryTree, CountsTellEmptySlotsFromEmptyTypePatches) {
    auto banks = Banks();
    Fill(Group(*banks, 0), 2, "One");
    EXPECT_EQ(Group(*banks, 0).nonEmptyPatchesCount(), 1);
    TypePatchGroup types(&m_device, "Patches", 7);
    // Passing null adds an empty patch of the group's type, and it takes a row like a real one.
    types.addPatchDump(nullptr);
    types.addPatchDump(MakePatch(m_device, "Two"));
    EXPECT_EQ(types.nonEmptyPatchesCount(), 2) << "every patch of a type group counts";
    BankSet set(&m_device, "USER");
    // The set is made from the device and not from this tree. Counted through it, the tree still
    // yields the one filled slot, row 2 of the first bank.
    EXPECT_EQ(banks->countNonEmptyPatches(set), 1);
}

TEST_F(LibraryTree, RemovingEmptyPatchesKeepsTheOthersInOrder) {
    TypePatchGroup types(&m_device, "Patches", 7);
    for (const char* name : {"A", "", "C", "", "E"})
        types.addPatchDump(*name ? MakePatch(m_device, name) : nullptr);
    // Five rows go in, two of them empty. The remaining three must close up without changing
    // places.
    types.removeEmptyPatches();
    ASSERT_EQ(types.itemCount(), 3);
    EXPECT_EQ(types.itemText(0, 0), "A");
    EXPECT_EQ(types.itemText(1, 0), "C");
    EXPECT_EQ(types.itemText(2, 0), "E");
    auto banks = Banks();
    // Removing a bank slot would shift the rows behind it and so give their patches other numbers;
    // the call therefore leaves bank groups as they are.
    banks->removeEmptyPatches();
    EXPECT_EQ(Group(*banks, 0).itemCount(), 4) << "bank groups keep their slots";
}

TEST_F(LibraryTree, AddingInsertsBeforeTheRowOrAppends) {
    TypePatchGroup types(&m_device, "Patches", 7);
    types.addPatchDump(MakePatch(m_device, "B"));
    // Inserting at row 0 puts "A" before "B", and -1 appends "C", which gives A, B, C. Rows 3 and
    // -1 then lie just outside the group and answer null.
    types.addPatchDump(MakePatch(m_device, "A"), 0);
    types.addPatchDump(MakePatch(m_device, "C"), -1);
    EXPECT_EQ(types.itemText(0, 0), "A");
    EXPECT_EQ(types.itemText(2, 0), "C");
    EXPECT_EQ(types.patchDumpAt(3), nullptr);
    EXPECT_EQ(types.patchDumpAt(-1), nullptr);
    TypePatchGroup none(&m_device, "None", 99);
    EXPECT_EQ(none.addPatchDump(nullptr), nullptr) << "the device makes no patch of type 99";
}

TEST_F(LibraryTree, LookupsSearchDepthFirstAndTheFirstMatchWins) {
    // The same bank stands in the tree twice: once inside "Inner", the root's first child, and
    // once directly under the root. A depth-first search meets the inner group first, while a
    // search of the root's own children alone would find the other.
    LibraryFolder root(&m_device, "Root");
    auto* inner = static_cast<LibraryFolder*>(
        root.addChild(std::make_unique<LibraryFolder>(&m_device, "Inner")));
    auto* first = static_cast<BankPatchGroup*>(
        inner->addChild(std::make_unique<BankPatchGroup>(&m_device, 0x0100)));
    auto* second = static_cast<BankPatchGroup*>(
        root.addChild(std::make_unique<BankPatchGroup>(&m_device, 0x0100)));
    auto* types = static_cast<TypePatchGroup*>(
        root.addChild(std::make_unique<TypePatchGroup>(&m_device, "Patches", 7)));
    // The sizes differ on purpose for the lookup by number: the first group has rows 0 and 1, the
    // second has rows 0 to 3, so row 3 exists only in the second.
    for (int i = 0; i < 2; ++i)
        first->addPatchDump(nullptr);
    for (int i = 0; i < 4; ++i)
        second->addPatchDump(nullptr);
    EXPECT_EQ(root.getBankPatchGroup(uint16_t(0x0100)), first);
    EXPECT_EQ(root.getBankPatchGroup(first->name()), first);
    EXPECT_EQ(root.getBankPatchGroup(uint16_t(0x0300)), nullptr);
    EXPECT_EQ(root.getTypePatchGroup(7), types);
    EXPECT_EQ(root.getTypePatchGroup(8), nullptr);
    // This search accepts bank groups too, so it stops at the first one, while getTypePatchGroup
    // passes over them and finds the type group.
    EXPECT_EQ(root.findPatchGroupOfType(7), first);
    EXPECT_EQ(root.findFirstLeaf(), first);
    EXPECT_EQ(root.getLibrary("Inner"), inner);
    // The lookup by name also answers groups, not just folders.
    EXPECT_EQ(root.getLibrary("Patches"), types);
    EXPECT_EQ(root.getPatchDump(0x010001), first->patchDumpAt(1));
    EXPECT_EQ(root.getPatchDump(0x010003), nullptr)
        << "the first group of the bank decides, though a later one has the slot";
    EXPECT_EQ(root.getPatchDump(0x030001), nullptr);
}

TEST_F(LibraryTree, FindsSlotsByContentAndEmptySlots) {
    auto banks = Banks();
    Fill(Group(*banks, 0), 0, "Zero");
    Fill(Group(*banks, 1), 2, "Same");
    // This is a separate patch object that is not in the tree, so a match has to come from
    // comparing content and not pointers.
    const auto same = MakePatch(m_device, "Same");
    EXPECT_EQ(banks->findPatchDump(same.get()), Patch(0x020002));
    EXPECT_EQ(banks->findPatchDump(MakePatch(m_device, "Other").get()), Patch(Patch::kNone));
    // Row 0 of the first bank is filled, so the first free slot is row 1, number 0x010001.
    EXPECT_EQ(banks->findEmptySlotOfType(7), Patch(0x010001));
    EXPECT_EQ(banks->findEmptySlotOfType(8), Patch(Patch::kNone));
    const auto empty = m_device.createPatchDump(7);
    EXPECT_EQ(banks->findPatchDump(empty.get()), Patch(Patch::kNone))
        << "an empty patch is never found, though empty slots exist";
    EXPECT_EQ(banks->findPatchDump(nullptr), Patch(Patch::kNone));
}

TEST_F(LibraryTree, BankNamesComeFromTheGroupAndNeverFromBeyondItsSlots) {
    auto banks = Banks();
    Fill(Group(*banks, 0), 1, "Named");
    DeviceBank* bank = m_device.getBank(0x0100);
    ASSERT_NE(bank, nullptr);
    // One name comes back per program of the bank, with the category in front: "Keys:Named", where
    // the list's name cell would show the name alone.
    EXPECT_EQ(banks->getBankNames(*bank),
              (qv::vector<std::string>{"(empty)", "Keys:Named", "(empty)", "(empty)"}));

    LibraryFolder shorter(&m_device, "Short");
    auto* group = static_cast<BankPatchGroup*>(
        shorter.addChild(std::make_unique<BankPatchGroup>(&m_device, 0x0100)));
    // The group has one slot but the bank has four programs. The rows from 1 on have no patch
    // behind them and must be filled in as "(empty)" instead of being read from the group.
    group->addPatchDump(MakePatch(m_device, "Only"));
    EXPECT_EQ(shorter.getBankNames(*bank),
              (qv::vector<std::string>{"Keys:Only", "(empty)", "(empty)", "(empty)"}));

    LibraryFolder none(&m_device, "None");
    EXPECT_EQ(none.getBankNames(*bank), bank->m_names) << "no group: the bank's own names";
}

TEST_F(LibraryTree, GroupListsBankSetsAndDuplicateItemsFollowTreeOrder) {
    auto banks = Banks();
    Fill(Group(*banks, 0), 3, "A");
    Fill(Group(*banks, 1), 0, "A");
    // The list is flat and holds pointers to the groups of the tree, so it must not be used after
    // the tree is gone.
    const PatchGroupList groups(banks.get());
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[1], &Group(*banks, 1));
    EXPECT_TRUE(PatchGroupList(nullptr).empty());

    Duplicates<PatchDumpItem> search;
    // The search has two steps: calcDuplicates collects the patches of the tree, then calculate
    // writes out those that occur more than once.
    banks->calcDuplicates(search);
    DuplicateItems<PatchDumpItem> items;
    search.calculate(items, nullptr);
    // Six of the eight slots are empty and equal to each other, yet they are not reported; only
    // the two "A" patches are.
    ASSERT_EQ(items.size(), 2u);
    // Tree order counts before the row: row 3 of the first group comes ahead of row 0 of the
    // second.
    EXPECT_EQ(items[0].item.row, 3);
    EXPECT_EQ(items[0].item.group, &Group(*banks, 0));
    EXPECT_EQ(items[1].item.group, &Group(*banks, 1));

    BankSet set;
    set.load(banks.get());
    ASSERT_EQ(set.banks().size(), 2u);
    EXPECT_EQ(set.banks()[0]->m_bank, 0x0100);
    EXPECT_EQ(set.banks()[1]->count(), 4);
    EXPECT_EQ(set.text(set.banks()[0]), "Banks") << "listed under the folder's name";
}

TEST_F(LibraryTree, PrintNamesListsTheNonEmptyPatches) {
    TypePatchGroup types(&m_device, "Patches", 7);
    types.addPatchDump(nullptr);
    types.addPatchDump(MakePatch(m_device, "Pad"))->m_comment = "soft";
    // The empty first row is left out, but the patch keeps its own row number, 2, padded to four
    // characters.
    EXPECT_EQ(types.printNames(), "Patches\n\n   2\t\tKeys:Pad\t\tsoft\n\n");
    auto banks = Banks();
    Fill(Group(*banks, 0), 1, "Lead");
    // A bank group prints the program's name in place of a row number, right-aligned in twelve
    // characters.
    EXPECT_EQ(Group(*banks, 0).printNames(),
              qv::sprintf("%s\n\n%12s\t\tKeys:Lead\t\t\n\n", Group(*banks, 0).name(),
                          m_device.printProgram(0x010001)));
}

} // namespace
