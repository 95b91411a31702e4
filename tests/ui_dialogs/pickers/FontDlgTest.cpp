/*
 * Checks the font dialog: the mapping between weights and style rows, the three lists, the sample
 * and the font handed back. Some tests build the dialog directly, others run PromptFont on a fake
 * platform with posted work that ends the dialog. A selection in a list passes through its
 * selChanged signal to the sample, and on OK the three selected rows are turned back into a
 * family, a size and a weight. A start value that has no row of its own needs a rule, and much of
 * the file is about those: unknown families, weights between styles and sizes outside the list.
 */
#include "ui_dialogs/pickers/FontDlg.h"

#include "support/ui/FakePainting.h"
#include "support/ui/RecordingPainter.h"
#include "support/ui/UiTestApp.h"
#include "ui/TestWindows.h"
#include "ui/app/Application.h"
#include "ui/widgets/Button.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

TEST(FontDlgWeightTest, StylesMapToTheirWeightsAndOtherIndexesToRegular) {
    // The row is the index into this table. It cannot be computed as a multiple of 100, because
    // 350 sits between 300 and 400 and shifts the later rows.
    const int weights[] = {100, 200, 300, 350, 400, 500, 600, 700};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(FontDlg::to_weight(i), weights[i]) << i;
    for (int i : {-1, 8, 100})
        EXPECT_EQ(FontDlg::to_weight(i), 400) << i;
}

TEST(FontDlgWeightTest, WeightsFindTheirStyleHeavyOnesBoldAndTheRestRegular) {
    struct Case {
        int weight;
        int style;
    };
    // Nothing is rounded to the nearest style: 250 and 750 both fall back to Regular. Of the
    // heavier weights, 800, 900 and 950 count as Bold, but 850 and 1000 do not. The mapping does
    // not run both ways, since 800 finds row 7 and row 7 gives 700.
    const Case cases[] = {{100, 0}, {200, 1}, {300, 2}, {350, 3}, {400, 4},  {500, 5},
                          {600, 6}, {700, 7}, {800, 7}, {900, 7}, {950, 7},  {1000, 4},
                          {450, 4}, {0, 4},   {250, 4}, {750, 4}, {-100, 4}, {850, 4}};
    for (const Case& c : cases)
        EXPECT_EQ(FontDlg::from_weight(c.weight), c.style) << c.weight;
}

// A shown main window on the fake platform with a few installed families.
class FontDlgTest : public testing::Test {
protected:
    FontDlgTest() {
        // This family is the system face, which the tests expect wherever the default entry or no
        // entry is selected.
        testApp.app().setFont(ui::Font("Fake Sans", 0, 400));
        // Given out of order on purpose: a lower-case name and two names that differ only in a
        // number show whether the list sorts without regard to case and by the value of the
        // digits.
        testApp.services().fonts = {"Zeta Serif", "arial", "Fake Sans", "Courier 10", "Courier 9"};
        testApp.services().screenList = {{{0, 0, 1920, 1200}, {0, 0, 1920, 1200}}};
        main.setWindowRect({100, 100, 800, 600});
        main.showWindow(true);
    }

    FontDlg* running() {
        return dynamic_cast<FontDlg*>(ui::getWindow(testApp.app().activeDialogId()));
    }
    // Runs PromptFont with the work done inside its loop; the work ends the dialog.
    std::optional<ui::Font> prompt(const ui::Font& start, std::function<void(FontDlg&)> work) {
        // Queued before PromptFont starts, since that call holds the test until the dialog has
        // ended.
        testApp.app().post([this, work = std::move(work)] {
            FontDlg* dlg = running();
            ASSERT_NE(dlg, nullptr);
            work(*dlg);
        });
        std::optional<ui::Font> picked = PromptFont("Font", start, nullptr);
        EXPECT_EQ(running(), nullptr);
        return picked;
    }
    static void ok(FontDlg& dlg) { dlg.getButton(ui::ModalOk)->clickSignal(); }
    // The user selects the row; the list reports the change.
    static void choose(FontDlg::ItemListView& list, int row) {
        // The row is set before the signal is sent, so a handler that reads the selection finds
        // the new row.
        list.setCurSel(row, {row});
        list.selChanged();
    }

    kvtest::ScopedFakePainting painting;
    kvtest::UiTestApp testApp;
    kvtest::UnitWindow main;
};

TEST_F(FontDlgTest, ListsTheDefaultThenTheSortedFamiliesTheEightStylesAndSizes12To48) {
    FontDlg dlg(ui::Font("Fake Sans", 12, 400), "Font");
    // The default entry stays in front and takes no part in the sorting. Below it "arial" comes
    // before "Courier" despite its case, and 9 before 10.
    EXPECT_EQ(dlg.familyList().items,
              (std::vector<std::string>{"(Default)", "arial", "Courier 9", "Courier 10",
                                        "Fake Sans", "Zeta Serif"}));
    EXPECT_EQ(dlg.styleList().items,
              (std::vector<std::string>{"Thin", "UltraLight", "Light", "SemiLight", "Regular",
                                        "Medium", "SemiBold", "Bold"}));
    const std::vector<std::string>& sizes = dlg.sizeList().items;
    // The sizes from 12 to 48, both included, make 48 - 12 + 1 = 37 rows.
    ASSERT_EQ(sizes.size(), 37u);
    EXPECT_EQ(sizes.front(), "12");
    EXPECT_EQ(sizes[1], "13");
    EXPECT_EQ(sizes.back(), "48");
    for (FontDlg::ItemListView* list : {&dlg.familyList(), &dlg.styleList(), &dlg.sizeList()}) {
        EXPECT_EQ(list->rows(), int(list->items.size()));
        EXPECT_EQ(list->typeAheadColumn, 0);
    }
}

TEST_F(FontDlgTest, StartsOnTheStyleAndSizeOfTheFontWithTheSampleInIt) {
    const ui::Font start("Courier 10", 20, 800);
    FontDlg dlg(start, "Font");
    EXPECT_EQ(dlg.windowTitle(), "Font");
    // Weight 800 selects Bold, row 7, and size 20 selects row 20 - 12 = 8.
    EXPECT_EQ(dlg.styleList().curSel(), 7);
    EXPECT_EQ(dlg.sizeList().curSel(), 8);
    ASSERT_TRUE(dlg.sample().ownFont().has_value());
    // The sample starts with the font exactly as given, weight 800 included. It is not yet rebuilt
    // from the lists, which would make it 700.
    EXPECT_EQ(*dlg.sample().ownFont(), start);
}

TEST_F(FontDlgTest, AStartSizeOutsideTheListSelectsNoSizeAndOkKeepsThatSize) {
    for (int size : {11, 49, 72, 0}) {
        SCOPED_TRACE(size);
        const ui::Font start("Fake Sans", size, 400);
        // The value -2 is neither a row nor the mark for no selection, so the check below fails if
        // the posted work never ran.
        std::vector<int> selected{-2};
        const std::optional<ui::Font> picked = prompt(start, [&](FontDlg& dlg) {
            // The selected rows come first and the current row is added at the end. A result of
            // just -1 therefore shows both that no row is selected and that there is no current
            // one.
            selected = dlg.sizeList().selectedRows();
            selected.push_back(dlg.sizeList().curSel());
            ok(dlg);
        });
        EXPECT_EQ(selected, std::vector<int>{-1});
        ASSERT_TRUE(picked.has_value());
        // With no size row selected there is nothing to read from the list, so the starting size
        // has to be carried through, even 72 or 0.
        EXPECT_EQ(picked->size, size);
    }
}

TEST_F(FontDlgTest, CancelOrClosingReturnsNothing) {
    const ui::Font start("Fake Sans", 14, 400);
    EXPECT_EQ(prompt(start, [](FontDlg& dlg) { dlg.getButton(ui::ModalCancel)->clickSignal(); }),
              std::nullopt);
    EXPECT_EQ(prompt(start, [](FontDlg& dlg) { dlg.closeWindow(); }), std::nullopt);
    EXPECT_EQ(prompt(start,
                     [](FontDlg& dlg) {
                         // A size is chosen first, so the test also covers a cancel after a
                         // change.
                         choose(dlg.sizeList(), 20);
                         dlg.endDialog(ui::ModalCancel);
                     }),
              std::nullopt);
}

TEST_F(FontDlgTest, OkUntouchedGivesTheStartFontWithTheSystemFaceAndATableWeight) {
    struct Case {
        ui::Font start;
        ui::Font result;
    };
    // Even untouched, the font is rebuilt from the selected rows. An 800 goes to Bold and returns
    // as 700, and 450 goes to Regular and returns as 400. The name "courier" has no entry of its
    // own and ends up on "Courier 9", the first one in the list that begins with it.
    const Case cases[] = {
        {ui::Font("", 14, 400), ui::Font("Fake Sans", 14, 400)},
        {ui::Font("Fake Sans", 13, 800), ui::Font("Fake Sans", 13, 700)},
        {ui::Font("Zeta Serif", 30, 450), ui::Font("Zeta Serif", 30, 400)},
        {ui::Font("courier", 12, 350), ui::Font("Courier 9", 12, 350)},
        // A family that is not installed leaves no entry selected: the system face.
        {ui::Font("Helvetica", 16, 600), ui::Font("Fake Sans", 16, 600)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start.toString(false));
        EXPECT_EQ(prompt(c.start, ok), c.result);
    }
}

TEST_F(FontDlgTest, TheSystemFamilySelectsDefaultAndAMissingOneNothing) {
    struct Case {
        std::string family;
        int row;
    };
    // "Fake Sans" also has a row of its own further down, but as the system family it selects the
    // default entry, as an empty name does.
    const Case cases[] = {{"Fake Sans", 0}, {"", 0}, {"Zeta Serif", 5}, {"Helvetica", -1}};
    for (const Case& c : cases) {
        int row = -2;
        prompt(ui::Font(c.family, 12, 400), [&](FontDlg& dlg) {
            row = dlg.familyList().curSel();
            dlg.endDialog(ui::ModalCancel);
        });
        EXPECT_EQ(row, c.row) << c.family;
    }
}

TEST_F(FontDlgTest, ChoosingDefaultGivesTheSystemFamilyName) {
    const std::optional<ui::Font> picked =
        prompt(ui::Font("Zeta Serif", 12, 400), [](FontDlg& dlg) {
            choose(dlg.familyList(), 0);
            ok(dlg);
        });
    ASSERT_TRUE(picked.has_value());
    // The text of row 0 is only a label; the caller must get a real family name in its place.
    EXPECT_EQ(picked->family, "Fake Sans");
}

TEST_F(FontDlgTest, EachSelectionShowsTheSampleInTheNewFont) {
    FontDlg dlg(ui::Font("Fake Sans", 12, 400), "Font");
    // The choices add up in one dialog: row 5 changes only the family, row 7 then only the weight
    // to 700, and row 36 only the size to 12 + 36 = 48.
    choose(dlg.familyList(), 5);
    EXPECT_EQ(dlg.sample().ownFont(), ui::Font("Zeta Serif", 12, 400));
    choose(dlg.styleList(), 7);
    EXPECT_EQ(dlg.sample().ownFont(), ui::Font("Zeta Serif", 12, 700));
    choose(dlg.sizeList(), 36);
    EXPECT_EQ(dlg.sample().ownFont(), ui::Font("Zeta Serif", 48, 700));
    EXPECT_EQ(dlg.currentFont(), ui::Font("Zeta Serif", 48, 700));
}

TEST_F(FontDlgTest, DoubleClickingASizeEndsWithOkAndTheThreeSelections) {
    const std::optional<ui::Font> picked = prompt(ui::Font("Fake Sans", 12, 400), [](FontDlg& dlg) {
        choose(dlg.familyList(), 1);
        choose(dlg.styleList(), 0);
        // The row is set without sending selChanged, unlike in the choose helper. The size of 16
        // must therefore be read from the list when the dialog ends, not taken from an earlier
        // change report.
        dlg.sizeList().setCurSel(4, {4});
        dlg.sizeList().nativeDoubleClicked(4, 0);
    });
    EXPECT_EQ(picked, ui::Font("arial", 16, 100));
}

TEST_F(FontDlgTest, LaysOutThreeCaptionedListsTheSampleAndTheButtons) {
    // A sample font that measures nothing keeps the sample's unit at 1 too.
    FontDlg dlg(ui::Font("Fake Sans", 0, 400), "Font");
    std::vector<ui::Rect> frames;
    // Finds the list frames by their type, in the order the dialog holds its widgets. The widths
    // checked below depend on that order being family, style, size.
    for (ui::Widget* widget : dlg.widgets())
        if (auto* frame = dynamic_cast<FontDlg::ItemList*>(widget))
            frames.push_back(frame->rect());
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[0].width, 210);
    EXPECT_EQ(frames[1].width, 120);
    EXPECT_EQ(frames[2].width, 60);
    for (const ui::Rect& frame : frames) {
        EXPECT_EQ(frame.height, 280);
        EXPECT_EQ(frame.y, frames[0].y);
    }
    EXPECT_EQ(frames[0].x, 12);
    EXPECT_EQ(frames[1].x, 12 + 210 + 10);
    EXPECT_EQ(frames[2].x, 12 + 210 + 10 + 120 + 10);
    EXPECT_EQ(dlg.clientSize().width, 12 + 210 + 10 + 120 + 10 + 60 + 12);
    const ui::Rect sample = dlg.sample().rect();
    EXPECT_EQ(sample.height, dlg.sample().defaultHeight());
    const ui::Rect ok = dlg.getButton(ui::ModalOk)->rect();
    EXPECT_EQ(ok.y, sample.y + sample.height + 12);
    EXPECT_EQ(dlg.clientSize().height, ok.y + ok.height + 12);
}

TEST_F(FontDlgTest, TheSampleShowsTheProgramNameCentredInAFaintOutline) {
    FontDlg dlg(ui::Font("Fake Sans", 12, 400), "Font");
    SampleCtrl& sample = dlg.sample();
    EXPECT_TRUE(sample.isTransparent());
    EXPECT_FALSE(sample.isTabStop());
    kvtest::RecordingPainter recorder;
    sample.draw(recorder.painter(), {0, 0, 200, 34});
    std::vector<std::string> texts;
    bool outlined = false;
    for (const kvtest::PaintCall& call : recorder.calls()) {
        if (call.op == "text")
            texts.push_back(call.text);
        if (call.op == "stroke") {
            // A stroke made with anything but a plain colour stops the test here, before the null
            // pointer is used.
            const auto* pen = std::get_if<ui::ColorBrush>(&call.paint);
            ASSERT_NE(pen, nullptr);
            EXPECT_EQ(pen->color, Color::fromRgb(0, 0, 0, 25));
            outlined = true;
        }
    }
    // The loop passes as well when no stroke is drawn at all, so the flag is what proves that
    // there was an outline.
    EXPECT_TRUE(outlined);
    EXPECT_EQ(texts, std::vector<std::string>{"KV Librarian"});
}

} // namespace
