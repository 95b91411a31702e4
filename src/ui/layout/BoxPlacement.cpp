#include "ui/layout/BoxLayout.h"

// The placement arithmetic of the box layouts is still to come: until then a box layout places
// nothing and its default size is its margins.

namespace ui {

void HLayout::reposition() {}

int HLayout::defaultWidth() const {
    return MarginPixels(margins().left, *this) + MarginPixels(margins().right, *this);
}

int HLayout::defaultHeight() const {
    return MarginPixels(margins().top, *this) + MarginPixels(margins().bottom, *this);
}

void VLayout::reposition() {}

int VLayout::defaultWidth() const {
    return MarginPixels(margins().left, *this) + MarginPixels(margins().right, *this);
}

int VLayout::defaultHeight() const {
    return MarginPixels(margins().top, *this) + MarginPixels(margins().bottom, *this);
}

} // namespace ui
