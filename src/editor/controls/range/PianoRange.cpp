/*
 * Decides which notes lie in a span and paints a strip of keys accordingly. DrawPianoRange asks
 * IsNoteInSpan once per note and uses the answer for both the white and the black part of that
 * column. Nothing is kept between calls.
 */
#include "editor/controls/range/PianoRange.h"

#include "editor/controls/ctrls/Piano.h"
#include "ui/painting/Painter.h"

#include <cmath>
#include <cstdint>

namespace {

// The black part of a column: this share of the strip's depth.
constexpr float kBlackDepth = 0.65f;

} // namespace

bool IsNoteInSpan(int note, int low, int high) {
    // Comes first, since -1 would otherwise pass as a bound: -1 and 60 would light every note from
    // 0 to 60.
    if (low == -1 || high == -1)
        return false;
    if (low <= high)
        return low <= note && note <= high;
    // With low 100 and high 20, notes 110 and 5 are in the span and 60 is not.
    return note >= low || note <= high;
}

void DrawPianoRange(ui::Painter& painter, ui::Rect rect, int keyWidth, int lowNote, int highNote,
                    Color litWhite, Color litBlack, int firstNote, int lastNote, Color whiteKey,
                    Color blackKey, ui::Direction direction) {
    if (lastNote < firstNote || keyWidth < 1)
        return;
    const bool across = direction == ui::Horizontal;
    const float depth = across ? rect.height : rect.width;
    // Whole pixels: a depth of 50 gives 32.5, so 32.
    const float blackDepth = std::trunc(kBlackDepth * depth);
    // 64 bits: a last note at the int's limit still ends the loop.
    for (int64_t n = firstNote; n <= lastNote; ++n) {
        const int note = int(n);
        const float at = float((n - firstNote) * keyWidth);
        const bool lit = IsNoteInSpan(note, lowNote, highNote);
        const ui::Rect column = across ? ui::Rect{rect.x + at, rect.y, float(keyWidth), depth}
                                       : ui::Rect{rect.x, rect.y + at, depth, float(keyWidth)};
        painter.fillRect(column, lit ? litWhite : whiteKey);
        if (!Piano::IsKeyBlack(note))
            continue;
        const ui::Rect top = across ? ui::Rect{column.x, column.y, column.width, blackDepth}
                                    : ui::Rect{column.x, column.y, blackDepth, column.height};
        // Painted over the column just filled, so the order of the two fills matters.
        painter.fillRect(top, lit ? litBlack : blackKey);
    }
}
