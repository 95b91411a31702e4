/*
 * Sorts patch groups by one column and checks the order that results, through SortByColumn on a
 * document and through PatchSorter used directly as a comparison. Fill builds rows from short
 * texts and Rows reads them back in the same notation, so a sort is checked by comparing two
 * lists. A bank is sorted too, since other patches refer to its slots by number.
 */
#include "library/edit/PatchSorter.h"
#include "EditFixture.h"
#include "library/edit/PatchListEdits.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Names = std::vector<std::string>;

// A group whose column 1 holds a typed value: the number in the patch's comment.
class ValuedGroup : public TypePatchGroup {
public:
    using TypePatchGroup::TypePatchGroup;
    bool isValueColumn(int column) const override { return column == 1; }
    // The value depends on the row alone. A missing patch or an empty comment counts as 0; other
    // comments must start with a number, since std::stoi throws otherwise.
    Variant itemValue(int row, Patch) const override {
        const PatchDump* patch = patchDumpAt(row);
        return patch && !patch->m_comment.empty() ? std::stoi(patch->m_comment) : 0;
    }
};

class PatchOrder : public kvtest::EditFixture {
protected:
    // Rows "name/comment"; "-" adds an empty patch.
    void Fill(PatchGroup& group, const Names& rows) {
        for (const std::string& row : rows) {
            // Added before the test for "-", so an empty row still takes its place and the row
            // numbers match the list.
            PatchDump* patch = group.addPatchDump(nullptr);
            if (row == "-")
                continue;
            const size_t slash = row.find('/');
            patch->copyPatchDump(*kvtest::MakePatch(m_device, row.substr(0, slash)));
            if (slash != std::string::npos)
                patch->m_comment = row.substr(slash + 1);
        }
    }
    static Names Rows(const PatchGroup& group) {
        Names rows;
        for (int row = 0; row < group.itemCount(); ++row) {
            const PatchDump* patch = group.patchDumpAt(row);
            rows.push_back(patch->empty() ? "-"
                                          : patch->name() + (patch->m_comment.empty()
                                                                 ? std::string()
                                                                 : "/" + patch->m_comment));
        }
        return rows;
    }
};

TEST_F(PatchOrder, SortsByColumnWithEmptyPatchesLastBothWays) {
    struct Case {
        const char* what;
        int column;
        int direction;
        Names before, after;
    };
    // With case folded, "Pad 10" and "pad 2" differ only by number, so 2 comes before 10.
    // "(empty)" is a real patch of that name and moves with the direction, while "-" stays last.
    // The two Bass rows tie on the name and keep 1 before 2 both ways, so descending is not
    // ascending read backwards.
    const Case cases[] = {
        {"names ascending, natural and folded, stable",
         0,
         0,
         {"Pad 10", "-", "(empty)", "pad 2", "Bass/1", "Bass/2"},
         {"(empty)", "Bass/1", "Bass/2", "pad 2", "Pad 10", "-"}},
        {"names descending, still stable, the empty slot still last",
         0,
         1,
         {"Pad 10", "-", "(empty)", "pad 2", "Bass/1", "Bass/2"},
         {"Pad 10", "pad 2", "Bass/1", "Bass/2", "(empty)", "-"}},
        {"comments, an empty one after the others",
         3,
         0,
         {"A/x10", "B", "C/x9", "-"},
         {"C/x9", "A/x10", "B", "-"}},
        {"comments descending", 3, 1, {"A/x10", "B", "C/x9", "-"}, {"A/x10", "C/x9", "B", "-"}},
    };
    for (const Case& c : cases) {
        auto doc = TypeDoc();
        Fill(Types(*doc), c.before);
        SortByColumn(*doc, Types(*doc), c.column, c.direction);
        EXPECT_EQ(Rows(Types(*doc)), c.after) << c.what;
    }
}

TEST_F(PatchOrder, ValueColumnsCompareAsIntegersAndCategoriesToo) {
    ValuedGroup group(&m_device, "Patches", 7);
    Fill(group, {"A/-5", "B/3", "C/-10", "-"});
    // The direction comes first here and the column second, the reverse of SortByColumn.
    PatchSorter sorter(0, 1, &group);
    sorter.InitMap(&group, 1);
    std::vector<PatchDump*> order;
    // Only these pointers are reordered. The group keeps its rows, so rows 0, 1 and 3 below are
    // still A, B and the empty patch.
    for (const auto& patch : group.patches().list())
        order.push_back(patch.get());
    sorter.sort(order.begin(), order.end());
    Names names;
    for (const PatchDump* patch : order)
        names.push_back(patch->empty() ? "-" : patch->name());
    EXPECT_EQ(names, (Names{"C", "A", "B", "-"})) << "-10 < -5 < 3, not the texts' order";

    // The category column: Pads (2) before Keys (1) descending.
    group.patchDumpAt(1)->setCategory(2, true);
    const PatchSorter descending(1, group.getCategoryColumn(), &group);
    EXPECT_TRUE(descending(*group.patchDumpAt(1), *group.patchDumpAt(0)));
    EXPECT_FALSE(descending(*group.patchDumpAt(0), *group.patchDumpAt(1)));
    EXPECT_TRUE(descending(*group.patchDumpAt(0), *group.patchDumpAt(3))) << "empty last";
}

TEST_F(PatchOrder, ASortThatMovesNothingIsNoChange) {
    auto doc = TypeDoc({"A", "B"});
    // The rows already stand as A, B, so finish tests false. Direction 1 then swaps them in the
    // same document.
    EXPECT_FALSE(SortByColumn(*doc, Types(*doc), 0, 0).finish);
    EXPECT_TRUE(SortByColumn(*doc, Types(*doc), 0, 1).finish);
    EXPECT_EQ(Rows(Types(*doc)), (Names{"B", "A"}));
}

TEST_F(PatchOrder, SortingABankRewritesReferencesToMovedSlots) {
    auto doc = BankDoc();
    Put(A(*doc), 0, "Zed");
    Put(A(*doc), 1, "Alpha");
    Put(B(*doc), 0, "Combi", 0x010000, 0x010001);
    EXPECT_TRUE(SortByColumn(*doc, A(*doc), 0, 0).finish);
    EXPECT_EQ(RowNames(A(*doc))[0], "Alpha");
    // The two slots trade places, so both references must change together: turning 0 into 1 and
    // then every 1 into 0 would leave both parts on slot 0.
    EXPECT_EQ(At(B(*doc), 0).part(0), Patch(0x010001)) << "Zed moved to slot 1";
    EXPECT_EQ(At(B(*doc), 0).part(1), Patch(0x010000));
}

} // namespace
