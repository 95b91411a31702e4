#pragma once

#include "core/graphics/Geometry.h"
#include "ui/painting/Font.h"

#include <string_view>

// UI units: every layout size counts in units derived from the width of the alphabet and the
// line height of a font, so that the interface grows with the font the user chooses.

// Measures the base unit with the default font and keeps it; the platform start-up calls it
// once, after the text platform is installed and before any window exists.
void InitUIX();
// The unit of a font: the width of the 52 letters A-Z and a-z rounded up, and the line height.
ui::Size GetSizeUIX(const ui::Font& font);
// The unit InitUIX measured; (1, 1) before it has run.
ui::Size BaseSizeUIX();
// GetTextWidthF rounded up to a whole number.
int GetTextWidth(float scale, const ui::Font& font, std::string_view text);

namespace ui {

// The UI scale for text in the font: scaleDPI x the largest of 1, 1.09 x w / w0 and h / h0,
// (w, h) the font's unit and (w0, h0) the base unit. A window uses it with the application
// font, a widget with a font of its own with that font.
float UIXScaleForFont(const Font& font, float scaleDPI);

} // namespace ui
