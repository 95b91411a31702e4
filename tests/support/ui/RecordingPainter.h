#pragma once

#include "ui/painting/Painter.h"
#include "ui/painting/PainterBackend.h"

#include <string>
#include <string_view>
#include <vector>

namespace kvtest {

// Fails the running test when a text reaching the platform is not UTF-8: the painter hands it
// every text in its readable form.
void ExpectPlatformText(std::string_view text);

// One primitive as the painter handed it to its backend, with its exact arguments.
struct PaintCall {
    std::string op;            // fill, stroke, save, restore, translate, rotate, clip, clipInv,
                               // lineStyle, shadow, endShadow, text, textClip, raster,
                               // rasterPortion, rasterTiled, memory, clearMemory, blit
    std::string shape;         // fill and stroke: line, rect, rounded, ellipse, path
    std::vector<float> values; // the numbers of the call, in order
    std::vector<ui::Path::Segment> segments; // fill and stroke of a path
    ui::Brush paint;                         // fill and stroke
    float width = 0;                         // stroke
    bool rounded = false;                    // stroke
    std::string text;                        // text and textClip
    ui::TextRun run;                         // text and textClip
    ui::ImageTone tone;                      // raster

    // "stroke line 2 5.5 9 5.5 w=1 square", "fill rect 0.5 0.5 9 9", "text 0 0 30 15 abc",
    // a path as its segments "M x y", "L x y", "A cx cy r start end", "C c1 c2 end", "Z".
    std::string describe() const;
};

// A painter backend that draws nothing and records every primitive.
class RecordingPainterBackend final : public ui::PainterBackend {
public:
    explicit RecordingPainterBackend(std::vector<PaintCall>& calls) : m_calls(calls) {}

    void* handle() override { return nullptr; }
    void beginDraw() override {}
    void endDraw() override {}
    void save() override;
    void restore() override;
    void translate(float dx, float dy) override;
    void rotate(float degrees, ui::Point centre) override;
    void clip(ui::Rect rect) override;
    void clipInverted(ui::Rect outer, ui::Rect inner) override;
    void setLineStyle(ui::LineStyle style) override;
    void fill(const ui::Shape& shape, const ui::Brush& brush) override;
    void stroke(const ui::Shape& shape, const ui::Brush& pen, float width, bool rounded) override;
    void beginShadow(ui::Point offset, float blur, Color color) override;
    void endShadow() override;
    void drawText(ui::Rect layout, std::string_view text, const ui::TextRun& run) override;
    void clipToText(ui::Rect layout, std::string_view text, const ui::TextRun& run) override;
    void drawRaster(ui::Rect rect, const ui::ImageRaster& raster, float opacity,
                    const ui::ImageTone& tone) override;
    // "rasterPortion x y px py pw ph opacity scale"
    void drawRasterPortion(ui::Point at, const ui::ImageRaster& raster, ui::Rect portion,
                           float opacity, float scale, const ui::ImageTone& tone) override;
    // "rasterTiled x y w h"
    void fillRasterTiled(ui::Rect rect, const ui::ImageRaster& raster) override;
    void createMemory(int width, int height, bool translucent) override;
    bool isMemory() const override { return m_memory; }
    void clearMemory(Color color) override;
    void blit(ui::PainterBackend& source, ui::Rect rect) override;

private:
    PaintCall& add(std::string op, std::vector<float> values = {});

    std::vector<PaintCall>& m_calls;
    bool m_memory = false;
};

// A scaler of a fixed UI scale.
class FixedScaler final : public ui::Scaler {
public:
    explicit FixedScaler(float scale) : m_scale(scale) {}
    float scaleUIX() const override { return m_scale; }
    float scaleDPI() const override { return 1.0f; }

private:
    float m_scale;
};

// A painter over a recording backend, bound to a fixed UI scale.
class RecordingPainter {
public:
    explicit RecordingPainter(float scale = 1.0f);
    ui::Painter& painter() { return m_painter; }
    const std::vector<PaintCall>& calls() const { return m_calls; }
    // Every call described, in order.
    std::vector<std::string> described() const;
    void clear() { m_calls.clear(); }

private:
    std::vector<PaintCall> m_calls;
    FixedScaler m_scaler;
    ui::Painter m_painter;
};

} // namespace kvtest
