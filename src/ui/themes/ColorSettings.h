#pragma once

#include "core/graphics/Color.h"

namespace ui {

// The colour provider every self-drawn element asks for its colours: sixteen colour roles,
// supplied by the platform's accent colour (SystemColorSettings) or by a user colour set
// (UserColorSettings), and the colours painters derive from them. Nothing is cached: every
// colour is computed when asked, so a new accent or user colour shows at the next repaint.
// Formulas that depend on the theme read the current one at the call. Main thread only.
class ColorSettings {
public:
    virtual ~ColorSettings() = default;

    // Text on dark backgrounds.
    virtual Color lightColor() const = 0;
    // Normal text.
    virtual Color darkColor() const = 0;
    virtual Color windowColor() const = 0;
    virtual Color dialogColor() const = 0;
    virtual Color captionColor() const = 0;
    virtual Color captionTextColor() const = 0;
    virtual Color panelColor() const = 0;
    virtual Color panelTextColor() const = 0;
    virtual Color headerTextColor() const = 0;
    // Background of edits, lists and boxes.
    virtual Color controlColor() const = 0;
    virtual Color controlTextColor() const = 0;
    virtual Color buttonColor() const = 0;
    virtual Color buttonTextColor() const = 0;
    // Face of radio buttons and check boxes.
    virtual Color radioColor() const = 0;
    // Selection, focus and selected tab marks.
    virtual Color accentColor() const = 0;
    // The grey level g (its low byte) tinted towards the set's base colour.
    virtual Color accentedGray(int g) const = 0;

    Color textColor() const { return darkColor(); }
    // The dark text colour on a light background (2r + 5g + b of at least 1440), else the light.
    Color textColorFor(Color background) const;
    Color workspaceColor() const;
    // c darkened to 0.667, and further to 0.85 in the 3D and Glass themes.
    Color borderColor(Color c) const;
    Color controlBorderColor() const;
    Color buttonBorderColor(bool onPanel) const;
    Color tabBorderColor(bool onPanel) const;
    Color hoverBorderColor(Color c) const;
    Color focusBorderColor(Color c) const;
    Color headerColor() const;
    Color selectedItemColor(bool focused) const;
    Color lineColor() const;
    // The colour of one spin arrow: unavailable at its limit or when disabled.
    Color arrowColor(bool unavailable, bool pressed) const;
    Color symbolColor() const;
    Color inactiveCaptionColor() const;
    Color inactiveColor() const;
    Color deletedCaptionColor() const;
    Color deletedColor() const;
    Color deletedTextColor() const;

    // c itself when highlighted, else a little darker.
    static Color GetHighlightingColor(Color c, bool highlighted);
};

// 2 x red + 5 x green + blue: the weighted lightness (0 to 2040) the colour rules compare.
int ColorWeight(Color c);
// True when the colour counts as light (a weight above 735).
bool IsLightColor(Color c);
// Black at the opacity (0..1).
Color Black(float alpha);
// The colour with its alpha multiplied by the factor.
Color WithAlphaTimes(Color c, float factor);

} // namespace ui
