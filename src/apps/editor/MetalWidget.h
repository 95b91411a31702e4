#pragma once

#include "ui/widgets/CompositeWidget.h"

// The brushed-metal surface behind the editor's panels and buttons: it holds the window's
// content layout and paints the metal of its colour settings under them.
class MetalWidget : public ui::CompositeWidget {
public:
    using ui::CompositeWidget::CompositeWidget;
    ~MetalWidget() override;

    void draw(ui::Painter& painter, ui::Rect rect) override;
};
