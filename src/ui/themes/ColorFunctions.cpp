/*
 * Computes the fixed and the accent-tinted colours, each afresh at the call. Most need only their
 * arguments; the tool-tip text and the in-place editor's border also ask for the current system
 * colours, so they can change while the program runs. In MergeColors the last argument is the
 * share of the second colour.
 */
#include "ui/themes/ColorFunctions.h"

#include "ui/services/SystemServices.h"
#include "ui/themes/ColorSettings.h"
#include "ui/themes/ColorSettingsItem.h"

namespace ui {
namespace {

const Color kWhite = Color::fromRgb(255, 255, 255);

Color Grey(int level) {
    return Color::fromRgb(level, level, level);
}

} // namespace

Color AccentedLightColor(Color c) {
    return MergeColors(Grey(0xE9), c, 0.01f);
}

Color AccentedDarkColor(Color c) {
    return MergeColors(Grey(0x05), c, 0.02f);
}

Color AccentedDialogColor(Color c) {
    return MergeColors(Grey(0xF3), c, 0.01f);
}

Color AccentedWindowColor(Color) {
    return kWhite;
}

Color AccentedControlColor(Color) {
    return kWhite;
}

Color AccentedButtonColor(Color) {
    return kWhite;
}

Color AccentedGray(int g, Color c) {
    return MergeColors(Grey(g & 0xFF), c, g < 129 ? 0.02f : 0.01f);
}

Color HyperlinkColor() {
    return Color::fromRgb(0x00, 0x66, 0xCC);
}

Color TooltipColor() {
    return Grey(0xFE);
}

Color TooltipTextColor() {
    return MergeColors(SystemColors().darkColor(), Grey(0xFE), 0.25f);
}

Color InlineColor() {
    return kWhite;
}

Color InlineBorderColor() {
    return MergeColors(Grey(0x50), AccentColor(), 0.02f);
}

Color HeaderColor(Color c) {
    return c.brighter(1.03);
}

// The conversion to float comes before the division; whole numbers would give 0 for every alpha
// from 0 to 254.
Color SeparatorColor(int alpha) {
    return Black(float(alpha) / 255.0f);
}

Color LightSeparatorColor() {
    return SeparatorColor(25);
}

Color DarkSeparatorColor() {
    return SeparatorColor(60);
}

Color GroupColor() {
    return SeparatorColor(8);
}

Color GroupBorderColor() {
    return SeparatorColor(12);
}

Color CheckedColor() {
    return Black(0.0819f);
}

// The strongest of the button state tints: checked is 0.0819, a strong hover 0.063 and a plain one
// 0.0378.
Color PressedColor() {
    return Black(0.1071f);
}

Color HoverColor(bool strong) {
    return Black(strong ? 0.063f : 0.0378f);
}

} // namespace ui
