/*
 * Holds the ready-made font and colour schemes in two tables, each a function-local static built
 * on the first call, so references handed out stay valid while the program runs. Lookups go
 * through FontSchemes and ColorSchemes, which lets the font schemes get their face before they are
 * read or compared. The find functions return -1 when nothing matches, and the get functions do
 * not check their index, so a caller must test for -1 before passing a result on.
 */
#include "ui/themes/Schemes.h"

#include <algorithm>

namespace ui {
namespace {

// A colour written #RRGGBB as the settings file stores it (red in the low byte).
constexpr unsigned Rgb(unsigned rrggbb) {
    // Swaps the outer bytes and keeps green in place: 0x41504B becomes 0x4B5041.
    return (rrggbb >> 16 & 0xFF) | (rrggbb & 0xFF00) | (rrggbb & 0xFF) << 16;
}

// The nine colours a scheme chooses, in role order 1-6, 8, 9, 10; roles 0, 7 and 12 hold 0 and
// role 11 repeats role 9.
ColorScheme Scheme(std::string name, unsigned caption, unsigned captionText, unsigned panel,
                   unsigned panelText, unsigned control, unsigned controlText, unsigned selected,
                   unsigned button, unsigned buttonText) {
    // Roles 9 and 11 both take this value. The list below is positional, so its order must follow
    // the role numbers.
    const unsigned b = Rgb(button);
    return {std::move(name),
            {0, Rgb(caption), Rgb(captionText), Rgb(panel), Rgb(panelText), Rgb(control),
             Rgb(controlText), 0, Rgb(selected), b, Rgb(buttonText), b, 0}};
}

// Schemes are addressed by index, so the order of the rows matters: Green is 0, Blue 2 and Black
// 14. The array size comes from kColorSchemes; a row too few would leave an empty scheme at the
// end.
const std::array<ColorScheme, kColorSchemes>& ColorSchemes() {
    static const std::array<ColorScheme, kColorSchemes> schemes{
        // clang-format off
        Scheme("Green",          0x41504B, 0xFFFFE0, 0xA0A9A7, 0xFFFFE0, 0x4A5550, 0xF8FFFF, 0xFFFF00, 0xE7EBE9, 0x000000),
        Scheme("Sage Green",     0x3C5360, 0xEDFFB0, 0x9FADB3, 0xFEFEDE, 0x394A57, 0xFFFFFF, 0xFFFF80, 0xF1F1ED, 0x000000),
        Scheme("Blue",           0x41507A, 0xF4EFAA, 0x93A4CC, 0xFFFFF0, 0x7A88AF, 0xF8FFFF, 0xCBFF2B, 0xE9EAF0, 0x000000),
        Scheme("Deep Blue",      0x414B5C, 0xFBF9CA, 0x828BA6, 0xFEFEDE, 0x383E49, 0xFEFDEB, 0xFFFF80, 0xE9EAF1, 0x000000),
        Scheme("Blue Gray",      0x494F61, 0xFBF9CA, 0x858AA0, 0xFEFEDE, 0x383E49, 0xFEFDEB, 0xFFFF80, 0xE9EAF1, 0x000000),
        Scheme("Deep Blue Gray", 0x2E3443, 0xF4EFAA, 0x747B94, 0xEFEFD0, 0x393D46, 0xFCFCDB, 0x9BCFFF, 0xE4E4E7, 0x000000),
        Scheme("Deep Purple",    0x35374D, 0xFBF9CA, 0x7E86A8, 0xFEFEDE, 0x35374D, 0xFEFDEB, 0xFFFF40, 0xE2E1EC, 0x000000),
        Scheme("Cyan",           0x2C4358, 0xF4FAFB, 0x8E9FB0, 0xF5FBFC, 0x384954, 0xD6EBEF, 0xD5FFFF, 0xE8ECF0, 0x000000),
        Scheme("Rose",           0x46434B, 0xFEE9A9, 0xAFABB1, 0xFFFFFB, 0x4A4248, 0xFFFFFF, 0xFFFF00, 0xF9F7F7, 0x000000),
        Scheme("Brown",          0x544F49, 0xFFF8BF, 0xB4AFA9, 0xFFFFE2, 0x4F493E, 0xFFF8EE, 0xC8FF34, 0xF8F6F2, 0x000000),
        Scheme("Dark Brown",     0x3A3227, 0xFFDF92, 0x9B9490, 0xEBEBD7, 0x32322E, 0xF0F0E5, 0xFFFF00, 0xEFF1EE, 0x000000),
        Scheme("Light Gray",     0x454B54, 0xEFEFB4, 0xA3A8B5, 0xF4F4E9, 0x505662, 0xFAFDF7, 0xC8FF34, 0xEEEEF0, 0x000000),
        Scheme("Gray",           0x3C4050, 0xF4EFAA, 0x969AA8, 0xEBEBEB, 0x424751, 0xF8FCED, 0xC8FF34, 0xEEEEF0, 0x000000),
        Scheme("Dark Gray",      0x363947, 0xF4EFAA, 0x8D91A1, 0xEFEFD0, 0x424751, 0xFCFCDB, 0x9BCFFF, 0xEEEEF0, 0x000000),
        Scheme("Black",          0x2C2E3A, 0xF4EFAA, 0x707585, 0xEFEFD0, 0x393C44, 0xFCFCDB, 0x9BCFFF, 0xE3E4E8, 0x000000),
        // clang-format on
    };
    return schemes;
}

// The table is not const because the face is filled in after construction. Testing the first entry
// is enough, as all five get the face together; as long as the face is empty, each call asks for
// it again.
std::array<FontScheme, kFontSchemes>& FontSchemes() {
    static std::array<FontScheme, kFontSchemes> schemes{
        FontScheme{"Small Fonts", Font({}, 12, 400)},
        FontScheme{"Medium Fonts", Font({}, 13, 400)},
        FontScheme{"Large Fonts", Font({}, 14, 400)},
        FontScheme{"Extra Large Fonts", Font({}, 15, 400)},
        FontScheme{"Huge Fonts", Font({}, 16, 400)},
    };
    // The face is the platform's, known once its text engine is installed.
    if (schemes[0].font.family.empty()) {
        const std::string face = DefaultFontFace();
        for (FontScheme& scheme : schemes)
            scheme.font.family = face;
    }
    return schemes;
}

// loadColors and storeColors pass over a role whose label is empty, so labelling one more role
// would also bring it into the settings.
const std::array<std::string, kColorRoles> kColorLabels{
    "", "Caption",         "Caption Text", "Panel",       "Panel Text", "Control", "Control Text",
    "", "Selected Border", "Button",       "Button Text", "",           ""};

} // namespace

const FontScheme& GetFontScheme(int i) {
    return FontSchemes()[size_t(i)];
}

// Every entry has weight 400, so a bold font matches none; the default face at size 14 and weight
// 400 gives 2.
int FindFontScheme(const Font& font) {
    const auto& schemes = FontSchemes();
    const auto it = std::find_if(schemes.begin(), schemes.end(), [&font](const FontScheme& s) {
        return s.font.family == font.family && s.font.size == font.size &&
               s.font.weight == font.weight;
    });
    return it == schemes.end() ? -1 : int(it - schemes.begin());
}

std::string GetColorLabel(int role) {
    return kColorLabels[size_t(role)];
}

const ColorScheme& GetColorScheme(int i) {
    return ColorSchemes()[size_t(i)];
}

// The roles that are not edited count too: a set matches only with 0 at roles 0, 7 and 12 and the
// button colour repeated at role 11.
int FindColorScheme(const StoredColors& colors) {
    const auto& schemes = ColorSchemes();
    const auto it = std::find_if(schemes.begin(), schemes.end(),
                                 [&colors](const ColorScheme& s) { return s.colors == colors; });
    return it == schemes.end() ? -1 : int(it - schemes.begin());
}

// "Blue" gives 2, while "blue" gives -1.
int FindColorScheme(std::string_view name) {
    const auto& schemes = ColorSchemes();
    const auto it = std::find_if(schemes.begin(), schemes.end(),
                                 [name](const ColorScheme& s) { return s.name == name; });
    return it == schemes.end() ? -1 : int(it - schemes.begin());
}

} // namespace ui
