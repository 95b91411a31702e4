/*
 * Three widgets that show an Image: one stretches it, one scales it in proportion, and one draws
 * it as a clickable tool symbol. They differ in their default size, which comes from a given unit
 * size, the image itself or a fixed measure. The two clickable ones emit directly from the mouse
 * press, so slots run inside the handler.
 */
#include "ui/widgets/ImageWidgets.h"

#include "ui/layout/LayoutSizes.h"
#include "ui/painting/DrawingHelpers.h"
#include "ui/painting/Painter.h"
#include "ui/services/SystemServices.h"
#include "ui/themes/ColorFunctions.h"
#include "ui/themes/ColorSettings.h"
#include "ui/themes/ThemeShapes.h"

#include <algorithm>
#include <cmath>

namespace ui {

Icon::Icon(const std::string& name, int sz, Window& window) : Widget(window, ""), size(sz) {
    setTransparent(true);
    setTabStop(false);
    // Icon resources are loaded for this widget and size; other names load as plain images, which
    // draw stretches.
    if (IsIconResource(name))
        image.loadResourceIcon(*this, name, size);
    else
        image.loadResource(name);
}

void Icon::draw(Painter& p, Rect r) {
    const Size s = image.imageSize();
    if (s.width > 0 && s.height > 0)
        p.drawImage(r, image, 1);
}

int Icon::defaultWidth() const {
    return static_cast<int>(float(size) * scaleUIX());
}

int Icon::defaultHeight() const {
    return static_cast<int>(float(size) * scaleUIX());
}

ImageViewer::ImageViewer(Window& window) : Widget(window, "") {
    setTabStop(false);
}

void ImageViewer::onMouseDown(const MouseEvent&) {
    if (isEnabled())
        clickSignal();
}

void ImageViewer::draw(Painter& p, Rect r) {
    if (image.isEmpty())
        return;
    const Size s = image.imageSize();
    // Also keeps the divisions below from dividing by zero.
    if (s.width <= 0 || s.height <= 0)
        return;
    // The smaller ratio keeps the whole image visible in its proportions. A 200 x 100 image in a
    // 100 x 100 area gets scale 0.5, is drawn 100 x 50 and, when centred, starts 25 down.
    const float scale = std::min(r.width / s.width, r.height / s.height);
    const float w = s.width * scale;
    const float h = s.height * scale;
    Point at{r.x, r.y};
    if (centred) {
        at.x += std::trunc((r.width - w) / 2);
        at.y += std::trunc((r.height - h) / 2);
    }
    p.drawImage({at.x, at.y, w, h}, image, 1);
}

int ImageViewer::defaultWidth() const {
    return static_cast<int>(image.imageSize().width);
}

int ImageViewer::defaultHeight() const {
    return static_cast<int>(image.imageSize().height);
}

void ImageViewer::loadFile(const std::string& path) {
    image.loadFile(path);
    // The default size is the image's own, so a new image can change the layout.
    LayoutSizesChanged();
    invalidate();
}

void ImageViewer::loadBuffer(const Buffer& bytes) {
    image.loadBuffer(bytes);
    LayoutSizesChanged();
    invalidate();
}

void ImageViewer::unload() {
    image.unload();
    LayoutSizesChanged();
    invalidate();
}

ClickWidget::ClickWidget(const std::string& name, Window& window) : Widget(window, "") {
    setTabStop(false);
    image.loadResource(name);
    image.setDrawColor([this] { return colorSettings().symbolColor(); });
}

void ClickWidget::onMouseDown(const MouseEvent&) {
    if (isEnabled())
        clickSignal();
}

void ClickWidget::draw(Painter& p, Rect r) {
    if (isHovered())
        p.fillRoundedRect(r, TintRadius(CurrentTheme(), p.scaleUIX()), HoverColor(true));
    // The margin comes from the width alone and is used on all four sides: a width of 18 gives 2
    // and leaves 14 for the image.
    const float m = std::floor(0.12f * r.width);
    DrawToolImage(p, {r.x + m, r.y + m, r.width - 2 * m, r.height - 2 * m}, image, isEnabled(),
                  std::nullopt);
}

int ClickWidget::defaultWidth() const {
    const float u = scaleUIX();
    // Truncating each part matters: at scale 1.25 this gives 27 - 2 * 2 = 23, whereas 18 units
    // truncated once would give 22.
    return static_cast<int>(22 * u) - 2 * static_cast<int>(2 * u);
}

} // namespace ui
