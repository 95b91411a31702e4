/*
 * Checks how patches travel from one document to another, by clipboard or by drop, and how the
 * patches they use come along. The clipboard fills a private document, built by the maker it is
 * given, so the copies are independent of the source. A paste or drop then writes them into the
 * target, looks for the used patches there, brings in those that are not held, and rewrites the
 * references to the slots where they ended up. The returned change tells whether anything was done
 * and which rows to select.
 */
#include "library/edit/PatchClipboard.h"
#include "EditFixture.h"
#include "library/edit/PatchListEdits.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Names = std::vector<std::string>;

// Copying between documents through the clipboard and drops, with used patches following.
class PatchCopying : public kvtest::EditFixture {
protected:
    // The maker builds the empty document that receives the copies. Its bank sizes decide where a
    // copy lands, which lets a test force the copies to spread over two banks.
    PatchClipboard::DocumentMaker BankMaker(int slotsA = 10, int slotsB = 4) {
        return [this, slotsA, slotsB] { return BankDoc(slotsA, slotsB); };
    }
    PatchClipboard::DocumentMaker TypeMaker() {
        return [this] { return TypeDoc(); };
    }

    std::shared_ptr<int> m_window = std::make_shared<int>(1);
    PatchClipboard m_clipboard;
};

TEST_F(PatchCopying, TheClipboardHoldsTheNonEmptyPatchesOfTheRows) {
    auto doc = BankDoc();
    Put(A(*doc), 2, "Two");
    Put(A(*doc), 7, "Seven");
    // Row 5 is empty and drops out, so the copied rows are 2 and 7.
    m_clipboard.copyPatches(m_window, doc.get(), BankMaker(), &A(*doc), {2, 5, 7});
    EXPECT_EQ(m_clipboard.rootItemCount(), 2);
    ASSERT_NE(m_clipboard.group(), nullptr);
    EXPECT_EQ(RowNames(*m_clipboard.group())[0], "Two");
    EXPECT_EQ(RowNames(*m_clipboard.group())[1], "Seven");
    // 0 marks copies from a bank; those from the type group below give 1.
    EXPECT_EQ(m_clipboard.sourceKind(), 0);
    EXPECT_EQ(m_clipboard.copiedRows(), (std::vector<int>{2, 7}));

    // Only empty slots: the former content stays.
    m_clipboard.copyPatches(m_window, doc.get(), BankMaker(), &A(*doc), {5, 6});
    EXPECT_EQ(m_clipboard.rootItemCount(), 2);

    // A type group's rows are all copies, empty ones too.
    auto types = TypeDoc({"X", "Y"});
    Types(*types).addPatchDump(nullptr);
    // The rows are taken in the order given: the empty row 2 first, then X.
    m_clipboard.copyPatches(m_window, types.get(), TypeMaker(), &Types(*types), {2, 0});
    EXPECT_EQ(m_clipboard.rootItemCount(), 2);
    EXPECT_EQ(RowNames(*m_clipboard.group()), (Names{"-", "X"}));
    EXPECT_EQ(m_clipboard.sourceKind(), 1);
}

TEST_F(PatchCopying, CopiesRunningOnIntoASecondGroupArePastedWhole) {
    auto doc = BankDoc();
    Put(A(*doc), 0, "One");
    Put(A(*doc), 1, "Two");
    Put(A(*doc), 2, "Three");
    // The private tree's first bank has two slots: the third copy goes to its second bank.
    m_clipboard.copyPatches(m_window, doc.get(), BankMaker(2, 4), &A(*doc), {0, 1, 2});
    EXPECT_EQ(m_clipboard.rootItemCount(), 3);
    // There is one piece for each group that took copies: two patches in the first bank, one in
    // the second.
    ASSERT_EQ(m_clipboard.pieces().size(), 2u);

    auto target = BankDoc();
    const ListChange change = PastePatches(*target, B(*target), -1, m_clipboard);
    EXPECT_TRUE(change.finish);
    EXPECT_EQ(RowNames(B(*target)), (Names{"One", "Two", "Three", "-"}));
    EXPECT_EQ(change.select, (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(m_warnings.empty());
    EXPECT_EQ(m_clipboard.rootItemCount(), 3) << "a paste keeps the clipboard";
}

TEST_F(PatchCopying, APasteStopsWhereTheBankEndsWithOneWarning) {
    auto doc = BankDoc();
    for (int row : {0, 1, 2})
        Put(A(*doc), row, "P" + std::to_string(row));
    m_clipboard.copyPatches(m_window, doc.get(), BankMaker(), &A(*doc), {0, 1, 2});

    auto target = BankDoc();
    // Bank B has four slots, so from row 2 on P0 and P1 fit and P2 is left out. What did fit
    // stays, and the warning comes once.
    const ListChange change = PastePatches(*target, B(*target), 2, m_clipboard);
    EXPECT_TRUE(change.finish) << "the group is answered after the warning";
    EXPECT_FALSE(change.rebuild);
    EXPECT_EQ(RowNames(B(*target)), (Names{"-", "-", "P0", "P1"}));
    EXPECT_EQ(m_warnings, (Names{"Not all patches could be copied to bank Bank B!"}));
    EXPECT_EQ(change.select, (std::vector<int>{2, 3}));
}

TEST_F(PatchCopying, PastingWithoutACurrentRowAndIntoATypeGroup) {
    auto doc = BankDoc();
    Put(A(*doc), 4, "P");
    Put(A(*doc), 6, "Q");
    m_clipboard.copyPatches(m_window, doc.get(), BankMaker(), &A(*doc), {4, 6});

    auto bank = BankDoc();
    // Without a current row a bank is written from row 0; the type group below appends instead.
    EXPECT_EQ(PastePatches(*bank, A(*bank), -1, m_clipboard).select, (std::vector<int>{0, 1}));
    EXPECT_EQ(RowNames(A(*bank))[0], "P");
    EXPECT_EQ(RowNames(A(*bank))[1], "Q");

    auto types = TypeDoc({"X", "Y", "Z"});
    ListChange change = PastePatches(*types, Types(*types), -1, m_clipboard);
    EXPECT_EQ(RowNames(Types(*types)), (Names{"X", "Y", "Z", "P", "Q"})) << "appended";
    EXPECT_TRUE(change.rebuild);
    EXPECT_EQ(change.select, (std::vector<int>{3, 4}));

    // The copies are inserted before Y, not written over it, so the group grows from five rows to
    // seven.
    change = PastePatches(*types, Types(*types), 1, m_clipboard);
    EXPECT_EQ(RowNames(Types(*types)), (Names{"X", "P", "Q", "Y", "Z", "P", "Q"}));
    EXPECT_EQ(change.select, (std::vector<int>{1, 2}));

    // With seven rows present, the two copies land in 7 and 8.
    change = PastePatches(*types, Types(*types), 99, m_clipboard);
    EXPECT_EQ(change.select, (std::vector<int>{7, 8})) << "a row past the end appends";
    EXPECT_EQ(RowNames(Types(*types))[8], "Q");

    PatchClipboard empty;
    EXPECT_FALSE(PastePatches(*types, Types(*types), 1, empty).finish);
}

TEST_F(PatchCopying, UsedPatchesFollowTheCopies) {
    struct Case {
        const char* what;
        bool targetHoldsPiano;
        bool pianoEmpty;
        Patch expectedPart;
        Names expectedB;
    };
    const Case cases[] = {
        // The target holds the used patch already: the copy refers to it, nothing more comes.
        {"held", true, false, 0x020003, {"Combi", "-", "-", "Piano"}},
        // Not held: it goes to the first empty slot of its kind.
        {"copied", false, false, 0x010000, {"Combi", "-", "-", "-"}},
        // Empty in the source: the device's initial patch takes its place.
        {"initial", false, true, 0x010000, {"Combi", "-", "-", "-"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto source = BankDoc();
        // Combi plays slot 1 of bank A, which holds Piano unless the case leaves it empty.
        Put(A(*source), 0, "Combi", 0x010001);
        if (!c.pianoEmpty)
            Put(A(*source), 1, "Piano");
        auto target = BankDoc();
        // In the held case all ten slots of bank A are filled, so a second Piano would find no
        // room there. The reference has to lead to the one in bank B: 0x0200 and slot 3 give
        // 0x020003.
        for (int row = 0; row < A(*target).itemCount(); ++row)
            if (!c.targetHoldsPiano)
                break;
            else
                Put(A(*target), row, "Full" + std::to_string(row));
        if (c.targetHoldsPiano)
            Put(B(*target), 3, "Piano");

        const ListChange change = DropCopy(*target, B(*target), 0, *source, A(*source), {0});
        EXPECT_TRUE(change.finish);
        EXPECT_EQ(RowNames(B(*target)), c.expectedB);
        EXPECT_EQ(At(B(*target), 0).part(0), c.expectedPart);
        if (!c.targetHoldsPiano)
            EXPECT_EQ(RowNames(A(*target))[0], c.pianoEmpty ? "Init" : "Piano");
        // In the other cases the two are Combi and the patch it uses, the initial one included.
        EXPECT_EQ(target->library()->nonEmptyPatchesCount(),
                  c.targetHoldsPiano ? 12 : 2); // ten full slots of A, Combi, Piano
    }
}

TEST_F(PatchCopying, TheClipboardCountsItsCopiesNotThePatchesTheyUse) {
    auto doc = BankDoc();
    Put(A(*doc), 3, "Combi", 0x010005);
    Put(A(*doc), 5, "Piano");
    m_clipboard.copyPatches(m_window, doc.get(), BankMaker(), &A(*doc), {3});
    EXPECT_EQ(m_clipboard.library()->nonEmptyPatchesCount(), 2) << "Piano came along";
    EXPECT_EQ(m_clipboard.rootItemCount(), 1);

    auto target = BankDoc();
    // Slot 0 is occupied, so Piano goes to slot 1 and Combi's part, 0x010005 in the source,
    // becomes 0x010001.
    Put(A(*target), 0, "Taken");
    EXPECT_EQ(PastePatches(*target, B(*target), 2, m_clipboard).select, (std::vector<int>{2}));
    EXPECT_EQ(RowNames(B(*target)), (Names{"-", "-", "Combi", "-"}));
    EXPECT_EQ(RowNames(A(*target))[1], "Piano") << "the first empty slot of its kind";
    EXPECT_EQ(At(B(*target), 2).part(0), Patch(0x010001));
}

TEST_F(PatchCopying, AChainThatLeadsBackEnds) {
    // Alpha plays Beta, Beta plays Alpha.
    auto source = BankDoc();
    Put(A(*source), 0, "Alpha", 0x010001);
    Put(A(*source), 1, "Beta", 0x010000);
    auto target = BankDoc();
    // Alpha lands in slot 0 of bank B and Beta follows into slot 0 of bank A. Beta's reference
    // must then find the Alpha already copied; if it brought in another one, the chain would go
    // on.
    const ListChange change = DropCopy(*target, B(*target), 0, *source, A(*source), {0});
    EXPECT_TRUE(change.finish);
    EXPECT_EQ(RowNames(B(*target))[0], "Alpha");
    EXPECT_EQ(RowNames(A(*target))[0], "Beta");
    EXPECT_EQ(target->library()->nonEmptyPatchesCount(), 2);
    EXPECT_EQ(At(B(*target), 0).part(0), Patch(0x010000)) << "Alpha plays the copy of Beta";
    EXPECT_EQ(At(A(*target), 0).part(0), Patch(0x020000)) << "which plays the copy of Alpha";
}

TEST_F(PatchCopying, ACopyDropWritesFromTheDropRowAndOnlyBetweenOneKind) {
    auto source = TypeDoc({"X", "Y"});
    // Inserted between X and Y, so the source rows are X, empty, Y.
    Types(*source).addPatchDump(nullptr, 1);
    auto target = BankDoc();
    Put(A(*target), 3, "Keep");
    // The row -1 starts at 0. X and Y close up in rows 0 and 1 without a gap, unlike a clipboard
    // copy from a type group, which keeps the empty row.
    ListChange change = DropCopy(*target, A(*target), -1, *source, Types(*source), {0, 1, 2});
    EXPECT_EQ(change.select, (std::vector<int>{0, 1}));
    EXPECT_EQ(RowNames(A(*target))[0], "X");
    EXPECT_EQ(RowNames(A(*target))[1], "Y") << "the empty source row is not copied";

    // A group of another kind of patch.
    class OtherKind : public kvtest::FakePatch {
    public:
        using FakePatch::FakePatch;
        int type() const override { return 9; }
    };
    auto other = TypeDoc();
    auto patch = std::make_unique<OtherKind>(&m_device);
    patch->make("Other");
    Types(*other).addPatchDump(std::move(patch));
    // The dump types differ, so the drop is refused both when asked beforehand and when tried; row
    // 0 still holds X afterwards.
    EXPECT_FALSE(AcceptsDrop(&Types(*other), &A(*target)));
    EXPECT_FALSE(DropCopy(*target, A(*target), 0, *other, Types(*other), {0}).finish);
    EXPECT_EQ(RowNames(A(*target))[0], "X");
    EXPECT_TRUE(AcceptsDrop(&Types(*source), &A(*target)));
    // Without a patch the source group has no kind that could be compared with the target's.
    auto none = TypeDoc();
    EXPECT_FALSE(AcceptsDrop(&Types(*none), &A(*target))) << "a group without patches";
}

} // namespace
