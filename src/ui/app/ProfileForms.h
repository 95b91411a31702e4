#pragma once

#include "core/graphics/Color.h"
#include "ui/painting/Font.h"

#include <string>
#include <string_view>

// The forms in which fonts and colours are kept in the settings file.

// A colour as stored: the int 0x00BBGGRR, red in the low byte; alpha is not kept.
int ProfileColorValue(Color c);
// The colour of a stored int, always opaque.
Color ColorFromProfileValue(int value);

// "face;size;weight".
std::string FontProfileText(const ui::Font& font);
// The font of a stored text, or `fallback` when the text is empty, does not have exactly three
// parts, has no face or a size that is not above 0. A missing or malformed weight is 400; 0 and
// 1 mean 400 and 700. A face beginning with "." (a platform-internal name) becomes the
// platform's default face.
ui::Font ParseFontProfileText(std::string_view text, const ui::Font& fallback);
