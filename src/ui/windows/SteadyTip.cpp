/*
 * Shows a short text over a window's widgets and clears it on a timer tick. Window::showTip stores
 * text and position and invalidates the area around them; the window's painting then reaches draw,
 * which measures the text and paints the box. Window::hideTip only starts the timer, so the text
 * stays until the tick.
 */
#include "ui/windows/SteadyTip.h"

#include "ui/app/Application.h"
#include "ui/painting/DrawingHelpers.h"
#include "ui/painting/Painter.h"
#include "ui/themes/ColorFunctions.h"
#include "ui/windows/Window.h"
#include "ui/windows/WindowPrivate.h"

#include <algorithm>
#include <cmath>

namespace ui {
namespace {

bool IsSet(Point p) {
    return !(p.x == 0 && p.y == 0);
}

// One coordinate of the area's origin raised to 0, the extent shrinking by as much.
void ClampAxis(float& origin, float& extent) {
    if (origin >= 0)
        return;
    // An origin of -30 with extent 220 becomes 0 with 190; an area wholly outside ends with extent
    // 0, not a negative one.
    extent = std::max(extent + origin, 0.0f);
    origin = 0;
}

// The text rectangle hanging below the position, centred on it: its width is the text width
// rounded up to a multiple of 8 units.
Rect TextRect(const Painter& painter, const std::string& text, Point at) {
    const float unit = painter.scaleUIX();
    // At least 1, since the next step divides by it.
    const int grid = std::max(static_cast<int>(8 * unit), 1);
    int width = painter.getTextWidth(text);
    // With a grid of 8, a width of 50 becomes 56, so small changes in the text often leave the box
    // width alone.
    width = (width + grid - 1) / grid * grid;
    const float height = static_cast<float>(painter.getFontHeight());
    return {at.x - std::trunc(static_cast<float>(width) * 0.5f), at.y, static_cast<float>(width),
            height};
}

} // namespace

void SteadyTip::setParent(Window* owner) {
    m_owner = owner;
    // Cut first, so that a repeated call does not leave two tick connections.
    m_connections.disconnectAll();
    m_connections.connect(m_hideTimer.timeout, [this] { onHideTick(); });
}

void SteadyTip::show(const std::string& text, Point at) {
    m_text.clear();
    // Must run before m_position changes, because the old area is computed from it.
    repaint();
    m_text = text;
    m_position = {std::trunc(at.x + 0.5f), std::trunc(at.y + 0.5f)};
    repaint();
}

void SteadyTip::startHiding() {
    if (!m_text.empty() && !m_hideTimer.isActive())
        m_hideTimer.start(kHideMs);
}

void SteadyTip::onHideTick() {
    // The position is kept, so the repaint still finds the area to wipe.
    m_text.clear();
    repaint();
}

Rect SteadyTip::area() const {
    const float unit = m_owner != nullptr ? m_owner->scaleUIX() : 1.0f;
    // At scale 1 and position (100, 50) this gives x -10 and y 35, which clamping turns into (0,
    // 35) with size 210 by 60.
    Rect r{0, 0, 220 * unit, 60 * unit};
    r.x = m_position.x - 0.5f * r.width;
    r.y = m_position.y - 0.25f * r.height;
    ClampAxis(r.x, r.width);
    ClampAxis(r.y, r.height);
    return r;
}

void SteadyTip::repaint() const {
    if (m_owner != nullptr && IsSet(m_position))
        m_owner->invalidateRect(area());
}

void SteadyTip::draw(Painter& painter) const {
    if (m_text.empty())
        return;
    // Set before TextRect, which measures with the painter's current font.
    if (const Application* app = Application::instance())
        painter.setFont(app->font());
    const float unit = painter.scaleUIX();
    const Rect text = TextRect(painter, m_text, m_position);
    const float dx = std::trunc(6 * unit);
    const float dy = std::trunc(3 * unit);
    const Rect box{text.x - dx, text.y - dy, text.width + 2 * dx, text.height + 2 * dy};
    const float radius = 2.8f * unit;
    painter.drawDropShadow([&] { painter.fillRoundedRect(box, radius); }, {0, 6}, 6, 0.2f);
    Color fill = TooltipColor();
    // An alpha of 255 becomes 234, the fraction being cut.
    fill.setAlpha(static_cast<int>(static_cast<float>(fill.alpha()) * 0.92f));
    painter.setFillColor(fill);
    painter.setColor(fill.brighter(0.4));
    DrawRoundedRect(painter, box, radius);
    painter.setColor(TooltipTextColor());
    painter.drawText(text, m_text, TextHCenter | TextVCenter, {});
}

void Window::showTip(const std::string& text, Point at) {
    m_d->tip.show(text, at);
}

void Window::hideTip() {
    m_d->tip.startHiding();
}

} // namespace ui
