#pragma once

#include "core/graphics/Color.h"
#include "core/graphics/Geometry.h"
#include "ui/painting/Font.h"
#include "ui/painting/PaintStyle.h"
#include "ui/painting/Path.h"
#include "ui/painting/TextAlign.h"

#include <string_view>
#include <variant>

namespace ui {

class ImageRaster;

// The shapes the platform fills and strokes.
struct LineShape {
    Point a, b;
};
struct RectShape {
    Rect rect;
};
struct RoundedRectShape {
    Rect rect;
    float radius = 0;
};
struct EllipseShape {
    Rect rect;
};
struct PathShape {
    const Path::SubPath* subPath = nullptr;
};
using Shape = std::variant<LineShape, RectShape, RoundedRectShape, EllipseShape, PathShape>;

// One text drawn by the platform: font, solid colour, how it is laid out in its rectangle and
// whether it is underlined. `mode` is TextClip, TextWrap, TextEllipsisEnd or TextEllipsisMiddle;
// `align` (wrapping only) is TextLeft, TextHCenter, TextRight or 0 for the default (left).
struct TextRun {
    Font font;
    Color color;
    uint32_t mode = 0;
    uint32_t align = 0;
    bool underline = false;
};

// How an image's pixels are drawn.
struct ImageTone {
    enum Kind { Plain, Grayscale, Altered };
    Kind kind = Plain;
    Color from; // Altered: pixels of exactly this opaque colour...
    Color to;   // ...become this one
};

// The platform half of a painter: the primitives every drawing of the toolkit is made of. The
// portable painter (ui::Painter) keeps the pen, brush and font and decides what is drawn; the
// backend draws it into its surface. Coordinates are logical points, origin top left, y
// downwards; colours straight (not premultiplied) RGBA. Main thread only.
class PainterBackend {
public:
    virtual ~PainterBackend() = default;

    // The platform's drawing handle (a cairo context on GTK); null outside a drawing scope.
    virtual void* handle() = 0;
    // Takes the current drawing context (or, for a memory painter, its bitmap's) / lets it go.
    virtual void beginDraw() = 0;
    virtual void endDraw() = 0;

    virtual void save() = 0;
    virtual void restore() = 0;
    virtual void translate(float dx, float dy) = 0;
    // Rotates by the angle in degrees about the centre.
    virtual void rotate(float degrees, Point centre) = 0;
    // Intersects the clip with the rectangle.
    virtual void clip(Rect rect) = 0;
    // Intersects the clip with the area inside outer and outside inner (even-odd).
    virtual void clipInverted(Rect outer, Rect inner) = 0;
    virtual void setLineStyle(LineStyle style) = 0;

    // Fills the shape (non-zero winding); a line fills nothing. The brush is never NoBrush.
    virtual void fill(const Shape& shape, const Brush& brush) = 0;
    // Strokes the shape with the pen at the width, with round or square ends and joins. The
    // pen is never NoBrush and the width never 0.
    virtual void stroke(const Shape& shape, const Brush& pen, float width, bool rounded) = 0;

    // Everything drawn until endShadow is not shown; its shadow is: its alpha blurred by `blur`
    // points, moved by `offset` and painted in the colour. Pairs nest.
    virtual void beginShadow(Point offset, float blur, Color color) = 0;
    virtual void endShadow() = 0;

    // Draws the text laid out in the rectangle from its top-left corner (valid UTF-8, not
    // empty); clipping modes let it run past the rectangle, whose width then only bounds
    // wrapping and ellipsis. Wrapped text shows only the lines that fit the height.
    virtual void drawText(Rect layout, std::string_view text, const TextRun& run) = 0;
    // Intersects the clip with the outlines of the glyphs the same drawText would paint.
    virtual void clipToText(Rect layout, std::string_view text, const TextRun& run) = 0;

    // Draws the whole raster stretched into the rectangle at the opacity.
    virtual void drawRaster(Rect rect, const ImageRaster& raster, float opacity,
                            const ImageTone& tone) = 0;
    // Draws the part `portion` of the raster (its points, origin top left) at the point, scaled
    // by `scale`; sharp when the scale is a whole number.
    virtual void drawRasterPortion(Point at, const ImageRaster& raster, Rect portion, float opacity,
                                   float scale, const ImageTone& tone) = 0;
    // Fills the rectangle with the raster repeated as a pattern from the origin of the current
    // coordinates.
    virtual void fillRasterTiled(Rect rect, const ImageRaster& raster) = 0;

    // Turns this backend into a memory painter of w x h pixels (whole numbers); a later call
    // replaces the bitmap. Translucent: clearing makes it transparent.
    virtual void createMemory(int width, int height, bool translucent) = 0;
    virtual bool isMemory() const = 0;
    // Memory painters only: makes the bitmap transparent (translucent) or fills it.
    virtual void clearMemory(Color color) = 0;
    // Draws the source memory painter's bitmap stretched into the rectangle.
    virtual void blit(PainterBackend& source, Rect rect) = 0;
};

} // namespace ui
