/*
 * Names and lists the themes and picks the default one from the system version.
 */
#include "ui/themes/Theme.h"

#include "ui/painting/PaintStyle.h"
#include "ui/services/SystemServices.h"

namespace ui {

int DefaultTheme() {
    return DefaultThemeFor(Mac_GetVersion());
}

int DefaultThemeFor(int systemVersion) {
    // So 1015 gives 3D and 1100 gives Rounded.
    return systemVersion >= 1100 ? RoundedTheme : ThreeDTheme;
}

std::string ThemeName(Theme theme) {
    switch (theme) {
    case FlatTheme:
        return "Flat Theme";
    case ThreeDTheme:
        return "3D Theme";
    case GlassTheme:
        return "Glass Theme";
    case RoundedTheme:
        return "Rounded Theme";
    }
    return {};
}

std::vector<int> ThemeList() {
    // The values run 0, 3, 1, 2, so a position in this list is not a theme value.
    return {FlatTheme, RoundedTheme, ThreeDTheme, GlassTheme};
}

bool ThemeIsFlat() {
    const int theme = CurrentTheme();
    return theme == FlatTheme || theme == RoundedTheme;
}

} // namespace ui
