#pragma once

#include "ui/painting/PainterBackend.h"
#include "ui_platform/painting/PangoText.h"

#include <cairo.h>

#include <vector>

namespace ui {

// Makes the context the current drawing context of the thread while it lives: a window's draw
// handler opens one around its paint, and painters take it in beginDraw.
class CairoDrawScope {
public:
    explicit CairoDrawScope(cairo_t* cr);
    ~CairoDrawScope();
    CairoDrawScope(const CairoDrawScope&) = delete;
    CairoDrawScope& operator=(const CairoDrawScope&) = delete;

private:
    cairo_t* m_previous;
};

// The current drawing context of the thread; null outside a CairoDrawScope.
cairo_t* CurrentCairoContext();

// The painter's primitives on cairo. It draws into the current context taken at beginDraw
// (holding a reference until endDraw), or, as a memory painter, into an ARGB32 image surface of
// its own. Outside a drawing scope every primitive does nothing.
class CairoPainterBackend final : public PainterBackend {
public:
    explicit CairoPainterBackend(PangoTextPlatform& text) : m_text(text) {}
    ~CairoPainterBackend() override;
    CairoPainterBackend(const CairoPainterBackend&) = delete;
    CairoPainterBackend& operator=(const CairoPainterBackend&) = delete;

    void* handle() override { return m_cr; }
    void beginDraw() override;
    void endDraw() override;

    void save() override;
    void restore() override;
    void translate(float dx, float dy) override;
    void rotate(float degrees, Point centre) override;
    void clip(Rect rect) override;
    void clipInverted(Rect outer, Rect inner) override;
    void setLineStyle(LineStyle style) override;

    void fill(const Shape& shape, const Brush& brush) override;
    void stroke(const Shape& shape, const Brush& pen, float width, bool rounded) override;
    void beginShadow(Point offset, float blur, Color color) override;
    void endShadow() override;

    void drawText(Rect layout, std::string_view text, const TextRun& run) override;
    void clipToText(Rect layout, std::string_view text, const TextRun& run) override;
    void drawRaster(Rect rect, const ImageRaster& raster, float opacity,
                    const ImageTone& tone) override;
    void drawRasterPortion(Point at, const ImageRaster& raster, Rect portion, float opacity,
                           float scale, const ImageTone& tone) override;
    void fillRasterTiled(Rect rect, const ImageRaster& raster) override;

    void createMemory(int width, int height, bool translucent) override;
    bool isMemory() const override { return m_memory != nullptr; }
    void clearMemory(Color color) override;
    void blit(PainterBackend& source, Rect rect) override;

    // The memory painter's bitmap (ARGB32, premultiplied); null for other painters.
    cairo_surface_t* memorySurface() const { return m_memory; }

private:
    // A drawing whose shadow is wanted: it goes to a mask surface while the outer context
    // waits.
    struct ShadowLayer {
        cairo_t* outer = nullptr;
        cairo_surface_t* mask = nullptr;
        Point offset;
        float blur = 0;
        Color color;
    };

    void releaseContext();
    // Sets the brush as the source; false when it paints nothing.
    bool setSource(const Brush& brush);

    PangoTextPlatform& m_text;
    cairo_t* m_cr = nullptr;
    cairo_surface_t* m_memory = nullptr;
    bool m_translucent = false;
    std::vector<ShadowLayer> m_shadows;
};

} // namespace ui
