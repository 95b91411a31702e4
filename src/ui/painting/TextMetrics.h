#pragma once

#include "core/graphics/Geometry.h"
#include "core/values/Buffer.h"
#include "ui/painting/Font.h"
#include "ui/painting/TextPlatform.h"

#include <optional>
#include <string>
#include <string_view>

// Text measurements without a painter, for layouts and the UI unit. All go through the
// installed text platform (SetPlatformPainting) and are cached: measuring the same text in the
// same font again costs one lookup. A text is measured in the readable form the painter draws
// (ShownAsUtf8: bytes that are no UTF-8 as Latin-1). Empty text and the absence of a platform
// measure 0. The scale argument is not applied on this platform: sizes are in
// points, which the platform maps to pixels itself.

// Width of the text on one line, unrounded.
float GetTextWidthF(float scale, const ui::Font& font, std::string_view text);
// Line height of the font: the height of "gilkbAIq" rounded up.
int GetFontHeight(float scale, const ui::Font& font);
// Size of the text word-wrapped to the width, both rounded up.
ui::Size GetWrapTextSize(float scale, const ui::Font& font, std::string_view text, float width);

namespace ui {

// Size of the text on one line (width and line height), unrounded; cached as above.
Size MeasureLine(const Font& font, std::string_view text);
// Ascender and descender of the font (cached per font).
FontMetrics MeasureFontMetrics(const Font& font);
// Makes the faces of a font file held in memory available to the platform and gives their
// family name; nothing when the file cannot be stored or registered. Each distinct file is
// registered once per process; measurements are forgotten after a new registration.
std::optional<std::string> RegisterFontFile(const Buffer& fontFile);
// Forgets which font files were registered; called when the platform changes.
void ForgetFontFiles();
// Forgets every cached measurement; called when the platform or the set of fonts changes.
void ClearTextMeasurements();
// True when the bytes are well-formed UTF-8 (no overlong forms, surrogates or values past
// U+10FFFF).
bool IsValidUtf8(std::string_view text);

} // namespace ui
