/*
 * Turns sizing values into pixels, truncating scaled units toward zero and passing function
 * results through unscaled.
 */
#include "ui/layout/LayoutValues.h"

#include "ui/painting/Scaler.h"

#include <algorithm>

namespace ui {

DynValue::DynValue(std::function<int()> pixels) {
    if (pixels)
        m_value = std::move(pixels);
    else
        m_value = 0;
}

int DynValue::value(const Scaler& scaler) const {
    if (const int* units = std::get_if<int>(&m_value))
        return static_cast<int>(static_cast<float>(*units) * scaler.scaleUIX());
    return std::get<std::function<int()>>(m_value)();
}

DynSize::DynSize(Size size)
    : width(static_cast<int>(size.width)), height(static_cast<int>(size.height)) {}

int Grow::fixed(const Scaler& scaler) const {
    const DynValue* size = std::get_if<DynValue>(&m_value);
    // A stretch and a fixed size of zero both give 0; isStretch tells them apart.
    return size != nullptr ? size->value(scaler) : 0;
}

int Grow::stretch() const {
    const Stretch* weight = std::get_if<Stretch>(&m_value);
    return weight != nullptr ? std::max(weight->get(), 0) : 0;
}

// Double precision can differ from DynValue by a pixel: at scale 1.4f, 5 units give a margin of 6
// but a size of 7.
int16_t MarginPixels(int16_t margin, const Scaler& scaler) {
    return static_cast<int16_t>(static_cast<double>(margin) *
                                static_cast<double>(scaler.scaleUIX()));
}

} // namespace ui
