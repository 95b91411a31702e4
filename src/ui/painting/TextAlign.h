#pragma once

#include <cstdint>

namespace ui {

// Where text sits in its rectangle: one horizontal and one vertical flag combined, e.g. 0x12
// (centred both ways), 9 (left and top) or 0x21.
enum TextAlign : uint32_t {
    TextLeft = 1,
    TextHCenter = 2,
    TextRight = 4,
    TextTop = 8,
    TextVCenter = 0x10,    // the same as no vertical flag
    TextVCenterLow = 0x20, // centred with the smaller baseline correction
    TextBottom = 0x40,
};

constexpr TextAlign operator|(TextAlign a, TextAlign b) {
    return TextAlign(uint32_t(a) | b);
}

// What happens to text that does not fit; any value not listed cuts it at the edge.
enum TextMode : uint32_t {
    TextClip = 0,
    TextWrap = 1, // lines of the rectangle's width
    TextEllipsisEnd = 2,
    TextEllipsisMiddle = 3,
    TextFade = 4, // the part meeting the right edge fades to transparent
};

// Options of drawText: underline (lowest bit: a single line), mode, and a field the painter
// does not read.
struct DrawTextOptions {
    uint32_t underline = 0;
    uint32_t mode = TextClip;
    uint32_t reserved = 0;
};

} // namespace ui
