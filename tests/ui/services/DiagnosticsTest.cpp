/*
 * Draws the list of system colours into a recording painter and checks its rows. Each row is a
 * filled swatch followed by a text with the colour's name and value. The colours come from the
 * fake services of the test app, which a test sets before drawing: named theme colours first, then
 * the accent and the two menu colours.
 */
#include "ui/services/SystemDiagnostics.h"

#include "support/ui/RecordingPainter.h"
#include "support/ui/UiTestApp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class DiagnosticsTest : public testing::Test {
protected:
    // The colours of the swatches drawn and the texts beside them, in order.
    void drawn(ui::Rect rect, std::vector<Color>& swatches, std::vector<std::string>& texts) {
        kvtest::RecordingPainter rec;
        DrawSystemColors(rec.painter(), rect);
        for (const kvtest::PaintCall& call : rec.calls()) {
            // Other recorded calls are passed over. A swatch must be filled with a plain colour,
            // since std::get throws for another kind of brush.
            if (call.op == "fill" && call.shape == "rect")
                swatches.push_back(std::get<ui::ColorBrush>(call.paint).color);
            else if (call.op == "text")
                texts.push_back(call.text);
        }
    }

    // The app has to be declared before the reference, because members are initialised in this
    // order.
    kvtest::UiTestApp testApp;
    kvtest::FakeServices& services = testApp.services();
};

TEST_F(DiagnosticsTest, TheSystemColoursAreDrawnOneARowThemeColoursFirst) {
    services.namedColors = {{"theme_bg_color", Color::fromRgb(240, 240, 240)},
                            {"theme_fg_color", Color::fromRgb(10, 10, 10)}};
    std::vector<Color> swatches;
    std::vector<std::string> texts;
    drawn({0, 0, 300, 500}, swatches, texts);
    EXPECT_EQ(swatches, (std::vector<Color>{Color::fromRgb(240, 240, 240),
                                            Color::fromRgb(10, 10, 10), services.accent,
                                            services.selectedMenuItem, services.menuItemText}));
    ASSERT_EQ(texts.size(), 5u);
    EXPECT_EQ(texts[0], "theme_bg_color  Color(240,240,240,255)");
    // Index 3 follows the two theme colours and the accent.
    EXPECT_EQ(texts[3], "selected menu item  " + services.selectedMenuItem.dump());
}

TEST_F(DiagnosticsTest, RowsStopAtTheBottomOfTheRectangle) {
    services.namedColors = {{"a", Color()}, {"b", Color()}, {"c", Color()}};
    std::vector<Color> swatches;
    std::vector<std::string> texts;
    // Rows of 18 points: the third starts at 36, inside; the fourth at 54, below.
    drawn({0, 0, 300, 40}, swatches, texts);
    // The six colours would need six rows. A row is drawn if its top lies inside, so the third one
    // appears although it ends at 54, below the height of 40.
    EXPECT_EQ(texts.size(), 3u);
}

} // namespace
