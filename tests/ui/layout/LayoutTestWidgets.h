#pragma once

#include "ui/widgets/Widget.h"

namespace kvtest {

// A widget whose default size (in pixels) the test sets.
class SizedWidget : public ui::Widget {
public:
    SizedWidget(ui::Window& window, int w, int h)
        : ui::Widget(window, ""), defaultW(w), defaultH(h) {}

    int defaultWidth() const override { return defaultW; }
    int defaultHeight() const override { return defaultH; }

    int defaultW;
    int defaultH;
};

} // namespace kvtest
