/*
 * Checks the standard buttons that a dialog adds to its layout for a mask of results. addButtons
 * puts a new box layout, running across the direction of the given one, into that layout and fills
 * it with one button per result in the mask. getButton then finds a button by its result, and
 * clicking it ends the running dialog with that result.
 */
#include "ui/dialogs/Dialog.h"

#include "support/ui/UiTestApp.h"
#include "ui/dialogs/TestDialog.h"
#include "ui/layout/BoxLayout.h"
#include "ui/widgets/Button.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using kvtest::TestDialog;
using Lines = std::vector<std::string>;

// The texts of the layout's children in order; a spacer is "spacer".
Lines Items(const ui::LayoutItem& layout) {
    Lines items;
    for (size_t i = 0; i < layout.childCount(); ++i) {
        const ui::LayoutItem* item = layout.child(i);
        // A spacer has no text to read, so it is tested for before widget() is used.
        items.push_back(item->isSpace() ? "spacer" : item->widget()->text());
    }
    return items;
}

struct ButtonsCase {
    bool vertical;
    // Result bits added together: OK is 1, Cancel 2 and Apply 16, so 3 asks for OK and Cancel and
    // 19 for all three.
    int mask;
    Lines items;
};

class DialogButtonsTest : public testing::Test {
protected:
    kvtest::UiTestApp testApp;
    kvtest::Journal journal = kvtest::NewJournal();
};

TEST_F(DialogButtonsTest, BelowAColumnTheButtonsFormARightAlignedRowBesideARowTheyFormAColumn) {
    // The row lists its buttons in the reverse of the column's order, after a leading spacer,
    // which leaves OK at the far right.
    const ButtonsCase cases[] = {
        {true, 3, {"spacer", "Cancel", "OK"}},
        {true, 19, {"spacer", "Apply", "Cancel", "OK"}},
        {false, 3, {"OK", "Cancel"}},
        {false, 19, {"OK", "Cancel", "Apply"}},
    };
    for (const ButtonsCase& c : cases) {
        SCOPED_TRACE((c.vertical ? "vertical " : "horizontal ") + std::to_string(c.mask));
        TestDialog dialog("d", journal);
        // The casts give both branches one type, which the conditional operator needs; VLayout*
        // and HLayout* do not convert to each other.
        ui::BoxLayout* layout = c.vertical ? static_cast<ui::BoxLayout*>(new ui::VLayout(&dialog))
                                           : static_cast<ui::BoxLayout*>(new ui::HLayout(&dialog));
        dialog.setWindowLayout(layout);
        ui::BoxLayout* made = dialog.addButtons(layout, ui::ModalResult(c.mask));
        ASSERT_NE(made, nullptr);
        ASSERT_EQ(layout->childCount(), 1u);
        EXPECT_EQ(layout->child(0), made);
        EXPECT_EQ(Items(*made), c.items);
        EXPECT_NE(made->direction(), layout->direction());
        if (c.vertical) {
            EXPECT_EQ(made->spacing(), 8);
            EXPECT_EQ(made->margins().left + made->margins().top + made->margins().right +
                          made->margins().bottom,
                      0);
            // The spacer is the sole item checked for stretch. It takes the spare width and pushes
            // the fixed-width buttons to the right, which is why the loop below starts at 1.
            EXPECT_EQ(made->child(0)->grow().stretch(), 1);
            for (size_t i = 1; i < made->childCount(); ++i)
                EXPECT_EQ(made->child(i)->grow().fixed(dialog), ui::DynValue(82).value(dialog));
            // The box is fixed across its own direction: a row to its default height here, a
            // column to its default width below.
            EXPECT_EQ(made->grow().fixed(dialog), made->defaultHeight());
        } else {
            EXPECT_EQ(made->spacing(), 5);
            const ui::Margins m = made->margins();
            EXPECT_EQ((std::vector<int>{m.left, m.top, m.right, m.bottom}),
                      (std::vector<int>{8, 16, 16, 16}));
            for (size_t i = 0; i < made->childCount(); ++i)
                EXPECT_EQ(made->child(i)->grow().fixed(dialog),
                          made->child(i)->widget()->defaultHeight());
            EXPECT_EQ(made->grow().fixed(dialog), made->defaultWidth());
        }
        EXPECT_EQ(dialog.getButton(ui::ModalOk)->text(), "OK");
        EXPECT_EQ(dialog.getButton(ui::ModalCancel)->text(), "Cancel");
        // Apply is in the mask 19 (16 + 3) but not in 3, so its button must exist in just those
        // cases.
        EXPECT_EQ(dialog.getButton(ui::ModalApply) != nullptr, (c.mask & 16) != 0);
        // Bit 4 is in neither mask, so asking for it finds no button.
        EXPECT_EQ(dialog.getButton(ui::ModalResult(4)), nullptr);
    }
}

TEST_F(DialogButtonsTest, NoButtonIsMadeWithoutALayoutOrBeforeAddButtons) {
    TestDialog dialog("d", journal);
    EXPECT_EQ(dialog.getButton(ui::ModalOk), nullptr);
    // With no layout to put them in, no buttons are made even though the mask asks for two.
    EXPECT_EQ(dialog.addButtons(nullptr, ui::ModalOk | ui::ModalCancel), nullptr);
    EXPECT_EQ(dialog.getButton(ui::ModalOk), nullptr);
    EXPECT_TRUE(dialog.widgets().empty());
}

TEST_F(DialogButtonsTest, EachButtonEndsTheDialogWithItsResult) {
    for (const ui::ModalResult which : {ui::ModalOk, ui::ModalCancel, ui::ModalApply}) {
        // A fresh dialog per result, since the click dismisses it.
        TestDialog dialog("d", journal);
        dialog.setWindowLayout(new ui::VLayout(&dialog));
        dialog.addButtons(dialog.windowLayout(), ui::ModalOk | ui::ModalCancel | ui::ModalApply);
        int result = 0;
        dialog.beginModal([&](int r) { result = r; });
        // Emits the click signal directly. The result is checked on the next line, so the callback
        // must have run before this returns.
        dialog.getButton(which)->clickSignal();
        EXPECT_EQ(result, int(which));
        EXPECT_TRUE(dialog.isDismissed());
    }
}

} // namespace
