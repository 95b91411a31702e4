/*
 * Drives the dialog that removes duplicate patches, against a small library with two sets of equal
 * patches. Each test searches the library, hands the result to setData, works the ticks or buttons
 * and ends with done, then looks at the patches in the document. Message boxes come up inside
 * setData and done, so the answer to a box is queued before the call that raises it. The question
 * and its wording are kept for the checks afterwards.
 */
#include "library/dialogs/DuplicatePatchesDlg.h"
#include "DialogFixture.h"
#include "library/document/LibraryDoc.h"
#include "library/tree/BankPatchGroup.h"
#include "library/tree/LibraryFolder.h"
#include "library/tree/TypePatchGroup.h"
#include "ui/widgets/Button.h"
#include "ui/widgets/Label.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace kvtest {
namespace {

using Ticks = std::vector<bool>;

// A document of bank A (10 slots) and a type group: "Grand" in A 1, A 4 and A 6, "Organ" in
// A 2, A 8, the type group's row 2 and A 9, "Pad" once, the other slots empty.
class DuplicatePatchesDlgTest : public LibraryDialogFixture {
protected:
    // Rows count from 0 here, while the list shows them from 1: row 3 is "A 4".
    DuplicatePatchesDlgTest() {
        auto root = std::make_unique<LibraryFolder>(&device, "Library");
        auto bank = std::make_unique<BankPatchGroup>(&device, 0x0100);
        bank->setName("Bank A");
        for (int i = 0; i < 10; ++i)
            bank->addPatchDump(nullptr);
        for (auto [row, name] : std::vector<std::pair<int, std::string>>{{0, "Grand"},
                                                                         {1, "Organ"},
                                                                         {3, "Grand"},
                                                                         {5, "Grand"},
                                                                         {7, "Organ"},
                                                                         {8, "Organ"}})
            bank->patchDumpAt(row)->copyPatchDump(*MakePatch(device, name));
        auto types = std::make_unique<TypePatchGroup>(&device, "Patches", 7);
        types->addPatchDump(MakePatch(device, "Pad"));
        types->addPatchDump(MakePatch(device, "Organ"));
        // The plain pointer is taken before the group is moved into the tree. Moving the
        // unique_ptr does not move the group itself, so the pointer stays good as long as the
        // document owns the tree.
        bankA = bank.get();
        root->addChild(std::move(bank));
        root->addChild(std::move(types));
        doc = std::make_unique<LibraryDoc>(std::move(root));
    }

    // The items found point at the groups of the document, so a result is of use only while that
    // tree exists. Each test searches again after its own changes to the patches.
    Duplicates<PatchDumpItem> search() {
        Duplicates<PatchDumpItem> found;
        doc->library()->calcDuplicates(found);
        return found;
    }
    // The check boxes are in column 0.
    static Ticks ticks(const NListView& list) {
        Ticks out;
        for (int row = 0; row < list.rows(); ++row)
            out.push_back(list.isItemChecked(row, 0));
        return out;
    }
    // Answers the box that the next step raises (4 Yes, 8 No, 1 OK) and notes its words.
    void answer(int result) {
        // This must be called before the step, since done and setData return only once their box
        // is answered. If no box is up when it runs, nothing is noted and "asked" stays empty,
        // which the tests check.
        later([this, result] {
            if (ui::MessageDlg* up = box()) {
                asked.push_back(up->heading + "|" + up->text);
                up->endDialog(result);
            }
        });
    }

    // The document is destroyed before the device its groups were given, because the device
    // belongs to the base class.
    std::unique_ptr<LibraryDoc> doc;
    BankPatchGroup* bankA = nullptr;
    std::vector<std::string> asked;
};

// Three "Grand" rows, then four "Organ" rows. The first of each set is unticked and so kept, which
// leaves 2 + 3 = 5 patches to delete.
const Ticks kDefaultTicks{false, true, true, false, true, true, true};

TEST_F(DuplicatePatchesDlgTest, ListsTheGroupsTickedAfterTheirFirstAndCountsThem) {
    DuplicatePatchesDlg dlg(doc.get(), main.windowId());
    ASSERT_TRUE(dlg.setData(search()));
    EXPECT_EQ(dlg.status()->text(), "7 Duplicates");
    EXPECT_EQ(dlg.windowTitle(), "Remove Duplicates");
    const NListView& list = dlg.list();
    EXPECT_EQ(ticks(list), kDefaultTicks);
    EXPECT_EQ(column(list, 1),
              (std::vector<std::string>{"Keys:Grand", "Keys:Grand", "Keys:Grand", "Keys:Organ",
                                        "Keys:Organ", "Keys:Organ", "Keys:Organ"}));
    // The place is the group's name and the row counted from 1. The type group comes after the
    // bank in the tree, so its "Organ" is the last of its set.
    EXPECT_EQ(list.itemText(6, 0), "Patches 2");
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // text begins with "Bank A ".
    EXPECT_EQ(list.itemText(0, 0).rfind("Bank A ", 0), 0u);
    // The groups are banded: the second group is shaded, the first is not.
    EXPECT_FALSE(list.rowBkColor(0).has_value());
    EXPECT_TRUE(list.rowBkColor(3).has_value());
}

// A name that another program stored in Latin-1 shows readable, as in the library's list.
TEST_F(DuplicatePatchesDlgTest, ANameThatIsNoUtf8IsListedReadable) {
    // Rows 2 and 4 are empty in the fixture, so the new pair disturbs neither existing set. The
    // byte FC is "ü" in Latin-1 and becomes C3 BC in UTF-8. The escape ends at the "g", which is
    // no hex digit; a letter from a to f there would be read as part of it.
    for (const int row : {2, 4})
        bankA->patchDumpAt(row)->copyPatchDump(*MakePatch(device, "Fl\xFCgel"));
    DuplicatePatchesDlg dlg(doc.get(), main.windowId());
    ASSERT_TRUE(dlg.setData(search()));
    const std::vector<std::string> names = column(dlg.list(), 1);
    EXPECT_EQ(std::count(names.begin(), names.end(), "Keys:Fl\xC3\xBCgel"), 2);
}

TEST_F(DuplicatePatchesDlgTest, NoneThenAllRestoresTheDefaultTicks) {
    DuplicatePatchesDlg dlg(doc.get(), main.windowId());
    ASSERT_TRUE(dlg.setData(search()));
    dlg.selectNoneButton()->clickSignal();
    EXPECT_EQ(ticks(dlg.list()), Ticks(7, false));
    // "All" does not tick every row: the first of each set stays unticked, so that one copy always
    // remains by default.
    dlg.selectAllButton()->clickSignal();
    EXPECT_EQ(ticks(dlg.list()), kDefaultTicks);
    // A check box clicked twice is back where it was.
    dlg.list().setItemChecked(1, 0, true);
    // The call acts as a click and toggles the box, whatever value is passed: row 1 starts ticked,
    // so the first call unticks it and the second ticks it again.
    EXPECT_FALSE(dlg.list().isItemChecked(1, 0));
    dlg.list().setItemChecked(1, 0, true);
    EXPECT_TRUE(dlg.list().isItemChecked(1, 0));
}

TEST_F(DuplicatePatchesDlgTest, NoKeepsTheDialogOpenAndDeletesNothing) {
    DuplicatePatchesDlg dlg(doc.get(), main.windowId());
    ASSERT_TRUE(dlg.setData(search()));
    answer(8);
    // A false answer keeps the dialog open. The ticks must survive it, so that the user can change
    // them and try again.
    EXPECT_FALSE(dlg.done(ui::ModalOk));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_NE(asked[0].find("Are you sure you want to delete 5 patches?"), std::string::npos);
    EXPECT_EQ(ticks(dlg.list()), kDefaultTicks);
    EXPECT_FALSE(bankA->patchDumpAt(3)->empty());
}

TEST_F(DuplicatePatchesDlgTest, YesEmptiesTheTickedPatches) {
    DuplicatePatchesDlg dlg(doc.get(), main.windowId());
    ASSERT_TRUE(dlg.setData(search()));
    answer(4);
    EXPECT_TRUE(dlg.done(ui::ModalOk));
    // The five are two "Grand" and three "Organ", one of which is in the type group. Rows 0 and 1
    // of the bank hold the first of each set and keep their patches.
    EXPECT_EQ(dlg.deletedCount(), 5);
    EXPECT_FALSE(bankA->patchDumpAt(0)->empty());
    EXPECT_TRUE(bankA->patchDumpAt(3)->empty());
    EXPECT_TRUE(bankA->patchDumpAt(5)->empty());
    EXPECT_FALSE(bankA->patchDumpAt(1)->empty());
}

TEST_F(DuplicatePatchesDlgTest, CancelAndOkWithoutTicksAskNothing) {
    DuplicatePatchesDlg dlg(doc.get(), main.windowId());
    ASSERT_TRUE(dlg.setData(search()));
    // Cancel closes without a question even though five rows are still ticked; OK does so only
    // when no row is ticked.
    EXPECT_TRUE(dlg.done(ui::ModalCancel));
    dlg.selectNone();
    EXPECT_TRUE(dlg.done(ui::ModalOk));
    EXPECT_TRUE(asked.empty());
    EXPECT_FALSE(bankA->patchDumpAt(3)->empty());
}

TEST_F(DuplicatePatchesDlgTest, WithoutDuplicatesItSaysSoAndIsNotShown) {
    // One "Grand", one "Organ" and "Pad" remain. The emptied slots are equal to each other but
    // must not count as duplicates.
    bankA->patchDumpAt(3)->clear();
    bankA->patchDumpAt(5)->clear();
    bankA->patchDumpAt(7)->clear();
    bankA->patchDumpAt(8)->clear();
    // The second child is the type group, and its row 1 is the last spare "Organ". Clearing the
    // patch empties it but leaves the row in place.
    static_cast<PatchGroup&>(*doc->library()->children()[1]).patchDumpAt(1)->clear();
    DuplicatePatchesDlg dlg(doc.get(), main.windowId());
    answer(1);
    // The box comes up inside setData, which answers false to tell the caller not to show the
    // dialog.
    EXPECT_FALSE(dlg.setData(search()));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_NE(asked[0].find("No duplicates found"), std::string::npos);
    EXPECT_FALSE(dlg.isWindowVisible());
}

} // namespace
} // namespace kvtest
