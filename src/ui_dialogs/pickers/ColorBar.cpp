/*
 * Paints the lightness bar with its arrow marker, the plain colour swatch and a free-standing
 * horizontal arrow. BarCtrl supplies the geometry for the mouse handling in ColorWidget:
 * pointToHSL turns a height into a lightness, and augmentedRect names the area to repaint. Light
 * is at the top in both pointToHSL and draw, so the two must change together.
 */
#include "ui_dialogs/pickers/ColorWidgets.h"

#include "ui/painting/DrawingHelpers.h"
#include "ui/themes/ColorSettings.h"
#include "ui/windows/Window.h"

#include <algorithm>
#include <array>

namespace {

// Fills with the current pen colour, so the caller sets that colour first.
void FillTriangle(ui::Painter& painter, const std::array<ui::Point, 3>& points) {
    painter.brushFromPen();
    painter.drawPolygon(points, 0);
}

} // namespace

void ui::DrawHorArrow(Painter& painter, Rect rect, bool pointingRight) {
    if (!(rect.width > 0 && rect.height > 0))
        return;
    const int h = int(rect.height);
    // Half the height, rounded up, is the arrow's width: a height of 7 gives a width of 4 with the
    // tip 3 below the top.
    const int half = (h + 1) / 2;
    const float x0 = rect.x + float(int((rect.width - float(half)) * 0.5f));
    const float y = rect.y;
    if (pointingRight)
        FillTriangle(painter, {{{x0, y}, {x0 + half, y + float(h / 2)}, {x0, y + h}}});
    else
        FillTriangle(painter, {{{x0 + half, y}, {x0, y + float(h / 2)}, {x0 + half, y + h}}});
}

BarCtrl::BarCtrl(ui::Window& window) : ColorWidget(window) {}

BarCtrl::~BarCtrl() = default;

int BarCtrl::defaultWidth() const {
    // Each part is cut to whole pixels by itself, as in draw. At a scale of 1.25 this is 20 + 17 +
    // 2 = 39, and draw gets back a bar of exactly 20.
    return PickerUnits(*this, 4) * 4 + PickerUnits(*this, 14) + PickerUnits(*this, 2);
}

HSL BarCtrl::pointToHSL(ui::Point point) const {
    auto [hue, saturation, lightness] = hsl;
    const float height = float(int(rect().height));
    // Without a height there is no bar to point into: the lightness stays.
    if (height > 0)
        lightness = 1 - std::clamp(point.y, 0.0f, height) / height;
    return {hue, saturation, lightness};
}

// The arrow sticks out above and below the widget at the ends of the bar, so the area grows by the
// arrow's size both ways. Cutting the top at 0 leaves the bottom alone: y 10, height 222 and 14
// extra give top 0 and height 246.
ui::Rect BarCtrl::augmentedRect() const {
    const ui::Rect r = rect();
    const float t = float(PickerUnits(*this, 14));
    const float top = std::max(0.0f, r.y - t);
    return {std::max(0.0f, r.x), top, std::max(0.0f, r.width),
            std::max(0.0f, r.y + r.height + t - top)};
}

void BarCtrl::draw(ui::Painter& painter, ui::Rect rect) {
    const auto [hue, saturation, lightness] = hsl;
    const int t = PickerUnits(*this, 14);
    const int gap = PickerUnits(*this, 2);
    const float barWidth = float(int(rect.width - float(t) - float(gap)));
    // At least one pixel, or a tiny scale would make the loop endless.
    const int step = std::max(1, PickerUnits(*this, 6));
    for (int i = 0; i < int(rect.height); i += step)
        painter.fillRect({0, float(i), barWidth, float(step)},
                         Color::fromHSL(hue, saturation, 1 - float(i) / rect.height));
    const ui::ColorSettings& colors = colorSettings();
    painter.setColor(isOnPanel() ? colors.panelTextColor() : colors.darkColor());
    if (t < 1)
        return;
    // Centres the arrow on the row of the lightness. With a height of 222 and an arrow of 14,
    // lightness 1 gives -7 and lightness 0 gives 214.
    const float y0 = float(int((rect.height - 1) * (1 - lightness)) - t / 2);
    const int half = (t + 1) / 2;
    const float x0 = barWidth + float(gap) + float(int(float(t - half) / 2));
    FillTriangle(painter, {{{x0 + half, y0}, {x0, y0 + float(t / 2)}, {x0 + half, y0 + t}}});
}

ColorCtrl::ColorCtrl(ui::Window& window) : ui::Widget(window, "") {
    setTabStop(false);
}

ColorCtrl::~ColorCtrl() = default;

void ColorCtrl::draw(ui::Painter& painter, ui::Rect rect) {
    ui::DrawColorRect(painter, rect, color, std::nullopt, std::nullopt,
                      ui::ColorSettings::BoxRadius(painter));
}
