/*
 * Measures, places, paints and hit-tests a single tab. placeItem computes the rectangle from the
 * text and the owner's height, scale and margin factor; draw hands it to the theme's painter and
 * keeps the outline that comes back. Hit testing and the editor rectangle use that outline, so
 * they follow the last paint, not the last placing.
 */
#include "ui/painting/Painter.h"
#include "ui/painting/TextMetrics.h"
#include "ui/themes/ColorSettings.h"
#include "ui_dialogs/bars/TabCtrl.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace {

float Trunc(float v) {
    return std::trunc(v);
}

// The outline's bounding box with its minimum corner floored; the maximum starts at 0.
ui::Rect OutlineBox(const std::vector<ui::Point>& outline) {
    float minX = std::numeric_limits<float>::infinity();
    float minY = minX;
    float maxX = 0;
    float maxY = 0;
    for (const ui::Point& p : outline) {
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
    // Only the minimum is rounded, so the size can keep a fraction: x from 10.6 to 50.5 gives 10
    // and a width of 40.5.
    minX = std::floor(minX);
    minY = std::floor(minY);
    return {minX, minY, maxX - minX, maxY - minY};
}

} // namespace

bool PointInPolygon(const std::vector<ui::Point>& polygon, ui::Point p) {
    bool inside = false;
    // j starts at the last point, so the first edge is the closing one. An empty polygon never
    // enters the loop and contains nothing.
    for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const ui::Point a = polygon[i];
        const ui::Point b = polygon[j];
        // The first test skips horizontal edges, so the division never meets a zero height, and it
        // counts a vertex shared by two edges consistently. For the edge (10,0) to (20,10) and the
        // point (12,5) the crossing is at x 15, right of the point, so it counts.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

TabCtrl_Item::TabCtrl_Item(TabCtrl* tabs, int itemId, std::string caption)
    : owner(tabs), id(itemId), text(std::move(caption)) {}

bool TabCtrl_Item::underMouse(ui::Point p) const {
    return PointInPolygon(outline, p);
}

int TabCtrl_Item::placeItem(int x, float shrink) {
    const float u = owner->scaleUIX();
    const float h = float(owner->height());
    const float margin = owner->tabMarginFactor();
    // Measured in the selected tab's heavier weight, so selecting a tab never changes its width.
    const ui::Font font = owner->tabItemFont().weighted(300);
    const float textWidth = GetTextWidthF(owner->scaleDPI(), font, text);
    // Text plus padding is capped at 150 units. At scale 1 a text of 60.2 gives 61 + 8 = 69, while
    // one of 200 gives 150 and is cut with an ellipsis when painted.
    const float base = std::min(std::ceil(textWidth) + 2 * Trunc(4 * u), Trunc(150 * u));
    int width = 0;
    int advance = 0;
    if (owner->direction() == TabCtrl::LineBelow) {
        // At scale 1, height 28 and margin factor 1, a base of 69 gives 69 + 3 + 21 = 93 and an
        // advance of 90. Shrinking affects the width, not the overlap.
        width = int(Trunc(base + Trunc(3 * u) + 0.75f * h * margin) * shrink);
        advance = width - int(Trunc(3 * u));
    } else {
        // The slanted sides depend on the height: 22 gives 8, so a base of 69 becomes 90 wide and
        // the next tab starts 80 further on.
        const float slant = Trunc(0.381966f * h);
        width = int(Trunc(base + 2 * slant + 0.25f * h * margin) * shrink);
        advance = width - int(Trunc(2 * u)) - int(slant);
    }
    rect = {float(x), 0, float(width), h};
    return advance;
}

void TabCtrl_Item::draw(ui::Painter& painter, Color lineColor) {
    const ui::ColorSettings& cs = owner->colorSettings();
    const bool below = owner->direction() == TabCtrl::LineBelow;
    // The colour function is called at each paint, so its result may change between paints.
    const std::optional<Color> fill = tabColor ? std::optional<Color>(tabColor()) : std::nullopt;
    outline = cs.drawTabItem(painter, rect, false, lineColor, below, selected, hovered, fill);
    const float u = owner->scaleUIX();
    const ui::Rect box = OutlineBox(outline);
    ui::Rect textBox = below ? box : rect;
    const float inset = Trunc(4 * u);
    textBox.x += inset;
    textBox.width -= 2 * inset;
    if (!below) {
        const float v = std::max(std::floor(u), 1.0f);
        // The top edge moves and the height makes up for it, so the bottom stays put; the centred
        // text sits slightly higher on the selected tab.
        textBox.y += selected ? -v : v;
        textBox.height += selected ? v : -v;
    }
    const ui::Font font = owner->tabItemFont();
    painter.setFont(selected ? font.weighted(300) : font);
    painter.setColor(cs.buttonTextColor());
    painter.drawText(textBox, text, ui::TextHCenter | ui::TextVCenter, {0, ui::TextEllipsisEnd, 0});
    const float three = Trunc(3 * u);
    const ui::Rect at = owner->rect();
    editRect.width = std::round(box.width) - 2 * three;
    // The editor has its own height, centred in the outline's box: at scale 1 it is 20 high, and a
    // box of 28 puts it 4 down.
    editRect.height = Trunc(22 * u) - Trunc(2 * u);
    editRect.x = at.x + box.x + three;
    editRect.y = at.y + box.y + Trunc((std::round(box.height) - editRect.height) * 0.5f);
}
