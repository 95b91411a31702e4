/*
 * Draws separators in one shared translucent black. The thickness only sets the size asked of the
 * layout; the fraction goes to the drawing helper.
 */
#include "ui/widgets/Lines.h"

#include "ui/painting/DrawingHelpers.h"
#include "ui/themes/ColorSettings.h"

namespace ui {
namespace {

Color LineColor() {
    return Black(25 / 255.0f);
}

} // namespace

HorLine::HorLine(Window& window, int t, double f) : Widget(window, ""), thickness(t), fraction(f) {
    setTabStop(false);
}

void HorLine::draw(Painter& p, Rect r) {
    DrawHorLine(p, r, fraction, LineColor());
}

int HorLine::defaultHeight() const {
    // Truncated: a thickness of 3 at scale 1.5 is 4.5 and gives 4.
    return static_cast<int>(float(thickness) * scaleUIX());
}

VerLine::VerLine(Window& window, int t, double f) : Widget(window, ""), thickness(t), fraction(f) {
    setTabStop(false);
}

void VerLine::draw(Painter& p, Rect r) {
    DrawVerLine(p, r, fraction, LineColor());
}

int VerLine::defaultWidth() const {
    return static_cast<int>(float(thickness) * scaleUIX());
}

} // namespace ui
