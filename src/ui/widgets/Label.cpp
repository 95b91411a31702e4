/*
 * Measures and paints static text, with one derived font for both, so the measured size matches
 * what is drawn. The unwrapped width sits in cachedWidth behind cacheValid; a change clears the
 * flag and the next defaultWidth measures again. Wrapped sizes are measured on every call.
 */
#include "ui/widgets/Label.h"

#include "ui/layout/LayoutSizes.h"
#include "ui/painting/Painter.h"
#include "ui/painting/TextMetrics.h"
#include "ui/themes/ColorSettings.h"

#include <cmath>

namespace ui {

Label::Label(Window& window) : Label("", 1.0f, 0, window) {}

Label::Label(const std::string& text, Window& window) : Label(text, 1.0f, 0, window) {}

Label::Label(const std::string& text, float scale, int delta, Window& window)
    : Widget(window, StripMnemonics(text)), fontScale(scale), weightDelta(delta) {
    setTransparent(true);
    setTabStop(false);
}

void Label::setText(const std::string& text) {
    d().text = StripMnemonics(text);
    invalidate();
    accessibilityValueChanged();
    // Cleared before the layout is told, since a layout that asks for the width at once would
    // otherwise get the old text's width.
    cacheValid = false;
    LayoutSizesChanged();
}

void Label::setTextStyle(float scale, int delta) {
    fontScale = scale;
    weightDelta = delta;
    cacheValid = false;
    LayoutSizesChanged();
    invalidate();
}

void Label::onResize(Size size) {
    cacheValid = false;
    // A label wrapped to its own width is as high as the text wrapped to the new width.
    if (wordWrap && wrapWidth <= 0 && size.width != m_wrappedWidth) {
        // Remembering the width keeps a resize to the same width from asking for yet another
        // layout.
        m_wrappedWidth = size.width;
        LayoutSizesChanged();
    }
    Widget::onResize(size);
}

Font Label::effectiveFont() const {
    return font().adjustedf(fontScale).weighted(weightDelta);
}

int Label::defaultWidth() const {
    if (!wordWrap) {
        if (!cacheValid) {
            // Rounded up, since drawing clips: a text 41.2 wide asks for 42, where 41 would cut
            // its end.
            cachedWidth = int(std::ceil(GetTextWidthF(scaleDPI(), effectiveFont(), text())));
            cacheValid = true;
        }
        return cachedWidth;
    }
    // A wrap width of 100 at scale 1.5 gives a limit of 150. Without one a very large limit is
    // used instead of the current width, so a narrow label can still ask for more.
    const float limit = wrapWidth > 0 ? std::trunc(float(wrapWidth) * scaleUIX()) : 32767.0f;
    return int(GetWrapTextSize(scaleDPI(), effectiveFont(), text(), limit).width);
}

int Label::defaultHeight() const {
    if (!wordWrap)
        return GetFontHeight(scaleDPI(), effectiveFont());
    const float limit =
        std::trunc(wrapWidth > 0 ? float(wrapWidth) * scaleUIX() : float(rect().width));
    return int(GetWrapTextSize(scaleDPI(), effectiveFont(), text(), limit).height);
}

void Label::draw(Painter& p, Rect r) {
    p.save();
    if (backgroundColor)
        p.fillRect(r, backgroundColor());
    const ColorSettings& cs = colorSettings();
    Color color = isOnPanel() ? cs.panelTextColor() : cs.darkColor();
    if (textColor)
        color = textColor();
    p.setColor(color);
    p.setFont(effectiveFont());
    DrawTextOptions options;
    options.mode = wordWrap ? TextWrap : TextClip;
    p.drawText(r, text(), alignment, options);
    p.restore();
}

} // namespace ui
