/*
 * Checks that equal patches are found as groups of copies, and that deleting the ticked ones
 * redirects the patches that played them. The tests build a small document, let the library enter
 * its patches into a search object, and let calculate turn that into items with a row, a group
 * number and a tick. Those items, with the ticks as found or altered, go on to the removing
 * functions. Patches count as copies when dump type and bytes agree; equal keys alone are not
 * enough, which the two patch classes here provoke.
 */
#include "library/edit/DuplicatePatches.h"
#include "EditFixture.h"
#include "library/edit/PatchListEdits.h"

#include <gtest/gtest.h>

namespace {

using Names = std::vector<std::string>;

// A patch of the same data but another dump type.
class OtherKind : public kvtest::FakePatch {
public:
    using FakePatch::FakePatch;
    int type() const override { return 9; }
};

// A patch whose first key collides with every other of its class.
class Colliding : public kvtest::FakePatch {
public:
    using FakePatch::FakePatch;
    uint64_t hash1() const override { return 42; }
};

class DuplicatePatches : public kvtest::EditFixture {
protected:
    // Runs the two search steps in the order they need: the library first enters its patches, and
    // calculate then fills the items from what was entered. The caller gets its own list, whose
    // ticks it may change.
    static DuplicateItems<PatchDumpItem> Found(Library& library) {
        Duplicates<PatchDumpItem> search;
        library.calcDuplicates(search);
        DuplicateItems<PatchDumpItem> items;
        search.calculate(items, nullptr);
        return items;
    }
    template <class Kind>
    std::unique_ptr<PatchDump> Make(const std::string& name) {
        auto patch = std::make_unique<Kind>(&m_device);
        patch->make(name);
        return patch;
    }
};

TEST_F(DuplicatePatches, TheFirstKeyHashesTheDataSpansOnly) {
    PatchDump dump(&m_device);
    Sysex message;
    const uint8_t first[] = {1, 2, 3}, second[] = {0x7F};
    message.createBulkDump(0x100000, first);
    dump.push_back(message);
    message.createBulkDump(0x100010, second);
    dump.push_back(message);
    // The combining rule worked by hand over the bytes 01 02 03 (3 bytes) and 7F (1 byte).
    EXPECT_EQ(dump.hash1(), 0x5CB1E9CEA16FC47Cull);

    // The same two data spans go to other addresses, so a key that took in addresses or checksums
    // would differ here.
    PatchDump moved(&m_device);
    message.createBulkDump(0x200000, first);
    moved.push_back(message);
    message.createBulkDump(0x300000, second);
    moved.push_back(message);
    EXPECT_EQ(moved.hash1(), dump.hash1()) << "addresses and checksums take no part";

    auto doc = TypeDoc();
    Types(*doc).addPatchDump(std::make_unique<PatchDump>(dump));
    const PatchDumpItem item{0, &Types(*doc)};
    EXPECT_EQ(item.hash1(), dump.hash1());
    EXPECT_EQ(item.hash2(), uint64_t(-1)) << "the dump type of the plain dump";
}

TEST_F(DuplicatePatches, CopiesInABankFormOneGroupWithTheLaterTicked) {
    auto doc = BankDoc();
    Put(A(*doc), 5, "Piano");
    Put(A(*doc), 9, "Piano");
    Put(A(*doc), 2, "Organ");
    // Of the 14 slots three are filled and two of those match, so Organ and the 11 empty slots
    // give no item.
    const auto items = Found(*doc->library());
    ASSERT_EQ(items.size(), 2u) << "no empty slot and no single patch";
    EXPECT_EQ(items[0].item.row, 5);
    EXPECT_EQ(items[1].item.row, 9);
    EXPECT_EQ(items[0].group, 1);
    EXPECT_EQ(items[1].group, 1);
    EXPECT_FALSE(items[0].checked);
    EXPECT_TRUE(items[1].checked);
}

TEST_F(DuplicatePatches, OnlyEqualBytesOfOneDumpTypeAreCopies) {
    struct Case {
        const char* what;
        std::unique_ptr<PatchDump> a, b;
        size_t found;
    };
    Case cases[] = {
        {"same data, other dump type", Make<kvtest::FakePatch>("Piano"), Make<OtherKind>("Piano"),
         0},
        {"equal keys, other bytes", Make<Colliding>("Piano"), Make<Colliding>("Organ"), 0},
        {"equal keys, equal bytes", Make<Colliding>("Piano"), Make<Colliding>("Piano"), 2},
    };
    // Taken by non-const reference because the patches are moved out of the table into the
    // document; a case can run once.
    for (Case& c : cases) {
        auto doc = TypeDoc();
        Types(*doc).addPatchDump(std::move(c.a));
        Types(*doc).addPatchDump(std::move(c.b));
        EXPECT_EQ(Found(*doc->library()).size(), c.found) << c.what;
    }
}

TEST_F(DuplicatePatches, DeletingPointsTheUsersAtTheKeptCopy) {
    struct Case {
        const char* what;
        std::vector<bool> ticks; // of slots 5 and 9
        Names expectedA;
        Patch expectedPart;
    };
    Names kept(10, "-"), none(10, "-");
    kept[5] = "Piano";
    // The user's part 0 plays slot 9. With 9 removed and 5 kept it becomes 0x010005, bank 0x0100
    // and slot 5; with no copy left it stays 0x010009. An empty expectedA means that no change is
    // expected, and the row names are then not compared.
    const Case cases[] = {
        {"the later one ticked", {false, true}, kept, 0x010005},
        {"both ticked: the user keeps its reference", {true, true}, none, 0x010009},
        {"none ticked", {false, false}, {}, 0x010009},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto doc = BankDoc();
        Put(A(*doc), 5, "Piano");
        Put(A(*doc), 9, "Piano");
        Put(B(*doc), 0, "Combi", 0x010009, 0x010002);
        auto items = Found(*doc->library());
        ASSERT_EQ(items.size(), 2u);
        items[0].checked = c.ticks[0];
        items[1].checked = c.ticks[1];
        const ListChange change = RemoveDuplicatePatches(*doc, A(*doc), items);
        EXPECT_EQ(change.finish, !c.expectedA.empty());
        if (!c.expectedA.empty())
            EXPECT_EQ(RowNames(A(*doc)), c.expectedA);
        EXPECT_EQ(At(B(*doc), 0).part(0), c.expectedPart);
        EXPECT_EQ(At(B(*doc), 0).part(1), Patch(0x010002)) << "other references stay";
    }
}

TEST_F(DuplicatePatches, AKeptCopyInATypeGroupLeavesTheUsersAlone) {
    auto doc = BankDoc();
    auto types = std::make_unique<TypePatchGroup>(&m_device, "Patches", 7);
    types->addPatchDump(MakePatch(m_device, "Piano"));
    TypePatchGroup& group = *types;
    // Added behind the two banks, so A() and B() still find theirs as children 0 and 1.
    doc->library()->addChild(std::move(types));
    Put(A(*doc), 9, "Piano");
    Put(B(*doc), 0, "Combi", 0x010009);
    const auto items = Found(*doc->library());
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[1].item.group, &group);
    // Tick the bank copy, keep the type group's.
    DuplicateItems<PatchDumpItem> ticked = items;
    // This reverses the ticks the search gives, where the later copy, here the type group's, is
    // the one to go.
    ticked[0].checked = true;
    ticked[1].checked = false;
    EXPECT_EQ(DeleteDuplicatePatches(*doc, ticked), 1);
    EXPECT_TRUE(A(*doc).patchDumpAt(9)->empty());
    // The reference still names slot 9, although that slot is now empty.
    EXPECT_EQ(At(B(*doc), 0).part(0), Patch(0x010009));
}

TEST_F(DuplicatePatches, ATypeGroupDropsItsDeletedPatches) {
    auto doc = TypeDoc({"Piano", "Organ", "Piano"});
    // Row 7 lies past the three rows and gives no item. Rows 0 and 2 form the group, and with the
    // ticks left as found the later Piano is removed.
    const auto found = FindDuplicatePatches(Types(*doc), {0, 1, 2, 7});
    DuplicateItems<PatchDumpItem> items;
    found.calculate(items, nullptr);
    ASSERT_EQ(items.size(), 2u);
    const ListChange change = RemoveDuplicatePatches(*doc, Types(*doc), items);
    EXPECT_TRUE(change.finish);
    EXPECT_TRUE(change.rebuild);
    EXPECT_EQ(RowNames(Types(*doc)), (Names{"Piano", "Organ"}));
}

} // namespace
