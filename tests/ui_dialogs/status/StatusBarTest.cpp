/*
 * Tests a StatusBar, a horizontal row of RichLabel panes with a separator line between neighbours.
 * Panes are added in order with a weight that decides their share of the width, and one of them
 * can be made the ready pane, which the bar remembers apart from the list. Text then reaches a
 * pane by its index or goes to the ready pane, and the tests read it back from the pane's blocks.
 * Layout is checked through the row's children and the rectangles they get once the bar has a
 * size.
 */
#include "ui_dialogs/status/StatusBar.h"

#include "support/ui/FakePainting.h"
#include "support/ui/RecordingPainter.h"
#include "support/ui/UiTestApp.h"
#include "ui/TestWindows.h"
#include "ui/layout/BoxLayout.h"
#include "ui/widgets/Lines.h"

#include <gtest/gtest.h>

namespace {

class StatusBarTest : public testing::Test {
protected:
    StatusBarTest() { testApp.app().setFont(ui::Font("Fake Sans", 12, 400)); }

    // The texts of the pane's blocks, joined.
    static std::string shown(const RichLabel& pane) {
        std::string out;
        for (const RichText::Block& block : pane.richText.blocks)
            out += block.text;
        return out;
    }

    kvtest::ScopedFakePainting painting;
    kvtest::UiTestApp testApp;
    kvtest::UnitWindow window;
    StatusBar bar{window};
};

TEST_F(StatusBarTest, ANewBarIsAnEmptyRowTwentyTwoUnitsHighThatDrawsNothing) {
    ui::BoxLayout* row = bar.widgetLayout();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->direction(), ui::Horizontal);
    EXPECT_EQ(row->margins().left, 5);
    EXPECT_EQ(row->margins().top, 0);
    EXPECT_EQ(row->margins().right, 5);
    EXPECT_EQ(row->margins().bottom, 0);
    EXPECT_EQ(row->spacing(), 0);
    EXPECT_EQ(row->childCount(), 0u);
    EXPECT_EQ(bar.defaultHeight(), 22);
    EXPECT_EQ(bar.accessibilityId(), 2);
    EXPECT_EQ(bar.accessibilityName(), "StatusBar");
    EXPECT_EQ(bar.readyPane, nullptr);
    // The bar gets a real size first, so that an empty recording means there is nothing to draw
    // and not that there is no area to draw in.
    bar.setRect({0, 0, 200, 22});
    kvtest::RecordingPainter recorder;
    bar.draw(recorder.painter(), bar.localRect());
    EXPECT_TRUE(recorder.calls().empty());
}

TEST_F(StatusBarTest, EveryPaneButTheFirstHasASeparatorBeforeIt) {
    bar.addPane(1);
    bar.addPane(1);
    bar.addPane(2);
    ASSERT_EQ(bar.panes.size(), 3u);
    const ui::BoxLayout* row = bar.widgetLayout();
    ASSERT_EQ(row->childCount(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        ui::Widget* widget = row->child(i)->widget();
        auto* line = dynamic_cast<ui::VerLine*>(widget);
        // The row holds pane, line, pane, line, pane: odd places are separators, and an even place
        // i belongs to pane i / 2, so child 4 is the third pane.
        EXPECT_EQ(line != nullptr, i % 2 == 1) << i;
        if (line != nullptr) {
            EXPECT_EQ(line->thickness, 13);
            EXPECT_DOUBLE_EQ(line->fraction, 0.63);
        } else {
            EXPECT_EQ(widget, bar.panes[i / 2]);
        }
    }
}

TEST_F(StatusBarTest, PanesShareTheSpareWidthByTheirWeights) {
    bar.addPane(1);
    bar.addPane(2);
    // Margins 5 + 5 and one separator of 13 leave 300 points.
    bar.setRect({0, 0, 323, 22});
    // Weights 1 and 2 split the 300 points into 100 and 200. The second pane starts after the left
    // margin, the first pane and the separator: 5 + 100 + 13 = 118.
    EXPECT_EQ(bar.panes[0]->rect(), (ui::Rect{5, 0, 100, 22}));
    EXPECT_EQ(bar.panes[1]->rect(), (ui::Rect{118, 0, 200, 22}));
}

TEST_F(StatusBarTest, TheReadyPaneSaysReadyWhenItHasNothingElseToSay) {
    // An ordinary pane goes in first, so that the ready pane is not simply the pane at index 0.
    bar.addPane(1);
    RichLabel* ready = bar.addReady(1);
    EXPECT_EQ(bar.readyPane, ready);
    EXPECT_EQ(bar.panes.back(), ready);
    EXPECT_EQ(shown(*ready), "Ready");
    bar.setReadyText("Receiving bank A");
    EXPECT_EQ(shown(*ready), "Receiving bank A");
    ASSERT_EQ(ready->richText.blocks.size(), 1u);
    EXPECT_FALSE(ready->richText.blocks[0].bold);
    EXPECT_FALSE(ready->richText.blocks[0].underline);
    // The block carries no colour function, which leaves its colour to the label.
    EXPECT_FALSE(ready->richText.blocks[0].color);
    // An empty text brings the default back instead of leaving the pane blank.
    bar.setReadyText("");
    EXPECT_EQ(shown(*ready), "Ready");
}

TEST_F(StatusBarTest, TextGoesToThePaneOfTheIndex) {
    bar.addPane(1);
    bar.addPane(1);
    // Leftover content shows that setText replaces the blocks and does not append to them.
    bar.panes[0]->addText("old");
    bar.setText(0, "plain");
    EXPECT_EQ(shown(*bar.panes[0]), "plain");
    ASSERT_EQ(bar.panes[0]->richText.blocks.size(), 1u);
    EXPECT_FALSE(bar.panes[0]->richText.blocks[0].bold);

    RichText sysex;
    sysex.addColorText("F0 ", [] { return Color::fromRgb(200, 0, 0); });
    sysex.addColorText("F7", [] { return Color::fromRgb(0, 0, 200); });
    bar.setText(1, sysex);
    ASSERT_EQ(bar.panes[1]->richText.blocks.size(), 2u);
    EXPECT_EQ(bar.panes[1]->richText.blocks[1].color(), Color::fromRgb(0, 0, 200));
    // The space counts too: three characters plus two, at 6 points each.
    EXPECT_EQ(bar.panes[1]->textWidth, 30);
}

TEST_F(StatusBarTest, AnIndexThatNamesNoPaneAndAReadyTextWithoutReadyPaneAreIgnored) {
    // Without panes even index 0 names nothing, and both calls must return quietly.
    bar.setText(0, "nothing there");
    bar.setReadyText("no ready pane");
    bar.addPane(1);
    bar.setText(0, "kept");
    RichText rich;
    rich.addText("lost");
    // With a single pane only 0 is valid, so 1 is the index just past the end. Both forms of
    // setText have to check the range for themselves.
    for (int index : {-1, 1, 7}) {
        bar.setText(index, "lost");
        bar.setText(index, rich);
    }
    bar.setReadyText("still no ready pane");
    EXPECT_EQ(shown(*bar.panes[0]), "kept");
}

} // namespace
