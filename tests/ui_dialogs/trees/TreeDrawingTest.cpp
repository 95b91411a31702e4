/*
 * Checks what a tree row paints: the selection behind it, its icon or check box, and its label.
 * Each test builds a tree in the fixture's window, adds nodes and sends one row through a
 * recording painter. Two helpers return the recorded calls, one for the background alone and one
 * for the whole item, and the tests compare their count, order, coordinates and colours. The label
 * comes last in these lists, so the check box tests count back from the end.
 */
#include "ui_dialogs/trees/TreeViewFixture.h"

#include "support/ui/RecordingPainter.h"
#include "ui/themes/ColorSettings.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using kvtest::PaintCall;
using kvtest::TestTree;
using Node = NTreeView::Node;

class TreeDrawingTest : public kvtest::TreeViewFixture {
protected:
    // Nothing is filtered here, so an empty result means that the node got no selection at all.
    std::vector<PaintCall> background(NTreeView& tree, Node* node) {
        kvtest::RecordingPainter recorder;
        tree.drawItemBackground(recorder.painter(), kRow, node);
        return recorder.calls();
    }
    // The calls that put something on the row: fills, strokes, text and images.
    std::vector<PaintCall> item(NTreeView& tree, Node* node, ui::Rect row = kRow) {
        kvtest::RecordingPainter recorder;
        tree.onDrawItem(recorder.painter(), row, node);
        std::vector<PaintCall> out;
        for (const PaintCall& call : recorder.calls())
            if (call.op == "fill" || call.op == "stroke" || call.op == "text" ||
                call.op == "raster")
                out.push_back(call);
        return out;
    }
    // std::get throws if the call was painted with anything but a plain colour, which fails the
    // test instead of comparing a wrong value.
    static Color ColorOf(const PaintCall& call) {
        return std::get<ui::ColorBrush>(call.paint).color;
    }

    // Can serve as a default argument above its own declaration, because default arguments are
    // compiled as if the class were complete. The height of 21 sets numbers in the tests: the
    // corner radius 4.2 is a fifth of it, and a 16-unit icon leaves 5 to share above and below.
    static constexpr ui::Rect kRow{0, 0, 200, 21};
};

TEST_F(TreeDrawingTest, OnlyTheSelectedNodeOfATreeWithoutCheckModeGetsTheRoundedSelection) {
    TestTree tree(window);
    Node* a = tree.root.addItem("a", {});
    Node* b = tree.root.addItem("b", {});
    EXPECT_TRUE(background(tree, a).empty());
    tree.selectItem(a);
    EXPECT_TRUE(background(tree, b).empty());
    const std::vector<PaintCall> calls = background(tree, a);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].shape, "rounded");
    EXPECT_EQ(calls[0].values, (std::vector<float>{0, 0, 200, 21, 4.2f}));
    EXPECT_EQ(ColorOf(calls[0]), tree.colorSettings().selectedItemColor(false));
    // Node a was selected before the mode changed, so a selection made earlier must not show
    // either.
    tree.setSelectionMode(NTreeView::NoSelection);
    EXPECT_TRUE(background(tree, a).empty());

    TestTree checks(window, true);
    Node* c = checks.root.addItem("c", {});
    checks.selectItem(c);
    EXPECT_TRUE(background(checks, c).empty());
}

TEST_F(TreeDrawingTest, AnOwnSelectionColourIsHalvedWithoutTheFocus) {
    TestTree tree(window);
    Node* a = tree.root.addItem("a", {});
    tree.selectItem(a);
    tree.selectionColor = [] { return Color::fromRgb(10, 20, 30, 200); };
    // Without the focus only the alpha changes: 200 / 2 = 100.
    EXPECT_EQ(ColorOf(background(tree, a).at(0)), Color::fromRgb(10, 20, 30, 100));
    tree.setFocused();
    EXPECT_EQ(ColorOf(background(tree, a).at(0)), Color::fromRgb(10, 20, 30, 200));
    // With no function set, the colour comes from the theme again, now in its focused variant.
    tree.selectionColor = nullptr;
    EXPECT_EQ(ColorOf(background(tree, a).at(0)), tree.colorSettings().selectedItemColor(true));
}

TEST_F(TreeDrawingTest, AnIconSitsFiveInAndCentredWithTheLabelFiveUnitsAfterIt) {
    TestTree tree(window);
    NodeData data;
    data.icon = 1;
    Node* node = tree.root.addItem("Piano", data);
    const std::vector<PaintCall> calls = item(tree, node);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].op, "raster");
    // The top is (21 - 16) / 2 = 2.5, rounded down to 2. Only the first four values, the
    // rectangle, are compared.
    EXPECT_EQ(std::vector<float>(calls[0].values.begin(), calls[0].values.begin() + 4),
              (std::vector<float>{5, 2, 16, 16}));
    EXPECT_EQ(calls[1].op, "text");
    // 5 of margin + 16 of icon + 5 of gap = 26.
    EXPECT_EQ(calls[1].values.at(0), 26);
    EXPECT_EQ(calls[1].text, "Piano");
    const Color text = tree.colorSettings().textColorFor(tree.colorSettings().controlColor());
    EXPECT_EQ(calls[1].run.color, text);
    EXPECT_NE(calls[1].run.align & ui::TextLeft, 0u);
}

TEST_F(TreeDrawingTest, WithoutAUsableIconTheLabelStartsFiveIn) {
    TestTree tree(window);
    tree.addIcon("no such icon.png");
    // No icon may leave a gap behind: the only call is the text, at 5 rather than 26.
    for (int icon : {-1, 2, 3}) {
        NodeData data;
        data.icon = icon;
        const std::vector<PaintCall> calls = item(tree, tree.root.addItem("x", data));
        ASSERT_EQ(calls.size(), 1u) << icon;
        EXPECT_EQ(calls[0].values.at(0), 5) << icon;
    }
    // A row no wider than the margin leaves no room for the label.
    EXPECT_TRUE(item(tree, tree.root.children[0].get(), {-2, 0, 5, 21}).empty());
}

TEST_F(TreeDrawingTest, CheckBoxesShowTheStateInsteadOfTheIcon) {
    TestTree tree(window, true);
    NodeData data;
    data.icon = 0;
    Node* node = tree.root.addItem("Bank", data);
    const std::vector<PaintCall> empty = item(tree, node);
    ASSERT_FALSE(empty.empty());
    for (const PaintCall& call : empty)
        EXPECT_NE(call.op, "raster");
    EXPECT_EQ(empty.back().op, "text");
    EXPECT_EQ(empty.back().values.at(0), 26);
    node->data.state = CheckBoxPartly;
    const std::vector<PaintCall> partly = item(tree, node);
    // The partly mark is a single extra call between the box and the label, hence the index size()
    // - 2. Its inset is 16 * 0.3 = 4.8, cut to 4, so it starts at 5 + 4 = 9 and 2 + 4 = 6 and
    // measures 16 - 8 = 8.
    ASSERT_EQ(partly.size(), empty.size() + 1);
    // Less 0.3 of the side, rounded down, on each side of the 16-point box at (5, 2).
    EXPECT_EQ(partly[partly.size() - 2].values, (std::vector<float>{9, 6, 8, 8}));
    node->data.state = CheckBoxChecked;
    const std::vector<PaintCall> checked = item(tree, node);
    EXPECT_GT(checked.size(), empty.size());
    EXPECT_EQ(checked[checked.size() - 2].op, "stroke");
}

TEST_F(TreeDrawingTest, ACheckableNodeHasABoxInATreeWithoutCheckMode) {
    TestTree tree(window);
    NodeData data;
    data.icon = 1;
    data.checkable = true;
    const std::vector<PaintCall> calls = item(tree, tree.root.addItem("x", data));
    for (const PaintCall& call : calls)
        EXPECT_NE(call.op, "raster");
    // The box takes the same room as an icon, so the label stays at 26.
    EXPECT_EQ(calls.back().values.at(0), 26);
}

} // namespace
