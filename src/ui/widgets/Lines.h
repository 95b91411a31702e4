#pragma once

#include "ui/widgets/Widget.h"

namespace ui {

// A separator: a bar one UI line width thick, centred across the widget, over the middle
// fraction of its length, in faint black. No tab stop.
class HorLine : public Widget {
public:
    HorLine(Window& window, int thickness, double fraction);

    void draw(Painter& painter, Rect rect) override;
    // The thickness in UI units.
    int defaultHeight() const override;

    int thickness;
    double fraction;
};

// The same turned upright.
class VerLine : public Widget {
public:
    VerLine(Window& window, int thickness, double fraction);

    void draw(Painter& painter, Rect rect) override;
    int defaultWidth() const override;

    int thickness;
    double fraction;
};

} // namespace ui
