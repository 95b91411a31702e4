/*
 * Draws panels into a recording painter and checks the calls, described as text, for a column, a
 * ghost and a row.
 */
#include "PanelFixture.h"
#include "support/ui/RecordingPainter.h"

namespace kvtest {
namespace {

Log Drawn(Panel& panel) {
    RecordingPainter recorder;
    panel.draw(recorder.painter(), {0, 0, 100, 22});
    Log calls;
    for (const PaintCall& call : recorder.calls())
        calls.push_back(call.describe());
    return calls;
}

TEST_F(PanelTest, AGhostDrawsNothingAndARowFillsItsRect) {
    EXPECT_FALSE(Drawn(*panel).empty()) << "a column draws the theme's background";
    panel->setGhost(true);
    EXPECT_EQ(Drawn(*panel), Log{});
    EXPECT_EQ(panel->margins().left, 0);

    // A separate panel, without the ghost flag set above; its single fill spans the whole 100 x 22
    // rect that Drawn passes.
    Panel row(rig.window, ui::Horizontal);
    EXPECT_EQ(Drawn(row), Log{"fill rect 0 0 100 22"});
}

} // namespace
} // namespace kvtest
