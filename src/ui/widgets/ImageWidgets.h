#pragma once

#include "core/values/Buffer.h"
#include "ui/painting/Image.h"
#include "ui/widgets/Widget.h"

#include <string>

namespace ui {

// An image from the resources stretched to the widget, size x size UI units by default;
// transparent and no tab stop. A missing resource shows nothing.
class Icon : public Widget {
public:
    Icon(const std::string& name, int size, Window& window);

    void draw(Painter& painter, Rect rect) override;
    void onRescale() override { image.reloadIcon(); }
    int defaultWidth() const override;
    int defaultHeight() const override;
    int accessibilityId() const override { return 7; }

    Image image;
    int size;
};

// An image scaled to fit (growing as well as shrinking), at the origin or centred; any press
// emits the click signal at once. No tab stop.
class ImageViewer : public Widget {
public:
    explicit ImageViewer(Window& window);

    void onMouseDown(const MouseEvent& event) override;
    void draw(Painter& painter, Rect rect) override;
    // The image's size; 0 when empty.
    int defaultWidth() const override;
    int defaultHeight() const override;
    int accessibilityId() const override { return 7; }

    // Each passes to the image (failure leaves it empty) and repaints.
    void loadFile(const std::string& path);
    void loadBuffer(const Buffer& bytes);
    void unload();

    qv::signal<> clickSignal;
    Image image;
    bool centred = false;
};

// A clickable tool image with a hover tint; any press emits the click signal at once. No tab
// stop. Symbol images take the control symbol colour.
class ClickWidget : public Widget {
public:
    ClickWidget(const std::string& name, Window& window);

    void onMouseDown(const MouseEvent& event) override;
    void draw(Painter& painter, Rect rect) override;
    // 22 units less twice 2 units, each truncated.
    int defaultWidth() const override;

    qv::signal<> clickSignal;
    Image image;
};

} // namespace ui
