#pragma once

#include "core/graphics/Color.h"
#include "core/graphics/Geometry.h"

namespace ui {
class Painter;
} // namespace ui

// True when the note lies in the span from low to high: low..high, or, with low above high,
// from low upwards and from high downwards (the span wraps round). False while either end is
// unset (-1).
bool IsNoteInSpan(int note, int low, int high);

// Paints the notes first to last as a strip of key columns keyWidth pixels wide, one after the
// other across the rectangle (Horizontal, the first at the left) or down it (Vertical, the
// first at the top). Each column is filled with its white-key colour; a black note then has
// the part of 65 % of the strip's depth at its top (at its left going down) in its black-key
// colour. The notes of the span from low to high (IsNoteInSpan) take the lit colours, the
// others the unlit ones. Nothing for a last note below the first or a width below 1; the
// columns are not clipped to the rectangle.
void DrawPianoRange(ui::Painter& painter, ui::Rect rect, int keyWidth, int lowNote, int highNote,
                    Color litWhite, Color litBlack, int firstNote, int lastNote, Color whiteKey,
                    Color blackKey, ui::Direction direction);
