/*
 * Turns the painter's drawing calls into backend primitives, first dropping those that would draw
 * nothing. Calls that use the current pen and brush mostly meet in fillShape and strokeShape,
 * while those given colours go straight to the backend and leave the brush alone. Clip calls push
 * a saved state that the caller must pop. Without a platform the same calls reach a backend that
 * does nothing.
 */
#include "ui/painting/Painter.h"

#include "ui/painting/PaintingPlatform.h"

#include <cmath>

namespace ui {
namespace {

// The backend of a painter made while no platform is installed: it draws nothing.
class NullPainterBackend final : public PainterBackend {
public:
    void* handle() override { return nullptr; }
    void beginDraw() override {}
    void endDraw() override {}
    void save() override {}
    void restore() override {}
    void translate(float, float) override {}
    void rotate(float, Point) override {}
    void clip(Rect) override {}
    void clipInverted(Rect, Rect) override {}
    void setLineStyle(LineStyle) override {}
    void fill(const Shape&, const Brush&) override {}
    void stroke(const Shape&, const Brush&, float, bool) override {}
    void beginShadow(Point, float, Color) override {}
    void endShadow() override {}
    void drawText(Rect, std::string_view, const TextRun&) override {}
    void clipToText(Rect, std::string_view, const TextRun&) override {}
    void drawRaster(Rect, const ImageRaster&, float, const ImageTone&) override {}
    void drawRasterPortion(Point, const ImageRaster&, Rect, float, float,
                           const ImageTone&) override {}
    void fillRasterTiled(Rect, const ImageRaster&) override {}
    void createMemory(int, int, bool) override {}
    bool isMemory() const override { return false; }
    void clearMemory(Color) override {}
    void blit(PainterBackend&, Rect) override {}
};

// Looks the platform up at each call, so a painter made before one is installed gets the backend
// that draws nothing.
std::unique_ptr<PainterBackend> PlatformBackend() {
    if (PaintingPlatform* platform = GetPlatformPainting())
        return platform->createPainterBackend();
    return std::make_unique<NullPainterBackend>();
}

GradientBrush TwoStops(Color a, Color b, Point start, Point end) {
    return GradientBrush{{{0, a}, {1, b}}, start, end};
}

} // namespace

Painter::Painter() : Painter(PlatformBackend()) {}

Painter::Painter(std::unique_ptr<PainterBackend> backend) : m_backend(std::move(backend)) {
    // A null backend, whether passed in or returned by the platform, is replaced here, so the
    // other methods can use m_backend without a check.
    if (!m_backend)
        m_backend = std::make_unique<NullPainterBackend>();
}

Painter::~Painter() = default;

float Painter::scaleUIX() const {
    return m_scaler != nullptr ? m_scaler->scaleUIX() : 1.0f;
}

void Painter::clip(Rect rect) {
    // The save must come before the clip: the restore in cancelClip then brings back the wider
    // area.
    m_backend->save();
    m_backend->clip(rect);
}

void Painter::clipInv(Rect outer, Rect inner) {
    m_backend->save();
    m_backend->clipInverted(outer, inner);
}

void Painter::setHorizontalGradient(Rect r, Color a, Color b) {
    m_brush = TwoStops(a, b, {r.x, r.y}, {r.x + r.width, r.y});
}

void Painter::setVerticalGradient(Rect r, Color a, Color b) {
    m_brush = TwoStops(a, b, {r.x, r.y}, {r.x, r.y + r.height});
}

// The two stops at one position make the hard edge. With y 10, height 100 and position 0.5, a runs
// to b from 10 to 60, and c to d from 60 to 110.
void Painter::setVerticalGradient(Rect r, float position, Color a, Color b, Color c, Color d) {
    m_brush = GradientBrush{
        {{0, a}, {position, b}, {position, c}, {1, d}}, {r.x, r.y}, {r.x, r.y + r.height}};
}

// The backend must not be given NoBrush, so a missing brush ends here.
void Painter::fillShape(const Shape& shape) {
    if (!IsNoBrush(m_brush))
        m_backend->fill(shape, m_brush);
}

void Painter::strokeShape(const Shape& shape, float width, bool rounded) {
    // A width of 0 (or less, which no platform can stroke) draws nothing.
    if (!IsNoBrush(m_pen) && width > 0)
        m_backend->stroke(shape, m_pen, width, rounded);
}

// Fills first, so that the stroke lies on top of the fill along the outline.
void Painter::drawShape(const Shape& shape, float width) {
    fillShape(shape);
    strokeShape(shape, width, false);
}

void Painter::drawLine(Point a, Point b, float width) {
    strokeShape(LineShape{a, b}, width, false);
}

// An empty rectangle loses its stroke as well as its fill.
void Painter::drawRect(Rect rect, float width) {
    if (!rect.isEmpty())
        drawShape(RectShape{rect}, width);
}

void Painter::drawRoundedRect(Rect rect, float width, float radius) {
    if (!rect.isEmpty())
        drawShape(RoundedRectShape{rect, radius}, width);
}

void Painter::drawCircle(Rect rect, float width) {
    if (!rect.isEmpty())
        drawShape(EllipseShape{rect}, width);
}

void Painter::drawCircle(Point centre, float rx, float ry, float width) {
    // Centre (10, 10) with radii 4 and 3 gives the rectangle at (6, 7), 8 wide and 6 high.
    drawShape(EllipseShape{{centre.x - rx, centre.y - ry, 2 * rx, 2 * ry}}, width);
}

void Painter::drawPixel(Point p, float size) {
    // Only a single-colour pen draws here; a gradient pen draws nothing, just like no pen.
    const auto* pen = std::get_if<ColorBrush>(&m_pen);
    if (pen == nullptr)
        return;
    // Truncation goes towards zero: at size 1, (3.7, 5.2) becomes (3, 5). Larger squares keep
    // their fractional corner.
    const Point corner = size <= 1 ? Point{std::trunc(p.x), std::trunc(p.y)} : p;
    m_backend->fill(RectShape{{corner.x, corner.y, size, size}}, *pen);
}

void Painter::fillRect(Rect rect) {
    if (!rect.isEmpty())
        fillShape(RectShape{rect});
}

void Painter::fillRect(Rect rect, Color color) {
    // Goes past fillShape, so it paints even when no brush is set.
    if (!rect.isEmpty())
        m_backend->fill(RectShape{rect}, ColorBrush{color});
}

void Painter::fillCircle(Point centre, float rx, float ry) {
    fillShape(EllipseShape{{centre.x - rx, centre.y - ry, 2 * rx, 2 * ry}});
}

void Painter::fillCircle(Rect rect) {
    fillShape(EllipseShape{rect});
}

void Painter::fillRoundedRect(Rect rect, float radius) {
    if (!rect.isEmpty())
        fillShape(RoundedRectShape{rect, radius});
}

void Painter::fillRoundedRect(Rect rect, float radius, Color color) {
    if (!rect.isEmpty())
        m_backend->fill(RoundedRectShape{rect, radius}, ColorBrush{color});
}

void Painter::fillGradient(Rect r, Color a, Color b, Direction direction) {
    if (r.isEmpty())
        return;
    const Point end =
        direction == Horizontal ? Point{r.x + r.width, r.y} : Point{r.x, r.y + r.height};
    m_backend->fill(RectShape{r}, TwoStops(a, b, {r.x, r.y}, end));
}

void Painter::drawPath(const Path& path, float width, EdgeStyle edges) {
    // Asked once per call, so every sub-path gets the same ends and joins.
    const bool rounded = IsEdgeStyleRounded(edges);
    for (const Path::SubPath& sub : path.subPaths()) {
        // The shape only points at the sub-path, which belongs to the caller's path.
        if (sub.fill == PathFilled)
            fillShape(PathShape{&sub});
        strokeShape(PathShape{&sub}, width, rounded);
    }
}

void Painter::drawDropShadow(const std::function<void()>& draw, Point offset, float blur,
                             Color color) {
    const float u = scaleUIX();
    // Copies are needed because draw may set colours on this same painter. Only pen and brush are
    // put back afterwards; a font or clip that draw changes stays changed.
    const Brush pen = m_pen;
    const Brush brush = m_brush;
    // The shapes count only through their coverage; opaque white keeps every shape's alpha
    // whole even when the drawing sets no colours of its own.
    m_pen = m_brush = ColorBrush{Color::fromRgb(255, 255, 255)};
    // Offset and blur are scaled here because the backend takes points: at scale 2, offset (0, 3)
    // and blur 4 become (0, 6) and 8.
    m_backend->beginShadow({u * offset.x, u * offset.y}, u * blur, color);
    draw();
    m_backend->endShadow();
    m_pen = pen;
    m_brush = brush;
}

void Painter::drawDropShadow(const std::function<void()>& draw, Point offset, float blur,
                             float alpha) {
    drawDropShadow(draw, offset, blur, Color(0.0f, 0.0f, 0.0f, alpha));
}

void Painter::createMemoryPainter(Scaler* scaler, Size size, bool translucent) {
    // The scaler is kept as a plain pointer and read by scaleUIX, so it must outlive its use here.
    // Null means scale 1.
    m_scaler = scaler;
    // Fractions are cut off, not rounded: a width of 100.9 makes a bitmap 100 pixels wide.
    m_backend->createMemory(int(size.width), int(size.height), translucent);
}

} // namespace ui
