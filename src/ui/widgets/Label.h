#pragma once

#include "core/graphics/Color.h"
#include "ui/painting/TextAlign.h"
#include "ui/widgets/Widget.h"

#include <functional>
#include <string>

namespace ui {

// Static text, transparent and no tab stop. Its font is the widget font scaled and weighted;
// its unwrapped width is measured once and again only after the text, the style, the size or
// the scale changed. A wrapping label without a wrap width takes the height of its text wrapped
// to its current width.
class Label : public Widget {
public:
    explicit Label(Window& window);
    Label(const std::string& text, Window& window);
    Label(const std::string& text, float scale, int weightDelta, Window& window);

    void setText(const std::string& text) override;
    void onResize(Size size) override;
    void draw(Painter& painter, Rect rect) override;
    void onRescale() override { cacheValid = false; }
    int defaultWidth() const override;
    int defaultHeight() const override;
    int accessibilityId() const override { return 1; }

    void setTextStyle(float scale, int weightDelta);
    Font effectiveFont() const;

    float fontScale;
    int weightDelta;
    bool wordWrap = false;
    // UI units; 0 or less: none.
    int wrapWidth = 0;
    TextAlign alignment = TextLeft | TextVCenter;
    std::function<Color()> textColor;
    std::function<Color()> backgroundColor;
    mutable int cachedWidth = 0;
    mutable bool cacheValid = false;

private:
    // The width a wrapping label last had.
    float m_wrappedWidth = 0;
};

} // namespace ui
