#pragma once

#include "core/graphics/Geometry.h"
#include "core/values/Currency.h"

#include <cstdint>
#include <functional>
#include <variant>

namespace ui {

class Scaler;

// A size along one axis: a count of UI units (an int; the literal 4 means four units) or a
// function that returns pixels, evaluated afresh each time a size is needed.
class DynValue {
public:
    DynValue(int units = 0) : m_value(units) {}
    // An empty function counts as 0 pixels.
    DynValue(std::function<int()> pixels);

    // Pixels: units times the scaler's UI scale in single precision, truncated; a function's
    // result unchanged.
    int value(const Scaler& scaler) const;
    bool isUnits() const { return m_value.index() == 0; }

private:
    std::variant<int, std::function<int()>> m_value;
};

// A sizing value that follows the object's (a widget's or a layout's) current default width or
// height in pixels, asked at every placement (a layout answers what it kept, see LayoutSizes.h).
// The object must outlive the value.
template <typename T>
DynValue dynWidth(const T* object) {
    return DynValue(std::function<int()>([object] { return object->defaultWidth(); }));
}
template <typename T>
DynValue dynHeight(const T* object) {
    return DynValue(std::function<int()>([object] { return object->defaultHeight(); }));
}

// A width and a height as sizing values.
struct DynSize {
    DynSize(DynValue w, DynValue h) : width(std::move(w)), height(std::move(h)) {}
    // Each side truncated toward zero to whole UI units.
    DynSize(Size size);

    DynValue width;
    DynValue height;
};

struct Stretch_ {};
// A weight by which an item shares the spare room of its layout; zero or positive (a negative
// weight counts as 0).
using Stretch = qv::strong_type<int, Stretch_>;

// How an item takes room along its parent's direction: fixed at a size or stretching by a weight.
class Grow {
public:
    Grow(DynValue size = 0) : m_value(std::move(size)) {}
    Grow(Stretch weight) : m_value(weight) {}

    // The fixed size in pixels for the scaler; 0 for a stretch.
    int fixed(const Scaler& scaler) const;
    // The weight of a stretch, never negative; 0 for a fixed size.
    int stretch() const;
    bool isStretch() const { return m_value.index() == 1; }

private:
    std::variant<DynValue, Stretch> m_value;
};

// Four margins in UI units: left, top, right, bottom.
struct Margins {
    int16_t left = 0;
    int16_t top = 0;
    int16_t right = 0;
    int16_t bottom = 0;
};

// A margin in pixels: the 16-bit truncation of margin times the UI scale, in double precision.
int16_t MarginPixels(int16_t margin, const Scaler& scaler);

} // namespace ui
