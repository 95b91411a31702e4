/*
 * Holds the process-wide theme callback and asks it whether themed strokes get round ends.
 */
#include "ui/painting/PaintStyle.h"

namespace ui {
namespace {

ThemeSource g_themeSource = nullptr;

} // namespace

void SetThemeSource(ThemeSource source) {
    g_themeSource = source;
}

int CurrentTheme() {
    return g_themeSource != nullptr ? g_themeSource() : 3;
}

bool IsEdgeStyleRounded(EdgeStyle style) {
    if (style == EdgeRounded)
        return true;
    // Unknown styles stop here as square, without asking the theme.
    if (style != EdgeThemed)
        return false;
    const int theme = CurrentTheme();
    return theme == 1 || theme == 3;
}

} // namespace ui
