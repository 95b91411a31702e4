#pragma once

#include "core/graphics/Geometry.h"
#include "core/values/Buffer.h"
#include "ui/painting/Font.h"

#include <optional>
#include <string>
#include <string_view>

namespace ui {

// The vertical metrics of a font in points; the descender is negative (below the baseline).
struct FontMetrics {
    float ascender = 0;
    float descender = 0;
};

// The platform's text engine as the portable code measures with it. Texts reach it as valid,
// non-empty UTF-8 only; sizes are unrounded points (1 point = 1 pixel). Main thread only.
class TextPlatform {
public:
    virtual ~TextPlatform() = default;

    // Width and height of the text laid out on one line (the logical extent, line height
    // included).
    virtual Size lineSize(const Font& font, std::string_view text) = 0;
    // Size of the text word-wrapped to lines of at most `width`.
    virtual Size wrapSize(const Font& font, std::string_view text, float width) = 0;
    virtual FontMetrics fontMetrics(const Font& font) = 0;
    // The family name of the desktop's interface font.
    virtual std::string defaultFontFace() = 0;
    // Makes the faces of a font file held in memory available by family name and gives that
    // name; nothing when the bytes cannot be stored or are not a font. Called once per distinct
    // file.
    virtual std::optional<std::string> registerFontFile(const Buffer& fontFile) = 0;
};

} // namespace ui
