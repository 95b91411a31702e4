/*
 * Checks how the message signs are drawn, using a painter that records its calls instead of
 * producing pixels. Each call keeps its operation, shape, numbers and paint, and two helpers
 * reduce the list to the fill colours and to whether the shapes stay within bounds.
 */
#include "ui_dialogs/messages/MessageIcon.h"

#include "support/ui/RecordingPainter.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

namespace {

using kvtest::PaintCall;

// The colours of the filled shapes, in order.
std::vector<Color> FillColours(const std::vector<PaintCall>& calls) {
    // Fills painted with anything but a plain colour brush are left out.
    std::vector<Color> out;
    for (const PaintCall& call : calls)
        if (call.op == "fill")
            if (const auto* brush = std::get_if<ui::ColorBrush>(&call.paint))
                out.push_back(brush->color);
    return out;
}

// Every number of the drawn shapes lies inside the square [lo, hi] in both directions.
bool InsideSquare(const std::vector<PaintCall>& calls, float lo, float hi) {
    for (const PaintCall& call : calls) {
        for (const ui::Path::Segment& seg : call.segments)
            if (seg.to.x < lo || seg.to.x > hi || seg.to.y < lo || seg.to.y > hi)
                return false;
        // An ellipse keeps its numbers in the values, x and y first. The size test guards against
        // a shorter list.
        if (call.shape == "ellipse")
            for (size_t i = 0; i < 2 && i < call.values.size(); ++i)
                if (call.values[i] < lo || call.values[i] > hi)
                    return false;
    }
    return true;
}

TEST(MessageIconTest, EachSignFillsItsShapeInItsColourWithinTheSquare) {
    struct Case {
        ui::MBIcon kind;
        std::string firstShape;
        Color firstColour;
        std::string markOp;
    };
    const Case cases[] = {
        {ui::MBIconError, "ellipse", Color::fromRgb(214, 48, 49), "stroke"},
        {ui::MBIconWarning, "path", Color::fromRgb(246, 185, 59), "stroke"},
        {ui::MBIconInfo, "ellipse", Color::fromRgb(45, 125, 210), "stroke"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.kind));
        kvtest::RecordingPainter rec;
        ui::DrawMessageSign(rec.painter(), c.kind, {10, 20, 48, 48});
        // Needed before front() below, and because the bounds check is true for an empty list.
        ASSERT_FALSE(rec.calls().empty());
        EXPECT_EQ(rec.calls().front().op, "fill");
        // Compares only the beginning, so the recorded shape may carry more text after its name.
        EXPECT_EQ(rec.calls().front().shape.substr(0, c.firstShape.size()), c.firstShape);
        const std::vector<Color> fills = FillColours(rec.calls());
        ASSERT_FALSE(fills.empty());
        EXPECT_EQ(fills.front(), c.firstColour);
        // The mark inside is drawn in a second colour.
        bool marked = false;
        // One stroke in a colour other than the sign's first fill is enough.
        for (const PaintCall& call : rec.calls())
            if (call.op == c.markOp)
                if (const auto* pen = std::get_if<ui::ColorBrush>(&call.paint))
                    marked = marked || pen->color != c.firstColour;
        EXPECT_TRUE(marked);
        // Within x 10..58 and y 20..68: both lie in 10..68.
        EXPECT_TRUE(InsideSquare(rec.calls(), 10, 68));
    }
}

TEST(MessageIconTest, NoSignDrawsNothingAndANonSquareRectCentresTheSign) {
    kvtest::RecordingPainter rec;
    ui::DrawMessageSign(rec.painter(), ui::MBIconNone, {0, 0, 48, 48});
    EXPECT_TRUE(rec.calls().empty());

    // The rectangle is 100 wider than it is high, so a 48 square centred in it starts at x 50 and
    // has its middle at 50 + 24 = 74.
    kvtest::RecordingPainter wide;
    ui::DrawMessageSign(wide.painter(), ui::MBIconError, {0, 0, 148, 48});
    ASSERT_FALSE(wide.calls().empty());
    const PaintCall& disc = wide.calls().front();
    ASSERT_EQ(disc.shape, "ellipse");
    // The values are x, y, width and height, so the middle is x + width / 2.
    ASSERT_GE(disc.values.size(), 4u);
    // Centred at x 74.
    EXPECT_NEAR(disc.values[0] + disc.values[2] / 2, 74.0f, 0.01f);
    EXPECT_NEAR(disc.values[1] + disc.values[3] / 2, 24.0f, 0.01f);
}

} // namespace
