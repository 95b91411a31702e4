#pragma once

#include "core/app/Signal.h"
#include "core/graphics/Color.h"
#include "ui/painting/Painter.h"
#include "ui/widgets/Widget.h"

#include <tuple>

// Hue, saturation and lightness, each 0..1.
using HSL = std::tuple<float, float, float>;

// UI units in the scaler's pixels, truncated: the pickers' sizes.
int PickerUnits(const ui::Scaler& scaler, float units);

namespace ui {

// A horizontal arrow head filling the rectangle's height, centred across its width, in the
// pen colour; nothing for a rectangle without area.
void DrawHorArrow(Painter& painter, Rect rect, bool pointingRight);

} // namespace ui

// The base of the colour pickers: pressing or dragging picks the colour under the pointer,
// a double click picks it for good. Not a tab stop. Main thread only.
class ColorWidget : public ui::Widget {
public:
    explicit ColorWidget(ui::Window& window);
    ~ColorWidget() override;

    void onMouseMove(const MouseEvent& event) override;
    void onMouseDown(const MouseEvent& event) override;
    void onMouseUp(const MouseEvent& event) override;
    void onMouseDoubleClick(const MouseEvent& event) override;
    int defaultHeight() const override;

    // The colour at the point in widget coordinates; every component stays within 0..1.
    virtual HSL pointToHSL(ui::Point point) const = 0;
    // What to repaint after a change, in window coordinates.
    virtual ui::Rect augmentedRect() const { return rect(); }

    // Picked by pressing or dragging.
    qv::signal<HSL> hslChanged;
    // Picked by a double click.
    qv::signal<HSL> hslChosen;
    // The colour shown.
    HSL hsl{0.0f, 0.0f, 0.0f};

    bool dragging() const { return m_dragging; }

private:
    // Takes the colour at the event's point and repaints what it changes.
    void pick(const MouseEvent& event);

    bool m_dragging = false;
};

// Hue across, saturation down (1 at the top) at lightness 0.5, rendered once per size into an
// offscreen bitmap, with a cross-hair at the current colour while no drag runs.
class SpectrumCtrl : public ColorWidget {
public:
    explicit SpectrumCtrl(ui::Window& window);
    ~SpectrumCtrl() override;

    void onResize(ui::Size size) override;
    void draw(ui::Painter& painter, ui::Rect rect) override;
    int defaultWidth() const override;
    // Before the first size the hue and saturation stay as they are.
    HSL pointToHSL(ui::Point point) const override;

    ui::Size cacheSize() const { return m_cacheSize; }

private:
    void drawCrossHair(ui::Painter& painter) const;

    ui::Size m_cacheSize{0, 0};
    ui::Painter m_cache;
};

// Lightness down the bar (1 at the top) for the current hue and saturation, with an arrow at
// the current lightness in a strip to its right.
class BarCtrl : public ColorWidget {
public:
    explicit BarCtrl(ui::Window& window);
    ~BarCtrl() override;

    void draw(ui::Painter& painter, ui::Rect rect) override;
    int defaultWidth() const override;
    // Without a height the lightness stays as it is.
    HSL pointToHSL(ui::Point point) const override;
    // The widget grown by the arrow's height above and below, so that its old and new places
    // are both repainted.
    ui::Rect augmentedRect() const override;
};

// A swatch of one colour that takes whatever size the layout gives it. Not a tab stop.
class ColorCtrl : public ui::Widget {
public:
    explicit ColorCtrl(ui::Window& window);
    ~ColorCtrl() override;

    void draw(ui::Painter& painter, ui::Rect rect) override;
    int defaultWidth() const override { return 1; }
    int defaultHeight() const override { return 1; }

    Color color;
};
