/*
 * Computes insets, cuts, snapping and radii from the arguments alone; the theme is passed in, not
 * read here.
 */
#include "ui/themes/ThemeShapes.h"

#include "ui/themes/Theme.h"

#include <algorithm>
#include <cmath>

namespace ui {

Rect Deflate(Rect r, float d) {
    return {r.x + d, r.y + d, r.width - 2 * d, r.height - 2 * d};
}

Rect CutToOrigin(Rect r) {
    // An x of -3 with width 10 becomes 0 with width 7; a rectangle wholly outside ends with size
    // 0, not a negative one.
    const float x = std::max(r.x, 0.0f);
    const float y = std::max(r.y, 0.0f);
    return {x, y, std::max(r.x + r.width - x, 0.0f), std::max(r.y + r.height - y, 0.0f)};
}

Rect SnapToPixels(Rect r) {
    const float x = std::floor(r.x);
    const float y = std::floor(r.y);
    // An x of 1.4 with width 3.2 ends at 4.6, so the result runs from 1 to 5.
    return {x, y, std::round(r.x + r.width - x), std::round(r.y + r.height - y)};
}

bool IsFlatLook(int theme) {
    return theme == FlatTheme || theme == RoundedTheme;
}

float ButtonRadius(int theme, float unit) {
    if (theme == FlatTheme)
        return 0;
    return theme == RoundedTheme ? 3.3f * unit : 1.8f * unit;
}

float TintRadius(int theme, float unit) {
    if (theme == FlatTheme)
        return 0;
    return theme == RoundedTheme ? 3.3f * unit : 3.2f * unit;
}

float GroupRadius(int theme, float unit) {
    if (theme == FlatTheme)
        return 0;
    return theme == RoundedTheme ? 4.18f * unit : 3.2f * unit;
}

} // namespace ui
