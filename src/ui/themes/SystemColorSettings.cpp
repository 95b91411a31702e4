/*
 * Derives the colour roles from the platform's accent colour, which is asked for in each call and
 * not stored, so a changed accent shows at the next paint.
 */
#include "ui/themes/SystemColorSettings.h"

#include "ui/services/SystemServices.h"
#include "ui/themes/ColorFunctions.h"

namespace ui {

Color SystemColorSettings::lightColor() const {
    return AccentedLightColor(AccentColor());
}

Color SystemColorSettings::darkColor() const {
    return AccentedDarkColor(AccentColor());
}

Color SystemColorSettings::windowColor() const {
    return AccentedWindowColor(AccentColor());
}

Color SystemColorSettings::dialogColor() const {
    return AccentedDialogColor(AccentColor());
}

// Built on the panel's result, so a change to panelColor moves the caption with it.
Color SystemColorSettings::captionColor() const {
    return panelColor().brighter(0.85);
}

// Starts from the same shade as dialogColor; radioColor returns this result unchanged.
Color SystemColorSettings::panelColor() const {
    return AccentedDialogColor(AccentColor()).luminated(0.92);
}

Color SystemColorSettings::controlColor() const {
    return AccentedControlColor(AccentColor());
}

Color SystemColorSettings::buttonColor() const {
    return AccentedButtonColor(AccentColor());
}

Color SystemColorSettings::accentColor() const {
    return AccentColor();
}

Color SystemColorSettings::accentedGray(int g) const {
    return AccentedGray(g, AccentColor());
}

} // namespace ui
