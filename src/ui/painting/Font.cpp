/*
 * Implements the font value: scaled and reweighted copies, its text forms and its hash, along with
 * the default face and the names used for web content. A default-constructed font takes its family
 * from DefaultFontFace, which asks the platform.
 */
#include "ui/painting/Font.h"

#include "core/text/Format.h"
#include "ui/painting/PaintingPlatform.h"
#include "ui/painting/TextPlatform.h"

#include <algorithm>
#include <functional>
#include <string_view>

namespace ui {

Font::Font() : family(DefaultFontFace()) {}

Font::Font(std::string family_, int size_, int weight_)
    : family(std::move(family_)), size(size_), weight(weight_) {}

Font Font::adjustedf(float f) const {
    Font copy = *this;
    // Enlarging rounds to the nearest size and shrinking rounds down: 11 x 1.5 gives 17, 11 x 0.5
    // gives 5.
    if (f != 1.0f)
        copy.size = static_cast<int>(float(size) * f + (f > 1.0f ? 0.5f : 0.0f));
    return copy;
}

Font Font::weighted(int delta) const {
    Font copy = *this;
    copy.weight = std::clamp(weight + delta, 100, 1000);
    return copy;
}

std::string Font::toString(bool display) const {
    if (display) {
        static const std::string systemFont = "System Font";
        return qv::sprintf("%s %dpt", family.starts_with('.') ? systemFont : family, size);
    }
    return qv::sprintf("%s %d %d", family, size, weight);
}

size_t FontHash::operator()(const Font& font) const noexcept {
    // Covers the same fields as operator==, so equal fonts hash alike; a field added to Font
    // belongs here too.
    const size_t h = std::hash<std::string_view>{}(font.family);
    return h ^ (size_t(font.size) * 0x9E3779B97F4A7C15ull) ^ (size_t(font.weight) << 20);
}

} // namespace ui

int DefaultFontSize() {
    return 12;
}

int MaxFontSize() {
    return 48;
}

std::string DefaultFontFace() {
    static std::string face;
    // An empty face is not final: before the platform exists the result is empty, and the next
    // call asks again.
    if (face.empty()) {
        if (ui::PaintingPlatform* platform = ui::GetPlatformPainting())
            face = platform->text().defaultFontFace();
    }
    return face;
}

std::string WebFontName(const ui::Font& font) {
    if (font.family.find('.') != std::string::npos)
        return "-apple-system, BlinkMacSystemFont";
    return font.family;
}

int WebFontSize(const ui::Font& font) {
    return font.size;
}
