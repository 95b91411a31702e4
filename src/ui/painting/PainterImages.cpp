/*
 * Draws images on a painter, whole, as a portion or tiled, and builds images from drawing
 * callbacks. The whole-image calls meet in drawImageToned, which has images with a drawer or a
 * symbol draw themselves through the painter and hands the others to the backend as a raster. The
 * portion and tiled calls look only at the raster, so an image without one draws nothing there.
 * Mac_DrawOnImage supplies such a drawer: its callback runs when drawImageToned meets the image,
 * not when the image is made.
 */
#include "ui/painting/Painter.h"

namespace ui {
namespace {

// Only an opaque colour is replaced: a translucent one cannot be told from blending.
ImageTone AlteredTone(Color from, Color to) {
    return {from.alpha() == 255 ? ImageTone::Altered : ImageTone::Plain, from, to};
}

} // namespace

// The tone goes to rasters only and the colour to drawers and symbols only, which is why
// drawImageAltered passes `to` in both forms.
void Painter::drawImageToned(Rect rect, const Image& image, float opacity, const ImageTone& tone,
                             std::optional<Color> colour) {
    if (image.drawer() || image.isSymbol()) {
        // Drawing an image leaves the painter's colours and font as they were.
        const Brush pen = m_pen;
        const Brush brush = m_brush;
        const Font font = m_font;
        if (image.drawer())
            image.drawer()(*this, rect, opacity, colour);
        else
            DrawSymbolImage(*this, rect, image, opacity, colour);
        m_pen = pen;
        m_brush = brush;
        m_font = font;
        return;
    }
    // This test comes after the drawer branch, so drawers are called for an empty rectangle too
    // and must cope with one.
    if (rect.isEmpty())
        return;
    // An SVG image renders first: its raster is the rendering for this size.
    const Rect target = image.prepare(rect);
    if (const ImageRaster* raster = image.raster())
        m_backend->drawRaster(target, *raster, opacity, tone);
}

void Painter::drawImage(Rect rect, const Image& image, float opacity) {
    drawImageToned(rect, image, opacity, {}, std::nullopt);
}

void Painter::drawImageGrayscale(Rect rect, const Image& image, float opacity) {
    drawImageToned(rect, image, opacity, {ImageTone::Grayscale, {}, {}}, std::nullopt);
}

void Painter::drawImageAltered(Rect rect, const Image& image, float opacity, Color from, Color to) {
    drawImageToned(rect, image, opacity, AlteredTone(from, to), to);
}

// The scale applies to the image's own size: a 16 x 16 image at scale 0.5 fills 8 x 8 from p.
void Painter::drawImageAt(Point p, const Image& image, float opacity, float scale) {
    const Size size = image.imageSize();
    drawImage({p.x, p.y, size.width * scale, size.height * scale}, image, opacity);
}

void Painter::drawImagePortionAt(Point p, const Image& image, Rect portion, float opacity,
                                 float scale) {
    if (const ImageRaster* raster = image.raster(); raster != nullptr && !portion.isEmpty())
        m_backend->drawRasterPortion(p, *raster, portion, opacity, scale, {});
}

void Painter::drawImagePortionAlteredAt(Point p, const Image& image, Rect portion, float opacity,
                                        Color from, Color to, float scale) {
    if (const ImageRaster* raster = image.raster(); raster != nullptr && !portion.isEmpty())
        m_backend->drawRasterPortion(p, *raster, portion, opacity, scale, AlteredTone(from, to));
}

void Painter::drawImageTiled(Rect rect, const Image& image) {
    if (const ImageRaster* raster = image.raster(); raster != nullptr && !rect.isEmpty())
        m_backend->fillRasterTiled(rect, *raster);
}

} // namespace ui

ui::Image Mac_DrawOnImage(ui::Size size, std::function<void(ui::Painter&, ui::Rect)> draw,
                          std::optional<Color> background) {
    ui::Image image;
    // The callable moves into the image's drawer, so anything it captures by reference must live
    // as long as the image is drawn.
    image.loadDrawer(size, [draw = std::move(draw), background](ui::Painter& painter, ui::Rect rect,
                                                                float, std::optional<Color>) {
        const ui::Rect local{0, 0, rect.width, rect.height};
        // The clip is set before the origin moves, because rect is in the painter's coordinates;
        // after the move the same area is `local`, starting at 0, 0.
        painter.clip(rect);
        painter.translate(rect.x, rect.y);
        if (background)
            painter.fillRect(local, *background);
        draw(painter, local);
        painter.cancelClip();
    });
    return image;
}
