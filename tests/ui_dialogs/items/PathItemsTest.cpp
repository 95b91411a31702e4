/*
 * Checks the picker that shows items as leaves of a folder tree: when it opens expanded, how
 * folders sum up their leaves, and which ticks it returns and remembers. Work queued with whenUp
 * acts on the tree inside the modal loop, while the prompt call waits for its result. Leaves are
 * known by their position in the list passed in, whatever folder they hang under, both in the
 * result and in the profile. The last test reaches the same pickers through the prompt handlers of
 * the MIDI layer.
 */
#include "midi/services/Prompts.h"
#include "support/ui/FakeTreeView.h"
#include "ui_dialogs/items/ItemHooks.h"
#include "ui_dialogs/items/ItemPrompts.h"
#include "ui_dialogs/items/ItemsFixture.h"
#include "ui_dialogs/trees/NCheckTreeCtrl.h"

#include <string>
#include <utility>
#include <vector>

namespace kvtest {
namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

// The fake native view of a picker's tree. The view's accessor is protected, so it is named
// through this derived class and applied to the picker's own control.
struct TreeViewOf : NCheckTreeCtrl {
    // The member pointer has the type of the base class that declares tree(), so it can be applied
    // to a control that is not itself a TreeViewOf.
    static FakeTreeView& Of(NCheckTreeCtrl& ctrl) {
        return dynamic_cast<FakeTreeView&>((ctrl.*(&TreeViewOf::tree))());
    }
};

class PathItemsTest : public ItemsFixture {
protected:
    // Only usable while the picker is up; without a dialog the lookup throws.
    NCheckTreeCtrl& tree() { return framed<NCheckTreeCtrl>(); }
    FakeTreeView& fake() { return TreeViewOf::Of(tree()); }
    // The state of the top-level folder at the index.
    int folderState(std::size_t i) { return tree().root.children.at(i)->data.state; }
};

// count leaves spread over the folders, in turn.
Pairs Banks(int count, const std::vector<std::string>& folders) {
    // Each pair is a folder path and a leaf name: three leaves over A and B give A with Bank 0, B
    // with Bank 1 and A with Bank 2. The folder list must not be empty, as its size is the
    // divisor.
    Pairs out;
    for (int i = 0; i < count; ++i)
        out.emplace_back(folders[size_t(i) % folders.size()], "Bank " + std::to_string(i));
    return out;
}

TEST_F(PathItemsTest, TheTreeOpensExpandedWithOneTopLevelFolderOrAtMostFifteenLeaves) {
    struct Case {
        int leaves;
        std::vector<std::string> folders;
        bool expanded;
    };
    // Twenty leaves under two top-level folders stay closed, and fifteen is the largest count that
    // opens regardless. In the last case the bar separates path levels, so both paths share the
    // one top-level folder "Device".
    const std::vector<Case> cases{
        {20, {"Internal", "Card"}, false},
        {15, {"Internal", "Card"}, true},
        {20, {"Internal"}, true},
        {20, {"Device|Internal", "Device|Card"}, true},
    };
    for (const Case& c : cases) {
        bool expanded = false;
        whenUp([&] { expanded = !fake().expansions.empty(); }, ui::ModalCancel);
        ui::PromptPathItems("", Banks(c.leaves, c.folders), "Receive", "Banks", true, "Recv");
        EXPECT_EQ(expanded, c.expanded) << c.leaves << " leaves under " << c.folders.front();
    }
}

TEST_F(PathItemsTest, AFolderShowsPartlyTickedUntilAllItsLeavesAreTicked) {
    // Entries 0 and 1 are positions in the whole list, so they tick one leaf in each folder and
    // leave both partly ticked.
    testApp.app().writeProfileInt("Recv", "0", 1);
    testApp.app().writeProfileInt("Recv", "1", 1);
    int opened = 2;
    int others = 2;
    int afterAll = 2;
    int afterNone = 2;
    whenUp(
        [&] {
            opened = folderState(0);
            others = folderState(1);
            clickAll();
            afterAll = folderState(0);
            clickNone();
            afterNone = folderState(0);
        },
        ui::ModalOk);
    // Leaves 0, 2 and 4 are in the first folder, 1 and 3 in the second.
    EXPECT_TRUE(ui::PromptPathItems("", Banks(5, {"A", "B"}), "T", "L", false, "Recv").empty());
    EXPECT_EQ(opened, CheckBoxPartly);
    EXPECT_EQ(others, CheckBoxPartly);
    EXPECT_EQ(afterAll, CheckBoxChecked);
    EXPECT_EQ(afterNone, CheckBoxUnchecked);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(remembered("Recv", i), 0) << i;
}

TEST_F(PathItemsTest, OkReturnsTheTickedLeavesAndCancelStillRemembersThem) {
    // Leaf 3 lies under "B". Cancel returns nothing, but the tick is written and the next picker
    // opens with it.
    whenUp([&] { tree().setChecked(3, true); }, ui::ModalCancel);
    EXPECT_TRUE(ui::PromptPathItems("", Banks(5, {"A|X", "B"}), "T", "L", false, "Recv").empty());
    EXPECT_EQ(remembered("Recv", 3), 1);
    EXPECT_EQ(remembered("Recv", 0), 0);

    // Only leaf 1 is ticked here; the 3 in the result comes from the cancelled call.
    whenUp([&] { tree().setChecked(1, true); }, ui::ModalOk);
    EXPECT_EQ(ui::PromptPathItems("", Banks(5, {"A|X", "B"}), "T", "L", false, "Recv"),
              (std::vector<int>{1, 3}));
}

TEST_F(PathItemsTest, TheMidiLayersPromptsOpenThePickersOnceInstalled) {
    // The handlers are shared by the whole program: they are emptied first, so that only the
    // installation can connect the pickers, and the previous ones are put back at the end.
    const PromptHandlers previous = SetPromptHandlers({});
    InstallItemPrompts();
    std::string key;
    whenUp([&] { key = dialog()->persistKey(); }, ui::ModalOk);
    // The leading colons choose the global prompt function, not the one in ui. All leaves start
    // ticked by default, so OK returns all three.
    const std::vector<int> banks = ::PromptPathItems("", Banks(3, {"A"}), "T", "L", true, "Recv");
    whenUp([] {}, ui::ModalOk);
    const std::string item = ::PromptItem("T", "L", {"A", "B"}, 1);
    SetPromptHandlers(previous);
    EXPECT_EQ(banks, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(key, "ItemSelect.Recv");
    EXPECT_EQ(item, "B");
}

} // namespace
} // namespace kvtest
