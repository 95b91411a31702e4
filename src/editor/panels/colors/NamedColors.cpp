/*
 * Turns a colour name into its Colors value and registers that lookup with the hub's colour names.
 * The names lie in constant tables, one for each length that occurs, so a text's length picks the
 * few entries worth comparing and the rest is a linear search. Matching is exact, including upper
 * and lower case, and a text that matches nothing becomes black. The tables are constexpr, so no
 * set-up is needed before a lookup.
 */
#include "editor/panels/colors/NamedColors.h"

#include "midi/hub/ColorNames.h"

#include <array>
#include <span>

namespace {

struct ColorName {
    // Views a string literal, which lives as long as the program, so an entry owns nothing and can
    // be built at compile time.
    std::string_view name;
    Colors value;
};

// The number in a table's name is the exact length of its entries. An entry in the wrong table
// would not be found: "Blue" placed here would be compared only with three-letter texts. The array
// size must follow the list too: too many entries don't compile, while too few leave empty ones at
// the end.
constexpr std::array<ColorName, 2> kLength3 = {{
    {"Red", Colors::Red},
    {"Tan", Colors::Tan},
}};
// Aqua and Cyan are entries of their own, each with its own enumerator. Gray is known only in this
// spelling: "Grey" is looked up here, matches nothing and ends as black.
constexpr std::array<ColorName, 13> kLength4 = {{
    {"Aqua", Colors::Aqua},
    {"Blue", Colors::Blue},
    {"Cyan", Colors::Cyan},
    {"Gold", Colors::Gold},
    {"Gray", Colors::Gray},
    {"Lime", Colors::Lime},
    {"Mint", Colors::Mint},
    {"Navy", Colors::Navy},
    {"Peru", Colors::Peru},
    {"Pink", Colors::Pink},
    {"Plum", Colors::Plum},
    {"Snow", Colors::Snow},
    {"Teal", Colors::Teal},
}};
// Cream and Lilac, like Mint and Sakura in the neighbouring tables, aren't CSS colour names, so
// the set isn't just the web one.
constexpr std::array<ColorName, 14> kLength5 = {{
    {"Azure", Colors::Azure},
    {"Beige", Colors::Beige},
    {"Black", Colors::Black},
    {"Brown", Colors::Brown},
    {"Coral", Colors::Coral},
    {"Cream", Colors::Cream},
    {"Green", Colors::Green},
    {"Ivory", Colors::Ivory},
    {"Khaki", Colors::Khaki},
    {"Lilac", Colors::Lilac},
    {"Linen", Colors::Linen},
    {"Olive", Colors::Olive},
    {"Wheat", Colors::Wheat},
    {"White", Colors::White},
}};
constexpr std::array<ColorName, 13> kLength6 = {{
    {"Bisque", Colors::Bisque},
    {"Indigo", Colors::Indigo},
    {"Maroon", Colors::Maroon},
    {"Orange", Colors::Orange},
    {"Orchid", Colors::Orchid},
    {"Purple", Colors::Purple},
    {"Sakura", Colors::Sakura},
    {"Salmon", Colors::Salmon},
    {"Sienna", Colors::Sienna},
    {"Silver", Colors::Silver},
    {"Tomato", Colors::Tomato},
    {"Violet", Colors::Violet},
    {"Yellow", Colors::Yellow},
}};
constexpr std::array<ColorName, 9> kLength7 = {{
    {"Crimson", Colors::Crimson},
    {"DarkRed", Colors::DarkRed},
    {"DimGray", Colors::DimGray},
    {"Fuchsia", Colors::Fuchsia},
    {"HotPink", Colors::HotPink},
    {"Magenta", Colors::Magenta},
    {"OldLace", Colors::OldLace},
    {"SkyBlue", Colors::SkyBlue},
    {"Thistle", Colors::Thistle},
}};
constexpr std::array<ColorName, 10> kLength8 = {{
    {"Cornsilk", Colors::Cornsilk},
    {"DarkBlue", Colors::DarkBlue},
    {"DarkCyan", Colors::DarkCyan},
    {"DarkGray", Colors::DarkGray},
    {"DeepPink", Colors::DeepPink},
    {"Honeydew", Colors::Honeydew},
    {"Lavender", Colors::Lavender},
    {"Moccasin", Colors::Moccasin},
    {"SeaGreen", Colors::SeaGreen},
    {"SeaShell", Colors::SeaShell},
}};
// The longest list, so the most expensive miss: 28 comparisons. The entries are in alphabetical
// order, but the search doesn't use that.
constexpr std::array<ColorName, 28> kLength9 = {{
    {"AliceBlue", Colors::AliceBlue}, {"BurlyWood", Colors::BurlyWood},
    {"CadetBlue", Colors::CadetBlue}, {"Chocolate", Colors::Chocolate},
    {"DarkGreen", Colors::DarkGreen}, {"DarkKhaki", Colors::DarkKhaki},
    {"Firebrick", Colors::Firebrick}, {"Gainsboro", Colors::Gainsboro},
    {"Goldenrod", Colors::Goldenrod}, {"IndianRed", Colors::IndianRed},
    {"LawnGreen", Colors::LawnGreen}, {"LightBlue", Colors::LightBlue},
    {"LightCyan", Colors::LightCyan}, {"LightGray", Colors::LightGray},
    {"LightPink", Colors::LightPink}, {"LimeGreen", Colors::LimeGreen},
    {"MintCream", Colors::MintCream}, {"MistyRose", Colors::MistyRose},
    {"OliveDrab", Colors::OliveDrab}, {"OrangeRed", Colors::OrangeRed},
    {"PaleGreen", Colors::PaleGreen}, {"PeachPuff", Colors::PeachPuff},
    {"RosyBrown", Colors::RosyBrown}, {"RoyalBlue", Colors::RoyalBlue},
    {"SlateBlue", Colors::SlateBlue}, {"SlateGray", Colors::SlateGray},
    {"SteelBlue", Colors::SteelBlue}, {"Turquoise", Colors::Turquoise},
}};
constexpr std::array<ColorName, 16> kLength10 = {{
    {"Aquamarine", Colors::Aquamarine},
    {"BlueViolet", Colors::BlueViolet},
    {"Chartreuse", Colors::Chartreuse},
    {"DarkOrange", Colors::DarkOrange},
    {"DarkOrchid", Colors::DarkOrchid},
    {"DarkSalmon", Colors::DarkSalmon},
    {"DarkViolet", Colors::DarkViolet},
    {"DodgerBlue", Colors::DodgerBlue},
    {"GhostWhite", Colors::GhostWhite},
    {"LightCoral", Colors::LightCoral},
    {"LightGreen", Colors::LightGreen},
    {"MediumBlue", Colors::MediumBlue},
    {"PapayaWhip", Colors::PapayaWhip},
    {"PowderBlue", Colors::PowderBlue},
    {"SandyBrown", Colors::SandyBrown},
    {"WhiteSmoke", Colors::WhiteSmoke},
}};
constexpr std::array<ColorName, 11> kLength11 = {{
    {"DarkMagenta", Colors::DarkMagenta},
    {"DeepSkyBlue", Colors::DeepSkyBlue},
    {"FloralWhite", Colors::FloralWhite},
    {"ForestGreen", Colors::ForestGreen},
    {"GreenYellow", Colors::GreenYellow},
    {"LightSalmon", Colors::LightSalmon},
    {"LightYellow", Colors::LightYellow},
    {"NavajoWhite", Colors::NavajoWhite},
    {"SaddleBrown", Colors::SaddleBrown},
    {"SpringGreen", Colors::SpringGreen},
    {"YellowGreen", Colors::YellowGreen},
}};
constexpr std::array<ColorName, 7> kLength12 = {{
    {"AntiqueWhite", Colors::AntiqueWhite},
    {"DarkSeaGreen", Colors::DarkSeaGreen},
    {"LemonChiffon", Colors::LemonChiffon},
    {"LightSkyBlue", Colors::LightSkyBlue},
    {"MediumOrchid", Colors::MediumOrchid},
    {"MediumPurple", Colors::MediumPurple},
    {"MidnightBlue", Colors::MidnightBlue},
}};
constexpr std::array<ColorName, 9> kLength13 = {{
    {"DarkGoldenrod", Colors::DarkGoldenrod},
    {"DarkSlateBlue", Colors::DarkSlateBlue},
    {"DarkSlateGray", Colors::DarkSlateGray},
    {"DarkTurquoise", Colors::DarkTurquoise},
    {"LavenderBlush", Colors::LavenderBlush},
    {"LightSeaGreen", Colors::LightSeaGreen},
    {"PaleGoldenrod", Colors::PaleGoldenrod},
    {"PaleTurquoise", Colors::PaleTurquoise},
    {"PaleVioletRed", Colors::PaleVioletRed},
}};
constexpr std::array<ColorName, 6> kLength14 = {{
    {"BlanchedAlmond", Colors::BlanchedAlmond},
    {"CornflowerBlue", Colors::CornflowerBlue},
    {"DarkOliveGreen", Colors::DarkOliveGreen},
    {"LightSlateGray", Colors::LightSlateGray},
    {"LightSteelBlue", Colors::LightSteelBlue},
    {"MediumSeaGreen", Colors::MediumSeaGreen},
}};
constexpr std::array<ColorName, 3> kLength15 = {{
    {"MediumSlateBlue", Colors::MediumSlateBlue},
    {"MediumTurquoise", Colors::MediumTurquoise},
    {"MediumVioletRed", Colors::MediumVioletRed},
}};
constexpr std::array<ColorName, 1> kLength16 = {{
    {"MediumAquamarine", Colors::MediumAquamarine},
}};
constexpr std::array<ColorName, 1> kLength17 = {{
    {"MediumSpringGreen", Colors::MediumSpringGreen},
}};
// Lengths 18 and 19 have no table, as no name here has them; adding such a name needs both a new
// table and a case in NamesOfLength.
constexpr std::array<ColorName, 1> kLength20 = {{
    {"LightGoldenrodYellow", Colors::LightGoldenrodYellow},
}};

// The names of one length: a text of any other length cannot be one of them.
std::span<const ColorName> NamesOfLength(size_t length) {
    // The arrays differ in type because their sizes do; converting each to a span gives them one
    // return type. The span only points into the table, which lasts for the whole run, so nothing
    // is copied.
    switch (length) {
    case 3:
        return kLength3;
    case 4:
        return kLength4;
    case 5:
        return kLength5;
    case 6:
        return kLength6;
    case 7:
        return kLength7;
    case 8:
        return kLength8;
    case 9:
        return kLength9;
    case 10:
        return kLength10;
    case 11:
        return kLength11;
    case 12:
        return kLength12;
    case 13:
        return kLength13;
    case 14:
        return kLength14;
    case 15:
        return kLength15;
    case 16:
        return kLength16;
    case 17:
        return kLength17;
    case 20:
        return kLength20;
    default:
        // An empty span makes the caller's loop run zero times, so an empty text or one of another
        // length needs no test of its own.
        return {};
    }
}

} // namespace

Colors StringToColors(std::string_view text) {
    // "SkyBlue" has 7 characters, so only the nine names of kLength7 are candidates and the eighth
    // matches. "skyblue" reaches the same table but differs in case and falls through.
    for (const ColorName& color : NamesOfLength(text.size()))
        if (color.name == text)
            return color.value;
    // Unknown text and the name "Black" give the same result, so a caller can't tell a misspelling
    // from black.
    return Colors::Black;
}

void InstallNamedColors() {
    // The lambda captures nothing, so it depends on no object's lifetime. The value is handed over
    // as a plain number, with unknown names again coming out as black's.
    SetColorNameLookup(
        [](std::string_view name) { return static_cast<uint32_t>(StringToColors(name)); });
}
