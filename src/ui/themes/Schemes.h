#pragma once

#include "ui/painting/Font.h"

#include <array>
#include <string>
#include <string_view>

// The ready-made appearance choices: five font schemes (the interface face in five sizes) and
// fifteen colour schemes of thirteen colour roles each, with the role labels. The tables never
// change; the appearance dialog lists them and the application builds its colour sets from them.

namespace ui {

// The number of colour roles of a colour set or scheme (0 to 12).
inline constexpr int kColorRoles = 13;

struct FontScheme {
    std::string name;
    Font font;
};

// The colours of a scheme in the form the settings file keeps them: red in bits 0-7, green in
// 8-15, blue in 16-23, bits 24-31 zero.
using StoredColors = std::array<unsigned, kColorRoles>;

struct ColorScheme {
    std::string name;
    StoredColors colors;
};

inline constexpr int kFontSchemes = 5;
inline constexpr int kColorSchemes = 15;

// Font scheme i (0 to 4, not checked), its face the platform's default face.
const FontScheme& GetFontScheme(int i);
// The first font scheme whose face (exactly, letter case counting), size and weight equal the
// font's; -1 when none does.
int FindFontScheme(const Font& font);
// The label of colour role 0 to 12 (not checked); empty for the roles that are not edited.
std::string GetColorLabel(int role);
// Colour scheme i (0 to 14, not checked).
const ColorScheme& GetColorScheme(int i);
// The first scheme whose thirteen stored values all equal the given ones; -1 when none does.
int FindColorScheme(const StoredColors& colors);
// The first scheme of exactly that name (letter case counting); -1 when none has it.
int FindColorScheme(std::string_view name);

} // namespace ui
