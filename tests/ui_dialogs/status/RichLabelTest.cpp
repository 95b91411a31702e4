/*
 * Drives a RichLabel, a label that lays text and link blocks side by side on one line, through a
 * fake text engine and a recording painter, so that widths and positions are exact numbers. Blocks
 * go in through the label's adding and setting calls, and the tests then read the resulting
 * rectangles and text width or draw the label and look at the recorded text calls. Mouse tests
 * send moves and clicks at points worked out from those widths. A clicked link ends up either in
 * the launch list of the test services or in the linkClicked signal, and the tests watch both
 * ends.
 */
#include "ui_dialogs/status/RichLabel.h"

#include "support/ui/FakePainting.h"
#include "support/ui/RecordingPainter.h"
#include "support/ui/UiTestApp.h"
#include "ui/TestWindows.h"
#include "ui/WidgetEvents.h"
#include "ui/themes/ColorSettings.h"

#include <gtest/gtest.h>

namespace {

using kvtest::PaintCall;

// The fake text engine makes each character of the 12-point font 6 points wide, 6.6 when bold.
class RichLabelTest : public testing::Test {
protected:
    // The expected widths rest on this font and the positions are local to the label: the
    // rectangle starts at (10, 5) in the window, yet the first block is expected at (0, 0).
    RichLabelTest() {
        testApp.app().setFont(ui::Font("Fake Sans", 12, 400));
        label.setRect({10, 5, 100, 20});
    }
    // Draws into a fresh recorder and keeps the text calls alone, so that save, clip and restore
    // do not shift the indexes the tests use.
    std::vector<PaintCall> texts(ui::Widget& widget) {
        kvtest::RecordingPainter recorder;
        widget.draw(recorder.painter(), widget.localRect());
        std::vector<PaintCall> out;
        for (const PaintCall& call : recorder.calls())
            if (call.op == "text")
                out.push_back(call);
        return out;
    }
    // Returned by reference, because one test clears the list between links.
    std::vector<std::vector<std::string>>& launches() { return testApp.services().launches; }

    // The order matters: members are built from top to bottom and destroyed in reverse, so the
    // label goes before the window it was given, and the fake painting outlives them both.
    kvtest::ScopedFakePainting painting;
    kvtest::UiTestApp testApp;
    kvtest::UnitWindow window;
    RichLabel label{window};
};

TEST_F(RichLabelTest, ANewLabelIsEmptyTwoUnitsWideAndNeverTakesTheFocus) {
    EXPECT_TRUE(label.richText.blocks.empty());
    EXPECT_EQ(label.textWidth, 0);
    // The default width is the text width plus 2, which leaves 2 for an empty label and gives 45
    // for a text width of 43.
    EXPECT_EQ(label.defaultWidth(), 2);
    EXPECT_FALSE(label.isTabStop());
    EXPECT_TRUE(label.hasCursor());
    EXPECT_TRUE(texts(label).empty());
}

TEST_F(RichLabelTest, BlocksSitSideBySideEachMeasuredInItsOwnWeight) {
    label.addText("ab");
    label.addText("cd", true);
    label.addLink("efg", "all");
    ASSERT_EQ(label.blockRects.size(), 3u);
    EXPECT_EQ(label.blockRects[0], (ui::Rect{0, 0, 12, 20}));
    EXPECT_FLOAT_EQ(label.blockRects[1].x, 12);
    EXPECT_FLOAT_EQ(label.blockRects[1].width, 13.2f);
    // Positions keep their fraction: 12 + 13.2 puts the third block at 25.2, although the sum
    // behind textWidth has already been cut to 25 by then.
    EXPECT_FLOAT_EQ(label.blockRects[2].x, 25.2f);
    EXPECT_FLOAT_EQ(label.blockRects[2].width, 18);
    // The running sum is cut to whole points after every block: 12, 25, 43.
    EXPECT_EQ(label.textWidth, 43);
    EXPECT_EQ(label.defaultWidth(), 45);
}

TEST_F(RichLabelTest, AResizeGivesTheBlocksTheNewHeight) {
    label.addText("ab");
    label.setRect({10, 5, 100, 31.7f});
    // The height of 31.7 is cut to 31, while the width stays that of the text.
    EXPECT_EQ(label.blockRects[0], (ui::Rect{0, 0, 12, 31}));
}

TEST_F(RichLabelTest, EachBlockIsDrawnInItsColourWeightAndUnderlineFromWhereTheLastEnded) {
    const Color red = Color::fromRgb(200, 0, 0);
    label.addText("ab");
    label.addColorText(
        "cd", [red] { return red; }, true);
    label.addLink("efg", "all");
    const auto calls = texts(label);
    ASSERT_EQ(calls.size(), 3u);
    // The painter hands the backend the laid-out line: where it starts and how high it sits.
    EXPECT_EQ(calls[0].describe(), "text 0 1.6 12 15 ab");
    EXPECT_EQ(calls[1].text, "cd");
    EXPECT_FLOAT_EQ(calls[1].values[0], 12);
    EXPECT_EQ(calls[2].text, "efg");
    EXPECT_FLOAT_EQ(calls[2].values[0], 25.2f);
    EXPECT_EQ(calls[0].run.color, label.colorSettings().darkColor());
    EXPECT_EQ(calls[1].run.color, red);
    // A link brings its own fixed blue, while the plain block asks the colour settings and the
    // coloured one calls its function.
    EXPECT_EQ(calls[2].run.color, Color::fromRgb(0x00, 0x66, 0xCC));
    EXPECT_EQ(calls[0].run.font.weight, 400);
    EXPECT_EQ(calls[1].run.font.weight, 700);
    EXPECT_EQ(calls[2].run.font.weight, 400);
    EXPECT_FALSE(calls[0].run.underline);
    EXPECT_FALSE(calls[1].run.underline);
    EXPECT_TRUE(calls[2].run.underline);
    for (const PaintCall& call : calls) {
        // Bold and plain blocks must share this height, or a change of weight would make the line
        // jump.
        EXPECT_NEAR(call.values[1], 1.6f, 1e-3); // vertically centred in 20 points
        EXPECT_EQ(call.run.mode, ui::TextClip);
    }
}

TEST_F(RichLabelTest, OnAPanelPlainBlocksTakeThePanelTextColour) {
    class PanelLabel : public RichLabel {
    public:
        using RichLabel::RichLabel;
        // Overriding this answer is enough to switch the colour, so no real panel has to surround
        // the label.
        bool isOnPanel() const override { return true; }
    };
    PanelLabel onPanel(window);
    onPanel.setRect({0, 0, 50, 20});
    onPanel.addText("ab");
    // With at(0) a label that draws no text fails the test by an exception instead of reading past
    // the end.
    EXPECT_EQ(texts(onPanel).at(0).run.color, onPanel.colorSettings().panelTextColor());
}

TEST_F(RichLabelTest, TextWiderThanTheLabelIsCutAtItsRightEdgeNotWrapped) {
    // Forty characters of 6 points make 240, well over the label's 100.
    label.addText(std::string(40, 'x'));
    kvtest::RecordingPainter recorder;
    label.draw(recorder.painter(), label.localRect());
    const auto& calls = recorder.calls();
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(calls.front().op, "save");
    EXPECT_EQ(calls[1].describe(), "clip 0 0 100 20");
    EXPECT_EQ(calls.back().op, "restore");
    // One text call means one line. This draws the label a second time into a recorder of its own,
    // so the calls held above are untouched.
    EXPECT_EQ(texts(label).size(), 1u);
    EXPECT_EQ(label.blockRects[0].height, 20);
}

TEST_F(RichLabelTest, TheSettersReplaceTheBlocks) {
    label.addText("ab");
    label.setText("new", true, true);
    ASSERT_EQ(label.richText.blocks.size(), 1u);
    EXPECT_EQ(label.richText.blocks[0].text, "new");
    EXPECT_TRUE(label.richText.blocks[0].bold);
    EXPECT_TRUE(label.richText.blocks[0].underline);
    // Three bold characters of 6.6 points, which shows that the block is measured again in its new
    // weight.
    EXPECT_FLOAT_EQ(label.blockRects[0].width, 19.8f);

    RichText rich;
    rich.addColorText("x", [] { return Color::fromRgb(1, 2, 3); });
    rich.addLink("site", "http://example.com");
    label.setText(rich);
    // Emptying the source after handing it over proves that the label keeps its own copy of the
    // blocks.
    rich.clear();
    ASSERT_EQ(label.richText.blocks.size(), 2u);
    EXPECT_EQ(label.richText.blocks[0].color(), Color::fromRgb(1, 2, 3));
    EXPECT_EQ(label.richText.blocks[1].link, "http://example.com");
    // One character plus four, at 6 points each: 6 + 24.
    EXPECT_EQ(label.textWidth, 30);

    label.clear();
    EXPECT_TRUE(label.blockRects.empty());
    EXPECT_EQ(label.textWidth, 0);
}

TEST_F(RichLabelTest, HitTestingCountsBothEdgesOfABlock) {
    label.addText("ab");
    label.addLink("cd", "all");
    EXPECT_EQ(label.hitTest({0, 0}), 0);
    // The point x = 12 lies on the right edge of the first block and the left edge of the second,
    // and the earlier block wins. The bottom edge at 20 still counts as inside.
    EXPECT_EQ(label.hitTest({12, 20}), 0);
    EXPECT_EQ(label.hitTest({12.5f, 10}), 1);
    EXPECT_EQ(label.hitTest({24, 20}), 1);
    // The blocks end at 24, so the rest of the label to the right gives -1, as does a point just
    // above, below or left of them.
    EXPECT_EQ(label.hitTest({24.5f, 10}), -1);
    EXPECT_EQ(label.hitTest({5, 20.5f}), -1);
    EXPECT_EQ(label.hitTest({-0.5f, 5}), -1);
}

TEST_F(RichLabelTest, ThePointerIsAHandOnlyOverALinkBlock) {
    label.addText("ab");
    label.addLink("cd", "all");
    auto& cursors = testApp.services().cursors;
    MouseEvent move;
    // The text covers 0 to 12 and the link 12 to 24, so 6, 18 and 60 fall on text, link and empty
    // room.
    move.x = 6;
    move.y = 10;
    label.onMouseMove(move);
    EXPECT_EQ(cursors.back(), ui::MouseCursor::Arrow);
    move.x = 18;
    label.onMouseMove(move);
    EXPECT_EQ(cursors.back(), ui::MouseCursor::PointingHand);
    move.x = 60;
    label.onMouseMove(move);
    EXPECT_EQ(cursors.back(), ui::MouseCursor::Arrow);
}

TEST_F(RichLabelTest, WebAndMailLinksOpenWithTheSystemAsOneArgument) {
    // Spaces, quotes and a semicolon are in these links on purpose: each link must reach the
    // launched program as a single unchanged argument, which a command line split by a shell would
    // not give.
    const std::string links[] = {"http://example.com/a b?c=1&d=\"2\"",
                                 "mailto:info@example.com?subject=KV Librarian; rm -rf ~"};
    std::vector<std::string> emitted;
    label.linkClicked.connect([&emitted](const std::string& l) { emitted.push_back(l); });
    for (const std::string& link : links) {
        SCOPED_TRACE(link);
        launches().clear();
        // Replaces the blocks left by the previous link. The three characters take 18 points, so
        // the click at x = 20 lands in the link, which spans 18 to 42.
        label.setText("go ");
        label.addLink("here", link);
        kvtest::WidgetEvents(label).click(20, 10);
        ASSERT_EQ(launches().size(), 1u);
        EXPECT_EQ(launches()[0], (std::vector<std::string>{"xdg-open", link}));
    }
    // A link opened by the system must not be emitted as well, or a listener would handle it a
    // second time.
    EXPECT_TRUE(emitted.empty());
}

TEST_F(RichLabelTest, OtherLinksAreEmittedAndNotOpened) {
    // Secure web links included, and the prefixes count only in lower case.
    const std::string links[] = {"all", "https://example.com", "HTTP://example.com", "Mailto:x"};
    for (const std::string& link : links) {
        SCOPED_TRACE(link);
        std::vector<std::string> emitted;
        // A new label for each link starts without blocks, so the click at (3, 3) meets the link
        // just added.
        RichLabel other(window);
        other.setRect({0, 40, 100, 20});
        other.linkClicked.connect([&emitted](const std::string& l) { emitted.push_back(l); });
        other.addLink("link", link);
        kvtest::WidgetEvents(other).click(3, 3);
        EXPECT_EQ(emitted, (std::vector<std::string>{link}));
    }
    EXPECT_TRUE(launches().empty());
}

TEST_F(RichLabelTest, EveryMouseDownIsAClickButPlainTextAndEmptyRoomLeadNowhere) {
    int clicks = 0;
    std::vector<std::string> emitted;
    label.clicked.connect([&clicks] { ++clicks; });
    label.linkClicked.connect([&emitted](const std::string& l) { emitted.push_back(l); });
    label.addText("plain");
    label.addLink("x", "all");
    kvtest::WidgetEvents events(label);
    events.click(5, 5);
    // The text ends at 30 and the link at 36, so 90 is beyond both. The clicked signal fires there
    // all the same.
    events.click(90, 5);
    EXPECT_EQ(clicks, 2);
    EXPECT_TRUE(emitted.empty());
    EXPECT_TRUE(launches().empty());
}

} // namespace
