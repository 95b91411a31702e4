/*
 * Turns text measurements into a font's unit and compares that with one stored base unit to get a
 * scale. InitUIX has to run before the first UIXScaleForFont, or the scale is taken against (1,
 * 1).
 */
#include "ui/painting/UiUnits.h"

#include "ui/painting/TextMetrics.h"

#include <algorithm>
#include <cmath>

namespace {

ui::Size g_baseUnit{1, 1};

} // namespace

void InitUIX() {
    // Without a text engine the unit measures 0; keeping (1, 1) then avoids dividing by zero.
    const ui::Size unit = GetSizeUIX(ui::Font());
    if (unit.width > 0 && unit.height > 0)
        g_baseUnit = unit;
}

ui::Size GetSizeUIX(const ui::Font& font) {
    static constexpr std::string_view alphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    const float w = std::ceil(GetTextWidthF(1.0f, font, alphabet));
    const float h = float(GetFontHeight(1.0f, font));
    return {w, h};
}

ui::Size BaseSizeUIX() {
    return g_baseUnit;
}

int GetTextWidth(float scale, const ui::Font& font, std::string_view text) {
    return static_cast<int>(std::ceil(GetTextWidthF(scale, font, text)));
}

namespace ui {

float UIXScaleForFont(const Font& font, float scaleDPI) {
    const Size unit = GetSizeUIX(font);
    const Size base = BaseSizeUIX();
    // With base (400, 16), a unit of (500, 18) gives 1.3625 and 1.125, so scaleDPI 2 yields 2.725.
    // The base font itself already scales by 1.09.
    const float widthTerm = 1.09f * unit.width / base.width;
    const float heightTerm = unit.height / base.height;
    return scaleDPI * std::max({1.0f, widthTerm, heightTerm});
}

} // namespace ui
