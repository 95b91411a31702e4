/*
 * Derives the secondary colours of a set from its virtual roles by mixing, darkening or fading
 * them. Since the roles are asked at each call, a derived colour follows the set without any
 * update step. Several rules first weigh a colour's lightness, because light text on a dark
 * control needs other shares than dark text on a light one.
 */
#include "ui/themes/ColorSettings.h"

#include "ui/themes/Theme.h"

namespace ui {

// Green counts most. A grey of level n weighs 8n, so white gives 8 x 255 = 2040.
int ColorWeight(Color c) {
    return 2 * c.red() + 5 * c.green() + c.blue();
}

// For greys the limit lies between 91 (728, not light) and 92 (736, light).
bool IsLightColor(Color c) {
    return ColorWeight(c) > 735;
}

Color Black(float alpha) {
    return Color(0.0f, 0.0f, 0.0f, alpha);
}

Color WithAlphaTimes(Color c, float factor) {
    c.setAlphaf(c.alphaf() * factor);
    return c;
}

// This limit is higher than that of IsLightColor: a grey of 180 weighs exactly 1440 and gets dark
// text, 179 weighs 1432 and gets light text.
Color ColorSettings::textColorFor(Color background) const {
    return ColorWeight(background) >= 1440 ? darkColor() : lightColor();
}

Color ColorSettings::workspaceColor() const {
    return MergeColors(panelColor(), windowColor(), 0.71f);
}

Color ColorSettings::borderColor(Color c) const {
    const Color b = c.brighter(0.667);
    // The 3D and Glass looks (and any theme but Flat and Rounded) draw darker borders.
    return ThemeIsFlat() ? b : b.brighter(0.85);
}

Color ColorSettings::controlBorderColor() const {
    return borderColor(controlColor());
}

Color ColorSettings::buttonBorderColor(bool onPanel) const {
    return borderColor(onPanel ? panelColor() : buttonColor());
}

Color ColorSettings::tabBorderColor(bool onPanel) const {
    return borderColor(onPanel ? panelColor() : controlColor());
}

Color ColorSettings::hoverBorderColor(Color c) const {
    return c.brighter(0.92);
}

Color ColorSettings::focusBorderColor(Color c) const {
    return c.brighter(0.8);
}

Color ColorSettings::headerColor() const {
    return MergeColors(panelColor(), captionColor(), 0.5f);
}

// Both results are translucent, so what was painted beneath the item shows through.
Color ColorSettings::selectedItemColor(bool focused) const {
    if (focused)
        return WithAlphaTimes(accentColor(), 0.15f);
    return WithAlphaTimes(accentColor().saturated(0.1f), 0.1f);
}

Color ColorSettings::lineColor() const {
    const Color t = controlTextColor();
    return MergeColors(controlColor(), t.saturated(0.2f), IsLightColor(t) ? 0.22f : 0.11f);
}

// Unavailable wins over pressed. Pressing moves the normal arrow colour 46 per cent of the way to
// the control's colour; with dark text, already mixed at 54 per cent, about 29 per cent of the
// text colour is left.
Color ColorSettings::arrowColor(bool unavailable, bool pressed) const {
    if (unavailable)
        return lineColor();
    const Color ct = controlTextColor();
    const Color cc = controlColor();
    if (pressed)
        return IsLightColor(ct) ? MergeColors(ct, cc, 0.46f)
                                : MergeColors(MergeColors(cc, ct, 0.54f), cc, 0.46f);
    return IsLightColor(ct) ? ct : MergeColors(cc, ct, 0.54f);
}

// The same formula as an available arrow that is not pressed; change both together if symbols and
// arrows are to match.
Color ColorSettings::symbolColor() const {
    const Color ct = controlTextColor();
    return IsLightColor(ct) ? ct : MergeColors(controlColor(), ct, 0.54f);
}

Color ColorSettings::inactiveCaptionColor() const {
    return MergeColors(panelColor(), captionColor(), 0.72f);
}

Color ColorSettings::inactiveColor() const {
    return MergeColors(controlColor(), controlTextColor().saturated(0.33f), 0.3f);
}

Color ColorSettings::deletedCaptionColor() const {
    return MergeColors(panelColor(), captionColor(), 0.4f);
}

Color ColorSettings::deletedColor() const {
    return panelColor().brighter(0.95);
}

// The text is faded towards the colour deletedColor gives, written out again here, so a new factor
// there belongs here too.
Color ColorSettings::deletedTextColor() const {
    return MergeColors(panelTextColor(), panelColor().brighter(0.95), 0.43f);
}

Color ColorSettings::GetHighlightingColor(Color c, bool highlighted) {
    return highlighted ? c : c.brighter(0.98);
}

} // namespace ui
