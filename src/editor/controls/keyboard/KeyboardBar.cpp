/*
 * Paints the strip's three bands as consecutive cuts from one iterator, so the order of the calls
 * fixes their places.
 */
#include "editor/controls/keyboard/KeyboardBar.h"

#include "ui/layout/RectIterator.h"
#include "ui/painting/Painter.h"

void PaintKeyboardBar(ui::Painter& painter, ui::Rect rect, Color color, int lineWidth) {
    const auto line = float(lineWidth);
    ui::RectIterator<ui::Vertical> cut(rect);
    painter.fillRect(cut.next(line), color.brighter(1.25));
    // Leaves one line width at the bottom for rest().
    painter.fillGradient(cut.nextR(line), color.brighter(1.0), color.brighter(0.92), ui::Vertical);
    painter.fillRect(cut.rest(), color.brighter(0.75));
}
