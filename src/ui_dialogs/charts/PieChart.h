#pragma once

#include "core/graphics/Color.h"
#include "ui/widgets/Widget.h"

#include <vector>

// Integer shares drawn as the slices of a filled circle inscribed in the widget, one after
// another counter-clockwise from three o'clock, each in its own colour with a light vertical
// gradient that spans the whole widget. Transparent and no tab stop; the owner fills the slices.
class PieChart : public ui::Widget {
public:
    struct Slice {
        // Counts in the total; 0 or less is not drawn.
        int value = 0;
        Color color;
    };

    explicit PieChart(ui::Window& window);
    ~PieChart() override;

    void draw(ui::Painter& painter, ui::Rect rect) override;

    std::vector<Slice> slices;
};
