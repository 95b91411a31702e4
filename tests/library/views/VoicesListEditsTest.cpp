/*
 * Drives the edit commands of the patch list, from delete and rename to Patch Properties and the
 * category menu, and checks them against the stored patches. A test shows a fresh document in the
 * window, fills and selects rows, runs a command and compares names, comments, selection and log.
 * The log tells the outcomes apart: kFinished for a change that repaints the list, kRebuilt for
 * one that takes rows away, empty for no change. Answers to boxes and steps inside a modal dialog
 * are set up before the command that opens them, because the command returns only after the dialog
 * has closed.
 */
#include "ListWindow.h"
#include "library/dialogs/PropertiesDlg.h"
#include "midi/dumps/PatchDump.h"
#include "support/ui/FakeNativeViews.h"
#include "ui_dialogs/edits/EditBox.h"

#include "ui/commands/Command.h"
#include "ui/commands/Menu.h"
#include "ui/widgets/InlineEdit.h"
#include "ui_dialogs/edits/ViewAccess.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace kvtest {
namespace {

class VoicesListEdits : public ListFixture {};

TEST_F(VoicesListEdits, DeleteAsksForOnePatchOrSeveral) {
    struct Case {
        Rows selected;
        const char* question;
    };
    const Case cases[] = {
        {{0}, "Delete|Are you sure you want to delete the selected patch?"},
        {{0, 2}, "Delete|Are you sure you want to delete the selected patches?"},
    };
    for (const Case& c : cases) {
        PatchGroup& group = ShowTypes(view, {"A", "B", "C"});
        view.select(c.selected);
        // The notes pile up over the loop; without this the second case would compare two
        // questions with one.
        asked.clear();
        answer(8);
        view.list->deleteSelectedPatches();
        // Comparing with a log of one entry also proves that the box came up exactly once.
        EXPECT_EQ(asked, Log{c.question});
        EXPECT_EQ(RowNames(group), (Names{"A", "B", "C"})) << "No deletes nothing";
        EXPECT_TRUE(view.log.empty());
    }
}

TEST_F(VoicesListEdits, DeletingFromATypeGroupSelectsTheFirstDeletedRowOrTheLast) {
    struct Case {
        Rows selected;
        Names left;
        Rows selection;
    };
    // The first deleted row is selected if it still exists. Deleting 1 and 3 moves C up into row
    // 1, which becomes the selection. Deleting 3 and 4 leaves rows 0 to 2, so row 3 is gone and
    // the last row, 2, is taken. With no rows left nothing is selected.
    const Case cases[] = {
        {{1, 3}, {"A", "C", "E"}, {1}},
        {{3, 4}, {"A", "B", "C"}, {2}},
        {{0, 1, 2, 3, 4}, {}, {}},
    };
    for (const Case& c : cases) {
        PatchGroup& group = ShowTypes(view, {"A", "B", "C", "D", "E"});
        view.select(c.selected);
        view.log.clear();
        answer(4);
        view.list->deleteSelectedPatches();
        EXPECT_EQ(RowNames(group), c.left);
        EXPECT_EQ(view.list->selectedRows(), c.selection);
        // Rows have gone from the list, so a repaint is not enough and the log must start with
        // "rebuild".
        EXPECT_EQ(view.log, kRebuilt);
    }
}

TEST_F(VoicesListEdits, DeletingInABankEmptiesTheSlotsAndKeepsTheSelection) {
    BankPatchGroup& bank = ShowBanks(view, BankDoc(4, 4));
    Put(bank, 0, "One");
    Put(bank, 1, "Two");
    // The comment is set on the dump itself, past the window, so this step logs nothing.
    bank.patchDumpAt(0)->m_comment = "note";
    // Rows 0 and 1 hold patches and row 3 is an empty slot, so the selection mixes both kinds.
    view.select({0, 1, 3});
    answer(4);
    view.list->deleteSelectedPatches();
    EXPECT_EQ(asked, Log{"Delete|Are you sure you want to delete the selected patches?"})
        << "the empty slot is not counted";
    EXPECT_EQ(RowNames(bank), (Names{"-", "-", "-", "-"}));
    // Emptying a slot must take its comment along, or the next patch put there would appear with a
    // foreign note.
    EXPECT_EQ(bank.patchDumpAt(0)->m_comment, "");
    EXPECT_EQ(view.list->selectedRows(), (Rows{0, 1, 3}));
    // A bank keeps its four rows, so the list is only repainted, unlike after a delete in a type
    // group.
    EXPECT_EQ(view.log, kFinished);
}

TEST_F(VoicesListEdits, TheEditorsCommitRenamesAndComments) {
    // Column numbers of the list. They are fixed here because the case table is built before a
    // bank exists to ask; column 1 serves below as one that takes no text.
    const int name = 0, comment = 3;
    const std::string accent = "\xC3\xA9"; // U+00E9, two bytes
    struct Case {
        const char* what;
        int row;
        int column;
        std::string text;
        std::string nameAfter;
        std::string commentAfter;
        bool finished;
    };
    // A name holds 8 characters: "Rhodes Mark II" keeps "Rhodes M". The accent is two bytes but
    // one character, so it gives one "?". A comment holds 255 bytes: 254 letters and the accent
    // make 256, and a plain cut would leave half a character, so the accent is dropped and 254
    // bytes remain. Committing the same text must end no change.
    const Case cases[] = {
        {"a new name", 0, name, "Other", "Other", "old", true},
        {"the same name", 0, name, "One", "One", "old", false},
        {"a name longer than its parameter is cut", 0, name, "Rhodes Mark II", "Rhodes M", "old",
         true},
        {"a letter outside ASCII becomes ?", 0, name, "Fl" + accent + "gel", "Fl?gel", "old", true},
        {"renaming an empty slot makes a patch", 1, name, "Fresh", "Fresh", "", true},
        {"(empty) on an empty slot changes nothing", 1, name, "(empty)", "-", "", false},
        {"a new comment", 0, comment, "new", "One", "new", true},
        {"the same comment", 0, comment, "old", "One", "old", false},
        {"a comment is cut at 255 bytes", 0, comment, std::string(300, 'c'), "One",
         std::string(255, 'c'), true},
        {"a character across the cut goes whole", 0, comment, std::string(254, 'c') + accent, "One",
         std::string(254, 'c'), true},
        {"another column", 0, 1, "X", "One", "old", false},
    };
    for (const Case& c : cases) {
        // Each case gets a new bank, since the one before may have renamed the patch or filled the
        // empty slot.
        BankPatchGroup& bank = ShowBanks(view, BankDoc(4, 4));
        Put(bank, 0, "One");
        bank.patchDumpAt(0)->m_comment = "old";
        view.log.clear();
        // The text goes straight to the commit, with no editor open, so the row and column passed
        // here alone decide what is written.
        view.list->itemEdited(c.row, c.column, c.text);
        // Fetched after the edit, so that it is the dump the row holds now, also where an empty
        // slot has just become a patch.
        const PatchDump& patch = *bank.patchDumpAt(c.row);
        // An empty patch reads "-" as in RowNames, so one expected string covers both a name and a
        // slot left empty.
        EXPECT_EQ(patch.empty() ? "-" : patch.name(), c.nameAfter) << c.what;
        EXPECT_EQ(patch.m_comment, c.commentAfter) << c.what;
        EXPECT_EQ(view.log, c.finished ? kFinished : Log{}) << c.what;
    }
}

// The dialog over two patches shows "<keep>"; a changed comment is written into both, names
// stay; Cancel changes nothing and ends no change.
TEST_F(VoicesListEdits, PropertiesOverTwoPatchesRewriteOnlyWhatChanged) {
    for (const int result : {ui::ModalOk, ui::ModalCancel}) {
        PatchGroup& group = ShowTypes(view, {"A", "B", "C"});
        view.select({0, 2});
        view.log.clear();
        std::vector<std::string> shown;
        // Runs from the queue while the dialog is modal, inside the call below. It therefore has
        // to be posted first, and it finds the dialog as the application's active one.
        later([&] {
            auto* dlg = dynamic_cast<PropertiesDlg*>(ui::getWindow(testApp.app().activeDialogId()));
            ASSERT_NE(dlg, nullptr);
            shown = {dlg->nameBox->text(), dlg->commentsBox->text()};
            // The text is typed on the Cancel pass too, which proves that Cancel throws it away.
            // The name box is left on "<keep>", so the names below also prove that the placeholder
            // is never stored as a name.
            dlg->commentsBox->setText("warm");
            dlg->endDialog(result);
        });
        view.list->selectedPatchesProperties();
        EXPECT_EQ(shown, (Names{"<keep>", "<keep>"}));
        EXPECT_EQ(RowNames(group), (Names{"A", "B", "C"}));
        const bool ok = result == ui::ModalOk;
        EXPECT_EQ(group.patchDumpAt(0)->m_comment, ok ? "warm" : "");
        // Row 1 lies between the two selected rows but is not selected, so neither pass may touch
        // it.
        EXPECT_EQ(group.patchDumpAt(1)->m_comment, "");
        EXPECT_EQ(group.patchDumpAt(2)->m_comment, ok ? "warm" : "");
        EXPECT_EQ(view.log, ok ? kFinished : Log{});
    }
}

// The name field of a test patch as it is stored, every byte of it.
std::string StoredName(const PatchDump& patch) {
    const auto data = patch.front().dataArea();
    // Needs a data area of at least eight bytes. Copying the range instead of reading a C string
    // keeps NUL bytes and padding spaces, so fields that look alike but differ in their filling
    // compare as different.
    return {data.begin(), data.begin() + 8};
}

// A comment or a name in another encoding, or damaged, is shown readable in the list, in its
// editor and in Patch Properties. Left as it is there (also when only the name changes), its
// bytes stay and the document is not marked for it; typed over, it becomes the UTF-8 typed.
TEST_F(VoicesListEdits, ACommentThatIsNoUtf8IsShownReadableAndKeptUntilTypedOver) {
    const std::string latin1 = "Fl\xFCgel"; // "Flügel" as another program stores it
    // Three kinds of damage: E2 82 begins a three-byte character that is cut short, FF never
    // occurs in UTF-8, and 80 is a continuation byte with nothing before it.
    const std::string damaged = "Pad \xE2\x82 \xFF \x80!";
    // A byte that is not UTF-8 is shown as the character of the same number: FC becomes U+00FC.
    const std::string latin1Shown = "Fl\u00FCgel";
    // The four bad bytes E2, 82, FF and 80 give four characters; none is dropped or merged with
    // its neighbour.
    const std::string damagedShown = "Pad \u00E2\u0082 \u00FF \u0080!";
    // Name fields as other programs fill them: NUL bytes after the name, Latin-1, a NUL inside.
    const std::string latin1Name("Fl\xFCgel\0\0", 8);
    // The length is passed because a plain literal would end at the first NUL. The field is F, l,
    // FC, g, NUL, C, D, NUL: eight bytes. Only the part before the first NUL is shown, "Flüg", yet
    // the C and D behind it must survive an untouched edit.
    const std::string nulInName("Fl\xFCg\0CD\0", 8);
    // The third road types a new name and leaves the comment box alone, to show that writing one
    // field does not write the other back in its readable form.
    enum class Road { Cell, Properties, PropertiesWithAName };
    enum class Field { Comment, Name };
    struct Case {
        const char* what;
        Road road;
        std::string bytes;
        std::string shown;
        // Without a value the editor is closed on the text it opened with. That text already
        // differs from the stored bytes, so writing it back would change the patch.
        std::optional<std::string> typed;
        std::string after;
        Log log;
        Field field = Field::Comment;
    };
    // The untouched cases expect the original bytes and an empty log. After a new name the log is
    // kFinished, but the comment must still be the Latin-1 bytes. Typed over, the comment is
    // stored as UTF-8, where the ü takes two bytes instead of one.
    const Case cases[] = {
        {"Latin-1, Return in the cell", Road::Cell, latin1, latin1Shown, {}, latin1, {}},
        {"damaged, Return in the cell", Road::Cell, damaged, damagedShown, {}, damaged, {}},
        {"Latin-1, OK in Properties", Road::Properties, latin1, latin1Shown, {}, latin1, {}},
        {"damaged, OK in Properties", Road::Properties, damaged, damagedShown, {}, damaged, {}},
        {"Latin-1, OK after a new name",
         Road::PropertiesWithAName,
         latin1,
         latin1Shown,
         {},
         latin1,
         kFinished},
        {"Latin-1 typed over in the cell", Road::Cell, latin1, latin1Shown, "Fl\u00FCgel 2",
         "Fl\u00FCgel 2", kFinished},
        {"damaged typed over in Properties", Road::Properties, damaged, damagedShown, "Pad", "Pad",
         kFinished},
        {"a Latin-1 name, Return in the cell",
         Road::Cell,
         latin1Name,
         latin1Shown,
         {},
         latin1Name,
         {},
         Field::Name},
        {"a name with a NUL inside, OK in Properties",
         Road::Properties,
         nulInName,
         "Fl\u00FCg",
         {},
         nulInName,
         {},
         Field::Name},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const bool name = c.field == Field::Name;
        BankPatchGroup& bank = ShowBanks(view, BankDoc(4, 4));
        Put(bank, 0, name ? c.bytes : "One");
        // Taken after Put and read again after the edit, so the test relies on the edit changing
        // the dump in row 0 in place.
        PatchDump& patch = *bank.patchDumpAt(0);
        patch.m_comment = name ? "note" : c.bytes;
        view.select({0});
        view.log.clear();
        const int column = name ? bank.getNameColumn() : bank.getCommentColumn();
        // The cell is checked before an editor opens; the same readable text is expected again in
        // the editor further down.
        EXPECT_EQ(view.list->itemText(0, column), c.shown);
        std::string inEditor;
        if (c.road == Road::Cell) {
            if (name)
                view.list->editName();
            else
                view.list->editComments();
            // Opening the editor gives it the focus, so the fake backend's focused control is the
            // way to reach it.
            auto* editor = dynamic_cast<ui::InlineEdit*>(backend(view).focusedControl);
            ASSERT_NE(editor, nullptr);
            inEditor = editor->text();
            if (c.typed)
                editor->setText(*c.typed);
            // Ends the edit as Return would, committing whatever text the editor holds.
            view.list->endEdit();
        } else {
            // Posted before the dialog opens, because the call after it blocks until endDialog. It
            // copies the text out first, as the boxes can no longer be asked once the dialog has
            // closed.
            later([&] {
                auto* dlg =
                    dynamic_cast<PropertiesDlg*>(ui::getWindow(testApp.app().activeDialogId()));
                ASSERT_NE(dlg, nullptr);
                EditBox* box = name ? dlg->nameBox : dlg->commentsBox;
                inEditor = box->text();
                if (c.road == Road::PropertiesWithAName)
                    dlg->nameBox->setText("Two");
                if (c.typed)
                    box->setText(*c.typed);
                dlg->endDialog(ui::ModalOk);
            });
            view.list->selectedPatchesProperties();
        }
        EXPECT_EQ(inEditor, c.shown);
        if (name) {
            // The raw field is compared, not the readable name, because the NUL bytes and the
            // Latin-1 byte are what must be kept.
            EXPECT_EQ(StoredName(patch), c.after);
            EXPECT_EQ(patch.m_comment, "note");
        } else {
            EXPECT_EQ(patch.m_comment, c.after);
            EXPECT_EQ(patch.name(), c.road == Road::PropertiesWithAName ? "Two" : "One");
        }
        EXPECT_EQ(view.log, c.log);
    }
}

// Each road a name or a comment takes in (the cell's editor opened by Rename or on the comment,
// Patch Properties' Name and Comments): a line end or a tab that comes in (typed or pasted) is
// stored as a space, and one stored by another program shows on one line and, left as it is,
// keeps its bytes and marks nothing.
TEST_F(VoicesListEdits, ALineEndOrTabComesInAsASpaceAndAStoredOneStaysUntilChanged) {
    enum class Road { Cell, Properties };
    enum class Field { Comment, Name };
    struct Case {
        const char* what;
        Road road;
        Field field;
        std::string bytes;                // stored before
        std::string shown;                // in the editor
        std::optional<std::string> typed; // through the field's view, as a paste brings it
        std::string after;                // stored after
    };
    const std::string nameBytes = "Warm\nPad"; // the whole 8-byte name field
    // Each control character gives one space: CR and LF together give two, and 7F counts as well.
    // "A\tB\nC" becomes five characters and three spaces of padding fill the field. In "Warm
    // Pad\n" the line end would be a ninth character, so the 8-byte field drops it. Spaces at
    // either end of a shown comment are not trimmed, as " Gig  " proves.
    const Case cases[] = {
        {"a name pasted in the cell", Road::Cell, Field::Name, "One     ", "One", "A\tB\nC",
         "A B C   "},
        {"a name with its line end pasted in the cell", Road::Cell, Field::Name, "One     ", "One",
         "Warm Pad\n", "Warm Pad"},
        {"a comment pasted in the cell", Road::Cell, Field::Comment, "old", "old", "Gig\r\nSet",
         "Gig  Set"},
        {"a name pasted in Properties", Road::Properties, Field::Name, "One     ", "One", "A\tB\nC",
         "A B C   "},
        {"a comment pasted in Properties", Road::Properties, Field::Comment, "old", "old",
         "Gig\nSet\x7F", "Gig Set "},
        {"a stored name, Return in the cell",
         Road::Cell,
         Field::Name,
         nameBytes,
         "Warm Pad",
         {},
         nameBytes},
        {"a stored comment, Return in the cell",
         Road::Cell,
         Field::Comment,
         "Gig\nSet\t1",
         "Gig Set 1",
         {},
         "Gig\nSet\t1"},
        {"a stored name, OK in Properties",
         Road::Properties,
         Field::Name,
         nameBytes,
         "Warm Pad",
         {},
         nameBytes},
        {"a stored comment, OK in Properties",
         Road::Properties,
         Field::Comment,
         "\tGig\r\n",
         " Gig  ",
         {},
         "\tGig\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const bool name = c.field == Field::Name;
        BankPatchGroup& bank = ShowBanks(view, BankDoc(4, 4));
        Put(bank, 0, name ? c.bytes : "One");
        PatchDump& patch = *bank.patchDumpAt(0);
        patch.m_comment = name ? "note" : c.bytes;
        view.select({0});
        view.log.clear();
        std::string inEditor;
        // Both roads share this step. The text is read before typing replaces it, and the typing
        // goes through the fake native view, so it passes the field's handling of input instead of
        // being set directly.
        const auto enter = [&](ui::NEdit& field) {
            inEditor = field.text();
            if (c.typed)
                FakeViewOf<FakeEditView>(field).type(*c.typed);
        };
        if (c.road == Road::Cell) {
            if (name)
                view.list->editName();
            else
                view.list->editComments();
            auto* editor = dynamic_cast<ui::InlineEdit*>(backend(view).focusedControl);
            ASSERT_NE(editor, nullptr);
            enter(*editor);
            view.list->endEdit();
        } else {
            later([&] {
                auto* dlg =
                    dynamic_cast<PropertiesDlg*>(ui::getWindow(testApp.app().activeDialogId()));
                ASSERT_NE(dlg, nullptr);
                enter(*(name ? dlg->nameBox : dlg->commentsBox)->ctrl);
                dlg->endDialog(ui::ModalOk);
            });
            view.list->selectedPatchesProperties();
        }
        EXPECT_EQ(inEditor, c.shown);
        // A name is compared with its padding, all eight bytes; a comment is compared as stored,
        // with no padding.
        EXPECT_EQ(name ? StoredName(patch) : patch.m_comment, c.after);
        EXPECT_EQ(name ? patch.m_comment : patch.name(), name ? "note" : "One");
        // Whether text was typed is enough to tell the log, since every typed text in the table
        // differs from what was stored.
        EXPECT_EQ(view.log, c.typed ? kFinished : Log{});
    }
}

TEST_F(VoicesListEdits, InitialisingTakesEmptySlotsToo) {
    BankPatchGroup& bank = ShowBanks(view, BankDoc(4, 4));
    Put(bank, 0, "One");
    bank.patchDumpAt(0)->m_comment = "note";
    // Row 0 holds a patch with a comment and row 1 is empty. Both must come out as "Init" without
    // a comment, while rows 2 and 3, not selected, stay empty.
    view.select({0, 1});
    view.list->initSelectedPatches();
    EXPECT_EQ(RowNames(bank), (Names{"Init", "Init", "-", "-"}));
    EXPECT_EQ(bank.patchDumpAt(0)->m_comment, "");
    EXPECT_EQ(view.log, kFinished);
}

TEST_F(VoicesListEdits, ANewPatchIsAppendedSelectedAndOpenForItsName) {
    PatchGroup& group = ShowTypes(view, {"A"});
    view.list->newPatch();
    EXPECT_EQ(RowNames(group), (Names{"A", "Init"}));
    EXPECT_EQ(view.list->selectedRows(), Rows{1});
    EXPECT_TRUE(view.list->isEditing());
    // The new patch is a finished change while its name editor is still open, so leaving the name
    // as it is keeps the patch. The list is refreshed here, not rebuilt, although it has gained a
    // row.
    EXPECT_EQ(view.log, kFinished);

    // The editor is closed before another library is shown, and the log is cleared after it so
    // that only the second newPatch is judged.
    view.list->endEdit();
    view.log.clear();
    ShowBanks(view, BankDoc(4, 4));
    view.list->newPatch();
    EXPECT_TRUE(view.log.empty()) << "not in a bank";
}

// The category menu of a patch kind that has a category (a KV sound has none): the device's
// full category names with the patch's own checked, opened over the row's category cell. A
// category other than the patch's own is written and the change finished; closing the menu or
// choosing the same category changes nothing.
TEST_F(VoicesListEdits, TheCategoryMenuWritesTheChosenCategoryIntoTheCurrentPatch) {
    // The lines give the categories 0 to 2 in order. The picks in the table and the setCategory
    // call below count by these positions, so 1 is Keyboards, which is also what the test patches
    // start with.
    device.addIni("[CATEGORIES_FULL]\n=None\n=Keyboards\n=Pads and Strings\n");
    PatchGroup& group = ShowTypes(view, {"A", "B"});
    std::optional<size_t> pick;
    std::vector<Names> menus;
    std::vector<std::optional<ui::Point>> points;
    // Stands in for the user at the menu: it notes the entries and the opening point, then returns
    // the picked command, or null for a menu closed without a choice. It reads pick anew at each
    // opening, so the cases only have to set it.
    testApp.platform().menuChoice = [&](ui::Menu& menu, std::optional<ui::Point> at) {
        Names entries;
        for (const auto& item : menu.items())
            entries.push_back((item->command()->checked ? "[x] " : "") + item->command()->text);
        menus.push_back(entries);
        points.push_back(at);
        return pick ? menu.items().at(*pick)->command() : nullptr;
    };
    struct Case {
        const char* what;
        std::optional<size_t> pick;
        std::string category;
        Log log;
    };
    const Case cases[] = {
        {"closed without a choice", std::nullopt, "Keyboards", {}},
        {"the patch's own category", 1, "Keyboards", {}},
        {"another category", 2, "Pads and Strings", kFinished},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        menus.clear();
        view.log.clear();
        view.select({1});
        pick = c.pick;
        view.list->editCategory();
        ASSERT_EQ(menus.size(), 1u);
        EXPECT_EQ(menus[0], (Names{"None", "[x] Keyboards", "Pads and Strings"}));
        EXPECT_EQ(group.patchDumpAt(1)->printCategory(true), c.category);
        // The patch in the other row must keep its category, since the menu belongs to the current
        // row only.
        EXPECT_EQ(group.patchDumpAt(0)->printCategory(true), "Keyboards");
        EXPECT_EQ(view.log, c.log);
        // Puts the patch back on Keyboards, which the next case expects to find checked. Set on
        // the dump directly, it logs nothing.
        group.patchDumpAt(1)->setCategory(1, true);
    }

    // The menu opens at the top of the current row's category cell.
    points.clear();
    // The last case left pick at 2; without the reset these two openings would write that category
    // into both patches.
    pick.reset();
    for (int row : {0, 1}) {
        view.select({row});
        view.list->editCategory();
    }
    ASSERT_EQ(points.size(), 2u);
    ASSERT_TRUE(points[0] && points[1]);
    const int column = group.getCategoryColumn();
    const ui::Rect first = view.list->itemRect(0, column);
    const ui::Rect second = view.list->itemRect(1, column);
    // Only the distance between the two points is compared with that between the cells, so the
    // check holds whatever origin the menu's point is measured from.
    EXPECT_EQ(points[1]->y - points[0]->y, second.y - first.y);
    EXPECT_EQ(points[1]->x, points[0]->x);
}

// The edit operations ask nothing and change nothing without their patches.
TEST_F(VoicesListEdits, WithoutAPatchTheEditorsDoNotOpen) {
    BankPatchGroup& bank = ShowBanks(view, BankDoc(4, 4));
    Put(bank, 0, "One");
    view.select({1});
    view.list->editComments();
    EXPECT_FALSE(view.list->isEditing()) << "an empty slot has no comment";
    view.list->editName();
    EXPECT_TRUE(view.list->isEditing()) << "but it can be named";
    // Closing the editor on its untouched text must not turn the slot into a patch; the empty log
    // at the end covers this step too.
    view.list->endEdit();
    view.select({0});
    view.list->editCategory();
    view.list->selectedPatchesProperties();
    // From here the list shows the document's root folder. Its row 0 is a bank and not a patch, so
    // rename, delete and initialise have nothing to work on.
    view.list->setLibrary(view.library());
    view.select({0});
    view.list->editName();
    view.list->deleteSelectedPatches();
    view.list->initSelectedPatches();
    EXPECT_FALSE(view.list->isEditing());
    EXPECT_TRUE(asked.empty());
    EXPECT_TRUE(view.log.empty());
}

} // namespace
} // namespace kvtest
