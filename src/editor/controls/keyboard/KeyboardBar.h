#pragma once

#include "core/graphics/Color.h"
#include "core/graphics/Geometry.h"

namespace ui {
class Painter;
}

// The background of the keyboard dialog's recorder strip, cut from top to bottom out of the part
// of the rect at non-negative coordinates: a light line (the colour brightened by 1.25), a
// vertical gradient from the colour to 92 % of it, and a dark line (75 %); each line is one
// line width high. A rect lower than the two lines gets the lines only, cut to what there is.
void PaintKeyboardBar(ui::Painter& painter, ui::Rect rect, Color color, int lineWidth);
