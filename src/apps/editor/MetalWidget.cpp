/*
 * Leaves the painting of the metal to the widget's colour settings.
 */
#include "apps/editor/MetalWidget.h"

#include "ui/themes/ColorSettings.h"

MetalWidget::~MetalWidget() = default;

void MetalWidget::draw(ui::Painter& painter, ui::Rect rect) {
    colorSettings().drawMetal(painter, rect);
}
