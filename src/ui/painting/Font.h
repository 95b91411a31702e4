#pragma once

#include <cstddef>
#include <string>

namespace ui {

// A font as the toolkit names it: family, size in points and weight (100 thinnest to 1000
// heaviest, 400 regular). A plain value; the platform maps it to one of its faces when text is
// measured or drawn, falling back to its default face for a family it does not know.
struct Font {
    std::string family;
    int size = 12;
    int weight = 400;

    // The platform's default face (DefaultFontFace), 12 points, weight 400.
    Font();
    Font(std::string family, int size, int weight);

    // A copy sized by f: size x f, plus 0.5 when enlarging, truncated; f of exactly 1 keeps it.
    Font adjustedf(float f) const;
    // A copy with the weight moved by delta, limited to 100..1000.
    Font weighted(int delta) const;
    // display: "<family> <size>pt" ("System Font" for a hidden face whose name begins with
    // "."); otherwise "<family> <size> <weight>".
    std::string toString(bool display) const;

    bool operator==(const Font&) const = default;
};

// Hash of all three fields, for maps keyed by font.
struct FontHash {
    size_t operator()(const Font& font) const noexcept;
};

} // namespace ui

int DefaultFontSize();
int MaxFontSize();
// The platform's default face family (the desktop's interface font), fetched once.
std::string DefaultFontFace();
// The font's family for web content: the system font names when the family contains ".".
std::string WebFontName(const ui::Font& font);
int WebFontSize(const ui::Font& font);
