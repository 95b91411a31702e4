#pragma once

#include "core/graphics/Color.h"
#include "core/graphics/Geometry.h"
#include "ui/painting/TextAlign.h"

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace ui {

class Painter;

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

    // Painters. Each draws into the rectangle with this set's colours in the theme current at
    // the call, sized by the painter's UI unit. They keep no state and report no errors: a
    // degenerate rectangle draws nothing visible. Pen, brush and font are left as they were set
    // (drawButton ends with no brush); a clip they set is cancelled before they return.

    // A push button's face; framed adds the 3D looks' outer frame or the flat looks' shadow.
    void drawButton(Painter& painter, Rect rect, Color c, bool onPanel, bool framed, bool focused,
                    bool hovered, bool pressed, bool enabled) const;
    // A tint under a hovered tool button.
    void drawButtonHover(Painter& painter, Rect rect, Color c) const;
    // The box of an edit field, list or other control: shaded fill and border.
    void drawBox(Painter& painter, Rect rect, Color fill, std::optional<Color> border,
                 std::optional<Color> focusColor, bool focused, bool hovered, bool enabled) const;
    void drawBox(Painter& painter, Rect rect, bool focused, bool hovered, bool enabled) const;
    // A control's outline, filled with the current brush.
    void drawBorder(Painter& painter, Rect rect, Color c, std::optional<Color> focusColor,
                    bool focused, bool hovered, bool enabled) const;
    void drawBorder(Painter& painter, Rect rect, bool focused, bool hovered, bool enabled) const;
    // A trough with a bar fraction x width wide (the fraction is not limited).
    void drawProgress(Painter& painter, Rect rect, float fraction) const;
    // A horizontal slider at the value (0..1); gives the knob's centre (x, y) and half extents
    // (width, height). The rectangle is expected to start at x = 0.
    Rect drawSlider(Painter& painter, Rect rect, float value, bool focused, bool active) const;
    // Spin arrows at the right of the rectangle; nothing when they do not fit.
    void drawArrows(Painter& painter, Rect rect, bool upUnavailable, bool upPressed,
                    bool downUnavailable, bool downPressed) const;
    // A panel's background below a caption strip of the height; the hook is only tested for
    // being set.
    void drawPanel(Painter& painter, Rect rect, int captionHeight,
                   const std::function<int()>& hook) const;
    // A panel's caption strip; nothing for a theme above 3.
    void drawCaption(Painter& painter, Rect rect) const;
    // Embossed in the 3D and Glass looks when asked, else plain text in the colour.
    void drawCaptionText(Painter& painter, Rect rect, std::string_view text, Color color,
                         bool emboss, TextAlign align, DrawTextOptions options) const;
    void drawHeader(Painter& painter, Rect rect, std::optional<Color> color) const;
    // The strip behind a tab control's tabs; top when the tabs lie above the pages.
    void drawTabBackground(Painter& painter, Rect rect, bool top) const;
    // One tab; gives its four corners, which the tab control hit-tests.
    std::vector<Point> drawTabItem(Painter& painter, Rect rect, bool underline, Color border,
                                   bool top, bool selected, bool hovered,
                                   std::optional<Color> color) const;
    // The tiled "metal2.png" under a half-transparent workspace colour.
    void drawMetal(Painter& painter, Rect rect) const;
    // A line along the top edge, only in the Flat, 3D and Glass looks on systems before 1100.
    void drawWindowShadow(Painter& painter, Rect rect) const;
    // The background of a deleted item.
    void fillDeleted(Painter& painter, Rect rect) const;

    // Corner radii of panels and control boxes under the current theme; 0 in the Flat theme.
    static float PanelRadius(Painter& painter);
    static float BoxRadius(Painter& painter);
};

// The corners (x, y), (x + w, y), (x + w, y + h), (x, y + h).
std::vector<Point> make_rect(Rect rect);
// (x + top, y), (x + bottom, y + h), (x + w - bottom, y + h), (x + w - top, y).
std::vector<Point> make_trapezoid(Rect rect, float top, float bottom);

// 2 x red + 5 x green + blue: the weighted lightness (0 to 2040) the colour rules compare.
int ColorWeight(Color c);
// True when the colour counts as light (a weight above 735).
bool IsLightColor(Color c);
// Black at the opacity (0..1).
Color Black(float alpha);
// The colour with its alpha multiplied by the factor.
Color WithAlphaTimes(Color c, float factor);

} // namespace ui
