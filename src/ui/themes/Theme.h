#pragma once

#include <string>
#include <vector>

namespace ui {

// The four looks the toolkit draws its controls in. The current theme lives in the application
// object and is read at every paint (CurrentTheme, ui/painting/PaintStyle.h).
enum Theme : int { FlatTheme = 0, ThreeDTheme = 1, GlassTheme = 2, RoundedTheme = 3 };

// The theme of the current look: Rounded from system version 1100 on, 3D before.
int DefaultTheme();
// The same rule for a given system version (major x 100 + minor).
int DefaultThemeFor(int systemVersion);
// "Flat Theme", "3D Theme", "Glass Theme", "Rounded Theme"; empty for any other value.
std::string ThemeName(Theme theme);
// The themes in the order they are offered: Flat, Rounded, 3D, Glass. A stored theme is kept
// only when it is one of these.
std::vector<int> ThemeList();
// True when the current theme is Flat or Rounded.
bool ThemeIsFlat();

} // namespace ui
