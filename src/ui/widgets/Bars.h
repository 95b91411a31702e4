#pragma once

#include "ui/widgets/Widget.h"

namespace ui {

// A themed progress bar of (value - minimum) / (maximum - minimum), full when the two limits
// meet; the fraction is not limited. The owner sets the fields and repaints. No tab stop.
class ProgressBar : public Widget {
public:
    explicit ProgressBar(Window& window);

    void draw(Painter& painter, Rect rect) override;
    // 7 UI units.
    int defaultHeight() const override;

    int minimum = 0;
    int maximum = 0;
    int value = 0;
};

// A horizontal themed slider. Pressing beside the handle, dragging, the wheel and the arrow,
// Home and End keys move the value and emit the value-changed signal at once; a disabled slider
// ignores input. It starts with the range 0..0, the value 0 and no handle.
class Slider : public Widget {
public:
    explicit Slider(Window& window);

    void onMouseMove(const MouseEvent& event) override;
    void onMouseDown(const MouseEvent& event) override;
    void onMouseUp(const MouseEvent& event) override;
    void onMouseWheel(const MouseEvent& event) override;
    void onKeyDown(const KeyEvent& event) override;
    void draw(Painter& painter, Rect rect) override;
    // 24 UI units.
    int defaultHeight() const override;

    // Both limits; the value is brought into them.
    void setRange(int lo, int hi);
    void setValue(int v);
    // setValue, then the signal.
    void changeValue(int v);
    // The value at the x position of the handle's centre.
    int calcValue(int x) const;
    // The handle's rectangle as last drawn (edges included in hit tests).
    Rect handleRect() const;

    qv::signal<int> valueChanged;
    int minimum = 0;
    int maximum = 0;
    int value = 0;
    bool dragging = false;
    Point handleCentre;
    Size handleHalfSize;

private:
    int limited(int v) const;
    void jumpTo(int x);
};

} // namespace ui
