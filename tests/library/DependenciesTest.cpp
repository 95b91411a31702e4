/*
 * Checks the maps of which patches play which others, and the rewriting of those references when
 * patches are moved or exchanged. Tests fill slots of a small two-bank tree and call calculate()
 * to build the maps, then query them or reorder the lists and reindex. The order matters:
 * referrers are the ones calculate() found before the change, while the lists already hold the new
 * order when reindexing starts. Two tests need no maps, one rewriting loose patches and one
 * printing patch lists.
 */
#include "library/document/Dependencies.h"
#include "FakeLibraryDevice.h"
#include "library/tree/BankPatchGroup.h"
#include "library/tree/LibraryFolder.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using kvtest::FakeLibraryDevice;
using kvtest::FakePatch;
using kvtest::MakePatch;
using PatchSet = Dependencies::PatchSet;

// Bank A (0x0100) and bank B (0x0200) of four slots each; patches name the user patches their
// two parts play.
class PatchDependencies : public testing::Test {
protected:
    // The message format is installed through a pointer to a member, before the tree is built.
    // TearDown() takes it out again so that no pointer to the destroyed fixture stays behind.
    void SetUp() override {
        SetSysexFormat(&m_format);
        m_root.reset(m_device.createLibrary(0));
        m_deps.setLibrary(m_root.get());
    }
    void TearDown() override { SetSysexFormat(nullptr); }

    // The child order is that of the device's "USER" bank set, so child 0 is bank 0x0100 and child
    // 1 is bank 0x0200. The casts are unchecked and rely on that set holding bank groups.
    BankPatchGroup& A() { return static_cast<BankPatchGroup&>(*m_root->children()[0]); }
    BankPatchGroup& B() { return static_cast<BankPatchGroup&>(*m_root->children()[1]); }
    void Put(BankPatchGroup& group, int row, const std::string& name, Patch part0 = 0x7F7F7F,
             Patch part1 = 0x7F7F7F) {
        // Copies into the dump already in the slot, so the group keeps its own object and the
        // temporary patch can go.
        group.patchDumpAt(row)->copyPatchDump(*MakePatch(m_device, name, part0, part1));
    }
    const FakePatch& At(BankPatchGroup& group, int row) {
        return static_cast<const FakePatch&>(*group.patchDumpAt(row));
    }

    kvtest::TestApp m_app;
    kvtest::LibraryTestFormat m_format;
    // The order of these members matters: they are destroyed from last to first, so the
    // dependencies go before the tree they point to, and the tree before its device.
    FakeLibraryDevice m_device;
    std::unique_ptr<Library> m_root;
    Dependencies m_deps;
};

TEST_F(PatchDependencies, PatchesWithoutPartsGiveEmptyMaps) {
    Put(A(), 0, "Plain");
    m_deps.calculate();
    EXPECT_TRUE(m_deps.childrenOf(0x010000).empty());
    EXPECT_TRUE(m_deps.parentsOf(0x010000).empty());
    EXPECT_TRUE(m_deps.getChildren({0x010000, 0x010001}).empty());
    EXPECT_TRUE(m_deps.getParents({0x010000}).empty());
}

TEST_F(PatchDependencies, UsesAndUsedByFollowThePartsToUserPatches) {
    Put(B(), 0, "Combi", 0x010002, 0x010002); // the same patch through both parts
    Put(B(), 1, "Split", 0x010002, 0x030000); // 0x0300 is no user bank
    Put(A(), 3, "Layer", 0x020001, 0x7F7F7F);
    m_deps.calculate();
    // Both parts of the patch name 0x010002, but the set holds it once.
    EXPECT_EQ(m_deps.childrenOf(0x020000), PatchSet{0x010002});
    EXPECT_EQ(m_deps.childrenOf(0x020001), PatchSet{0x010002});
    EXPECT_EQ(m_deps.parentsOf(0x010002), (PatchSet{0x020000, 0x020001}));
    EXPECT_EQ(m_deps.parentsOf(0x020001), PatchSet{0x010003});
    // The result is the union over the given patches: 0x020000 adds 0x010002 and 0x010003 adds
    // 0x020001.
    EXPECT_EQ(m_deps.getChildren({0x020000, 0x010003}), (PatchSet{0x010002, 0x020001}));
    EXPECT_EQ(m_deps.getParents({0x010002, 0x020001}), (PatchSet{0x020000, 0x020001, 0x010003}));

    // The list already holds row 1 of B, which also plays 0x010002. Only row 0 may be appended,
    // behind it.
    Dependencies::DumpList dumps{B().patchDumpAt(1)};
    m_deps.getParentDumps(0x010002, dumps);
    EXPECT_EQ(dumps, (Dependencies::DumpList{B().patchDumpAt(1), B().patchDumpAt(0)}))
        << "each referring patch once, in ascending order after those the list held";
}

TEST_F(PatchDependencies, AMoveRewritesTheReferrersFoundBeforeIt) {
    // A0 plays A2. A1 plays B0. After the move A0 -> row 1, A1 -> row 0, A2 -> row 3, A3 -> 2.
    Put(A(), 0, "Self", 0x010002);
    Put(A(), 1, "Other", 0x020000);
    Put(A(), 2, "Target");
    Put(A(), 3, "Spare");
    Put(B(), 0, "Outside", 0x010002, 0x010003);
    m_deps.calculate();
    // The order must be remembered before the swaps: reindexMove() gets only the group and
    // compares against it to learn where each patch went.
    A().patches().remember();
    auto& list = A().patches().list();
    std::swap(list[0], list[1]);
    std::swap(list[2], list[3]);
    m_deps.reindexMove(A());
    EXPECT_EQ(At(A(), 1).part(0), Patch(0x010003)) << "a referrer that moved itself is rewritten";
    EXPECT_EQ(At(A(), 0).part(0), Patch(0x020000))
        << "the patch now at the referrer's old number keeps its own reference";
    // The two parts trade numbers, 0x010002 to 0x010003 and back. Each must be mapped once from
    // its old value, as a second pass would undo the change.
    EXPECT_EQ(At(B(), 0).part(0), Patch(0x010003));
    EXPECT_EQ(At(B(), 0).part(1), Patch(0x010002));
}

TEST_F(PatchDependencies, ASwapRewritesThePairsOfTheShorterList) {
    Put(B(), 0, "User", 0x010000, 0x010003);
    Put(B(), 1, "Swapped", 0x010001);
    Put(A(), 0, "X");
    m_deps.calculate();
    // Rows 0-2 of A exchanged with rows 1, 2, 3 of B: B1 and A0 trade places.
    std::swap(A().patches().list()[0], B().patches().list()[1]);
    // The second list has five rows but only three have a partner: A0 with B1, A1 with B2, A2 with
    // B3. The last two pairs are empty slots, so swapping A0 and B1 is all the lists need.
    m_deps.reindexSwap(A(), {0, 1, 2}, B(), {1, 2, 3, 0, 1});
    EXPECT_EQ(At(B(), 0).part(0), Patch(0x020001));
    EXPECT_EQ(At(B(), 0).part(1), Patch(0x010003)) << "row 3 of A was not in a pair";
    // "Swapped" was B1 and now sits in A0. It played A1, whose partner is B2, hence 0x020002.
    EXPECT_EQ(At(A(), 0).part(0), Patch(0x020002))
        << "a referrer that was exchanged is found where the exchange put it";
}

TEST_F(PatchDependencies, ReindexingTouchesEachListedPatchOnce) {
    auto patch = MakePatch(m_device, "Twice", 0x010000, 0x010001);
    // The patch is listed twice and the map exchanges its two numbers. Rewriting it twice would
    // bring back the old values, so the result shows whether it was done once.
    Dependencies::reindexDumps({patch.get(), patch.get()},
                               {{0x010000, 0x010001}, {0x010001, 0x010000}});
    const auto& fake = static_cast<const FakePatch&>(*patch);
    EXPECT_EQ(fake.part(0), Patch(0x010001));
    EXPECT_EQ(fake.part(1), Patch(0x010000));
}

TEST_F(PatchDependencies, PatchListsShowUpTo32EntriesWithTheirNames) {
    Put(A(), 0, "Named");
    EXPECT_EQ(PrintPatchList({}, m_device, m_root.get(), "  ", "\n"), "");
    // The category "Keys" comes from the category byte 1 that each made patch gets. The separator
    // stands between entries, not after the last.
    EXPECT_EQ(PrintPatchList({0x010000, 0x010001}, m_device, m_root.get(), "  ", "\n"),
              "  " + m_device.printPatch(0x010000) + " Keys:Named\n  " +
                  m_device.printPatch(0x010001) + " (empty)");
    PatchSet many;
    for (uint32_t i = 0; i < 33; ++i)
        many.insert(Patch(0x030000 + i));
    const std::string text = PrintPatchList(many, m_device, nullptr, "-", "|");
    // With 33 entries, 32 are printed, each followed by a separator, and then a line of dots with
    // its own: 32 + 1 = 33.
    EXPECT_EQ(std::count(text.begin(), text.end(), '|'), 33);
    EXPECT_TRUE(text.ends_with("|-...|"));
    many.erase(Patch(0x030000 + 32));
    const std::string all = PrintPatchList(many, m_device, nullptr, "-", "|");
    // Exactly 32 entries fit without dots, and 31 separators stand between them.
    EXPECT_EQ(std::count(all.begin(), all.end(), '|'), 31);
    EXPECT_EQ(all.find("..."), std::string::npos);
}

} // namespace
