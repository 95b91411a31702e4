/*
 * Handles the mouse for both colour pickers and paints the hue and saturation field. A press or
 * drag runs pick, which asks the derived class for the colour under the pointer, stores it in hsl
 * and repaints; then hslChanged tells the owner, or hslChosen after a double click. SpectrumCtrl
 * paints its field into a cache on resize, so draw only copies that and adds the cross-hair.
 */
#include "ui_dialogs/pickers/ColorWidgets.h"

#include "ui/themes/ColorSettings.h"
#include "ui/windows/Window.h"

#include <algorithm>

// Cuts to whole pixels, so small measures can become 0: 1.5 units give 1 at a scale of 1 and 0 at
// 0.5.
int PickerUnits(const ui::Scaler& scaler, float units) {
    return int(units * scaler.scaleUIX());
}

ColorWidget::ColorWidget(ui::Window& window) : ui::Widget(window, "") {
    setTabStop(false);
}

ColorWidget::~ColorWidget() = default;

int ColorWidget::defaultHeight() const {
    // Scaling one cell before multiplying keeps the height a whole number of cells: at 1.25 a cell
    // is 7 and the height 259.
    return PickerUnits(*this, 6) * 37;
}

void ColorWidget::pick(const MouseEvent& event) {
    hsl = pointToHSL({float(event.x), float(event.y)});
    // The parent repaints, because the area may be larger than this widget.
    parent()->invalidateRect(augmentedRect());
}

void ColorWidget::onMouseDown(const MouseEvent& event) {
    m_dragging = true;
    pick(event);
    hslChanged(hsl);
}

void ColorWidget::onMouseMove(const MouseEvent& event) {
    if (!m_dragging)
        return;
    pick(event);
    hslChanged(hsl);
}

void ColorWidget::onMouseUp(const MouseEvent&) {
    m_dragging = false;
    // Brings back the cross-hair, which SpectrumCtrl leaves out while dragging.
    invalidate();
}

void ColorWidget::onMouseDoubleClick(const MouseEvent& event) {
    pick(event);
    hslChosen(hsl);
}

SpectrumCtrl::SpectrumCtrl(ui::Window& window) : ColorWidget(window) {}

SpectrumCtrl::~SpectrumCtrl() = default;

int SpectrumCtrl::defaultWidth() const {
    return PickerUnits(*this, 4) * 74;
}

// Saturation runs from 1 at the top to 0 at the bottom, and lightness passes through unchanged.
// Points outside are clamped to the edge; in a width of 296, x 148 gives hue 0.5.
HSL SpectrumCtrl::pointToHSL(ui::Point point) const {
    auto [hue, saturation, lightness] = hsl;
    // Until the first size there is no field to point into: what it showed stays.
    if (m_cacheSize.width > 0)
        hue = std::clamp(point.x, 0.0f, m_cacheSize.width) / m_cacheSize.width;
    if (m_cacheSize.height > 0)
        saturation = 1 - std::clamp(point.y, 0.0f, m_cacheSize.height) / m_cacheSize.height;
    return {hue, saturation, lightness};
}

void SpectrumCtrl::onResize(ui::Size size) {
    // The cells use a fixed lightness of 0.5 and not the current colour, so only a new size makes
    // the cache stale.
    if (size == m_cacheSize)
        return;
    m_cacheSize = size;
    m_cache.createMemoryPainter(parent(), size, false);
    m_cache.beginDraw();
    // A cell of at least one pixel, so that a tiny UI unit still ends the loops.
    const int stepX = std::max(1, PickerUnits(*this, 4));
    const int stepY = std::max(1, PickerUnits(*this, 6));
    for (int i = 0; i < int(size.width); i += stepX)
        for (int j = 0; j < int(size.height); j += stepY)
            m_cache.fillRect(
                {float(i), float(j), float(stepX), float(stepY)},
                Color::fromHSL(float(i) / size.width, 1 - float(j) / size.height, 0.5f));
    m_cache.endDraw();
}

void SpectrumCtrl::draw(ui::Painter& painter, ui::Rect rect) {
    if (!m_cacheSize.toLocalRect().isEmpty())
        painter.blit(m_cache, rect);
    // The cross-hair would hide what the pointer drags over.
    if (dragging())
        return;
    // Near an edge the arms of the cross-hair would reach outside the field.
    painter.clip(m_cacheSize.toLocalRect());
    drawCrossHair(painter);
    painter.cancelClip();
}

void SpectrumCtrl::drawCrossHair(ui::Painter& painter) const {
    const auto [hue, saturation, lightness] = hsl;
    // Using the size less one puts a hue of 1 on the last column instead of just past it.
    const float cx = float(int(hue * (m_cacheSize.width - 1)));
    const float cy = float(int((1 - saturation) * (m_cacheSize.height - 1)));
    const float a = float(PickerUnits(*this, 1.5f));
    const float b = float(PickerUnits(*this, 4));
    const float g = float(PickerUnits(*this, 6));
    const Color color = colorSettings().darkColor();
    // At a scale of 1 each arm is 3 pixels wide and 6 long, leaving 9 open pixels in the middle.
    // The + 1 counts the centre pixel and keeps the arms symmetric around it.
    painter.fillRect({cx - a, cy - b - g, 2 * a + 1, g}, color);
    painter.fillRect({cx - a, cy + b + 1, 2 * a + 1, g}, color);
    painter.fillRect({cx - b - g, cy - a, g, 2 * a + 1}, color);
    painter.fillRect({cx + b + 1, cy - a, g, 2 * a + 1}, color);
}
