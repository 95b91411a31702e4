#pragma once

#include "core/graphics/Color.h"
#include "core/graphics/Geometry.h"
#include "core/values/Buffer.h"
#include "ui/painting/Font.h"
#include "ui/painting/Image.h"
#include "ui/painting/PaintStyle.h"
#include "ui/painting/PainterBackend.h"
#include "ui/painting/Path.h"
#include "ui/painting/Scaler.h"
#include "ui/painting/TextAlign.h"

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

namespace ui {

// The one drawing context of the toolkit. It keeps the pen (strokes and text), the brush
// (fills) and the font, decides what each operation draws, and hands the primitives to its
// platform backend. A new painter has neither pen nor brush: nothing is stroked or filled until
// a colour is set. Shapes of no area and strokes of no width draw nothing. Main thread only;
// it draws only between beginDraw and endDraw (or inside a window's paint).
class Painter : public Scaler {
public:
    // A painter with a backend from the installed platform, or one that draws nothing.
    Painter();
    explicit Painter(std::unique_ptr<PainterBackend> backend);
    ~Painter() override;
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    // The bound scaler's scale, or 1.0 when none is bound.
    float scaleUIX() const override;
    float scaleDPI() const override { return 1.0f; }

    void bindScaler(Scaler* scaler) { m_scaler = scaler; }
    void* handle() { return m_backend->handle(); }
    void beginDraw() { m_backend->beginDraw(); }
    void endDraw() { m_backend->endDraw(); }
    PainterBackend& backend() { return *m_backend; }

    // Graphics state: clip, transformation, dash pattern.
    void save() { m_backend->save(); }
    void restore() { m_backend->restore(); }
    void translate(float dx, float dy) { m_backend->translate(dx, dy); }
    void rotate(float degrees, Point centre) { m_backend->rotate(degrees, centre); }
    // Saves the state and intersects the clip; cancelClip restores it.
    void clip(Rect rect);
    void cancelClip() { restore(); }
    // Saves the state and clips to inside outer and outside inner; cancelClipInv restores it.
    void clipInv(Rect outer, Rect inner);
    void cancelClipInv() { restore(); }
    void setLineStyle(LineStyle style) { m_backend->setLineStyle(style); }

    // Pen and brush.
    void setColor(Color color) { m_pen = ColorBrush{color}; }
    void setFillColor(Color color) { m_brush = ColorBrush{color}; }
    void setNoFill() { m_brush = NoBrush{}; }
    void penFromBrush() { m_pen = m_brush; }
    void brushFromPen() { m_brush = m_pen; }
    // Brush = gradient from a at the left edge to b at the right edge.
    void setHorizontalGradient(Rect rect, Color a, Color b);
    // Brush = gradient from a at the top edge to b at the bottom edge.
    void setVerticalGradient(Rect rect, Color a, Color b);
    // Brush = a to b over the top `position` (a fraction of the height), then a hard edge,
    // then c to d.
    void setVerticalGradient(Rect rect, float position, Color a, Color b, Color c, Color d);
    // Has no effect on this platform.
    void setBoxGradient(Rect, double, double, Color, Color) {}
    const Brush& pen() const { return m_pen; }
    const Brush& brush() const { return m_brush; }

    // Shapes: "draw" fills with the brush, then strokes with the pen at the width, square.
    void drawLine(Point a, Point b, float width);
    void drawRect(Rect rect, float width);
    void drawRoundedRect(Rect rect, float width, float radius);
    void drawCircle(Rect rect, float width);
    void drawCircle(Point centre, float rx, float ry, float width);
    // A size x size square in the pen colour; with size 1 or less at the point truncated.
    void drawPixel(Point p, float size);
    void fillRect(Rect rect);
    // Fills with the colour; pen and brush stay as they were.
    void fillRect(Rect rect, Color color);
    void fillCircle(Point centre, float rx, float ry);
    void fillCircle(Rect rect);
    void fillRoundedRect(Rect rect, float radius);
    void fillRoundedRect(Rect rect, float radius, Color color);
    // Fills with a gradient from a at the origin to b at the far edge of the direction.
    void fillGradient(Rect rect, Color a, Color b, Direction direction);
    // Each sub-path: filled with the brush when in filled mode, then stroked when width > 0.
    void drawPath(const Path& path, float width, EdgeStyle edges);
    // Draws only the shadow of what `draw` paints: offset and blur are in UI units.
    void drawDropShadow(const std::function<void()>& draw, Point offset, float blur, Color color);
    // The same with a black shadow of the alpha (0..1).
    void drawDropShadow(const std::function<void()>& draw, Point offset, float blur, float alpha);

    // Shapes built from paths (angles in degrees, counter-clockwise on screen, on the circle
    // centred in the rectangle with radius half its smaller side).
    void drawHLine(float y, float x1, float x2, float width);
    void drawVLine(float x, float y1, float y2, float width);
    void drawArc(Rect rect, float start, float sweep, float width, EdgeStyle edges);
    void drawPie(Rect rect, float start, float sweep, float width);
    void drawPolygon(std::span<const Point> points, float width);
    // At least two points; every corner rounded by the radius.
    void drawRoundedPolygon(std::span<const Point> points, float width, float radius);

    // Text. The pen must be a colour; other pens draw no text. A text is drawn and measured in
    // its readable form (ShownAsUtf8): bytes that are no UTF-8 show as Latin-1.
    void setFont(const Font& font) { m_font = font; }
    // The face of a font file held in memory at the size and weight; the font stays as it was
    // when the file cannot be registered.
    void selectFont(const Buffer& fontFile, int size, int weight);
    const Font& font() const { return m_font; }
    void drawText(Rect rect, std::string_view text, TextAlign align, DrawTextOptions options);
    // Embossed: black at alpha 128 offset by the UI scale truncated, then the colour, which
    // stays the pen.
    void draw3dText(Rect rect, std::string_view text, TextAlign align, Color color,
                    DrawTextOptions options);
    // Left and top in a rectangle of the text's rounded-up width and the font height.
    void drawTextAt(Point p, std::string_view text);
    float getTextWidthF(std::string_view text) const;
    int getTextWidth(std::string_view text) const;
    int getFontHeight() const;

    // Images: a raster stretched into the rectangle; an SVG image rendered for the rectangle
    // and fitted into it; a symbol or on-demand image drawn by its drawer. An empty image draws
    // nothing. The painter's colours and font stay as they were.
    void drawImage(Rect rect, const Image& image, float opacity);
    void drawImageGrayscale(Rect rect, const Image& image, float opacity);
    // Pixels of exactly the opaque colour `from` become `to`; a symbol is drawn in `to`.
    void drawImageAltered(Rect rect, const Image& image, float opacity, Color from, Color to);
    // At the point, the image's size times scale.
    void drawImageAt(Point p, const Image& image, float opacity, float scale);
    // The part `portion` of the raster (image points, origin top left) at the point, scaled;
    // an SVG image's latest rendering; symbols and on-demand images draw nothing here.
    void drawImagePortionAt(Point p, const Image& image, Rect portion, float opacity, float scale);
    void drawImagePortionAlteredAt(Point p, const Image& image, Rect portion, float opacity,
                                   Color from, Color to, float scale);
    // Fills the rectangle with the raster repeated; the brush stays as it was.
    void drawImageTiled(Rect rect, const Image& image);

    // Memory painters: this painter draws into a bitmap of the size (whole pixels) between
    // beginDraw and endDraw, scaled by `scaler` (the window); a second call replaces it.
    void createMemoryPainter(Scaler* scaler, Size size, bool translucent);
    // Memory painter inside beginDraw: transparent when translucent, else filled.
    void clearMemory(Color color) { m_backend->clearMemory(color); }
    // Draws the source memory painter's bitmap stretched into the rectangle.
    void blit(Painter& source, Rect rect) { m_backend->blit(*source.m_backend, rect); }

private:
    void fillShape(const Shape& shape);
    void strokeShape(const Shape& shape, float width, bool rounded);
    void drawShape(const Shape& shape, float width);
    void drawImageToned(Rect rect, const Image& image, float opacity, const ImageTone& tone,
                        std::optional<Color> colour);

    std::unique_ptr<PainterBackend> m_backend;
    Scaler* m_scaler = nullptr;
    Brush m_pen;
    Brush m_brush;
    Font m_font;
};

// Restores the painter's graphics state when it ends; whoever makes it has saved it first.
class PainterSaver {
public:
    explicit PainterSaver(Painter* painter) : m_painter(painter) {}
    ~PainterSaver() { m_painter->restore(); }
    PainterSaver(const PainterSaver&) = delete;
    PainterSaver& operator=(const PainterSaver&) = delete;

private:
    Painter* m_painter;
};

} // namespace ui

// An image of the size whose content the function draws whenever the image is drawn, given
// the painter and the image's rectangle, after filling it with the background when one is
// given.
ui::Image Mac_DrawOnImage(ui::Size size, std::function<void(ui::Painter&, ui::Rect)> draw,
                          std::optional<Color> background);
