#include "core/graphics/Geometry.h"

#include <algorithm>
#include <cmath>

namespace ui {
namespace {

// The distance the origin moves when an extent of `oldExtent` becomes `newExtent`.
float AlignedShift(float oldExtent, float newExtent, int align) {
    const float d = oldExtent - newExtent;
    switch (align) {
    case 1:
        return std::trunc(d / 2);
    case 2:
        return d / 2;
    case 3:
        return d;
    default:
        return 0;
    }
}

} // namespace

Size Size::fittedTo(Size target) const {
    const float scale = std::min(target.width / width, target.height / height);
    return {width * scale, height * scale};
}

void Rect::setWidth(float w, Horizontal_Align align) {
    x += AlignedShift(width, w, align);
    width = w;
}

void Rect::setHeight(float h, Vertical_Align align) {
    y += AlignedShift(height, h, align);
    height = h;
}

} // namespace ui
