/*
 * Turns painter primitives into PaintCall entries appended to one shared vector, so a test can
 * compare drawing as data without a display. The backend methods go through add, which stores the
 * operation and its numbers; those with more to keep fill in the returned entry. RecordingPainter
 * owns the vector, the scaler and the painter over the backend, and described turns the entries
 * into text. That text leaves out brushes, tones and text runs, so tests of those must read
 * calls().
 */
#include "RecordingPainter.h"
#include "ui/painting/TextMetrics.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace kvtest {
namespace {

// %g keeps six significant digits and drops trailing zeros: 9.0 gives "9" and 5.5 gives "5.5".
// PaintCall::values keeps the exact float.
std::string Number(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", double(v));
    return text;
}

// Each number brings its own leading space, so {2, 5.5} gives " 2 5.5" and an empty list adds
// nothing to the operation's name.
std::string Numbers(const std::vector<float>& values) {
    std::string out;
    for (const float v : values)
        out.append(" ").append(Number(v));
    return out;
}

std::vector<float> RectValues(ui::Rect r) {
    return {r.x, r.y, r.width, r.height};
}

// The shape's kind and numbers; a path's segments are kept as one text in `shape`.
void DescribeShape(const ui::Shape& shape, PaintCall& call) {
    if (const auto* line = std::get_if<ui::LineShape>(&shape)) {
        call.shape = "line";
        call.values = {line->a.x, line->a.y, line->b.x, line->b.y};
    } else if (const auto* rect = std::get_if<ui::RectShape>(&shape)) {
        call.shape = "rect";
        call.values = RectValues(rect->rect);
    } else if (const auto* rounded = std::get_if<ui::RoundedRectShape>(&shape)) {
        call.shape = "rounded";
        call.values = RectValues(rounded->rect);
        call.values.push_back(rounded->radius);
    } else if (const auto* ellipse = std::get_if<ui::EllipseShape>(&shape)) {
        call.shape = "ellipse";
        call.values = RectValues(ellipse->rect);
    } else if (const auto* path = std::get_if<ui::PathShape>(&shape)) {
        call.shape = "path";
        // The copy keeps the exact numbers after the path changes or goes. values stays empty, so
        // describe prints the path once, from shape.
        call.segments = path->subPath->segments;
        for (const ui::Path::Segment& s : path->subPath->segments) {
            switch (s.kind) {
            case ui::Path::Segment::Move:
                call.shape += " M" + Numbers({s.to.x, s.to.y});
                break;
            case ui::Path::Segment::Line:
                call.shape += " L" + Numbers({s.to.x, s.to.y});
                break;
            case ui::Path::Segment::Arc:
                // c1 is the arc's centre here, while in a Bezier segment it is the first control
                // point.
                call.shape += " A" + Numbers({s.c1.x, s.c1.y, s.radius, s.startAngle, s.endAngle});
                break;
            case ui::Path::Segment::Bezier:
                call.shape += " C" + Numbers({s.c1.x, s.c1.y, s.c2.x, s.c2.y, s.to.x, s.to.y});
                break;
            case ui::Path::Segment::Close:
                call.shape += " Z";
                break;
            }
        }
    }
}

} // namespace

void ExpectPlatformText(std::string_view text) {
    // ADD_FAILURE marks the test failed but lets it go on, so the call is still recorded.
    if (!ui::IsValidUtf8(text))
        ADD_FAILURE() << "the platform was handed bytes that are no UTF-8: "
                      << testing::PrintToString(std::string(text));
}

std::string PaintCall::describe() const {
    std::string out = op;
    if (!shape.empty())
        out += " " + shape;
    out += Numbers(values);
    if (op == "stroke")
        out += " w=" + Number(width) + (rounded ? " round" : " square");
    if (!text.empty())
        out += " " + text;
    return out;
}

PaintCall& RecordingPainterBackend::add(std::string op, std::vector<float> values) {
    // The returned reference points into the vector and holds only until another add may
    // reallocate it, so callers finish the entry at once.
    PaintCall& call = m_calls.emplace_back();
    call.op = std::move(op);
    call.values = std::move(values);
    return call;
}

void RecordingPainterBackend::save() {
    add("save");
}

void RecordingPainterBackend::restore() {
    add("restore");
}

void RecordingPainterBackend::translate(float dx, float dy) {
    add("translate", {dx, dy});
}

void RecordingPainterBackend::rotate(float degrees, ui::Point centre) {
    add("rotate", {degrees, centre.x, centre.y});
}

void RecordingPainterBackend::clip(ui::Rect rect) {
    add("clip", RectValues(rect));
}

void RecordingPainterBackend::clipInverted(ui::Rect outer, ui::Rect inner) {
    std::vector<float> values = RectValues(outer);
    // Eight numbers result: the outer rectangle's four, then the inner's.
    for (const float v : RectValues(inner))
        values.push_back(v);
    add("clipInv", values);
}

void RecordingPainterBackend::setLineStyle(ui::LineStyle style) {
    add("lineStyle", {float(style)});
}

void RecordingPainterBackend::fill(const ui::Shape& shape, const ui::Brush& brush) {
    PaintCall& call = add("fill");
    DescribeShape(shape, call);
    call.paint = brush;
}

void RecordingPainterBackend::stroke(const ui::Shape& shape, const ui::Brush& pen, float width,
                                     bool rounded) {
    PaintCall& call = add("stroke");
    DescribeShape(shape, call);
    call.paint = pen;
    call.width = width;
    call.rounded = rounded;
}

void RecordingPainterBackend::beginShadow(ui::Point offset, float blur, Color color) {
    // The colour goes to paint, so the described text shows only offset and blur.
    add("shadow", {offset.x, offset.y, blur}).paint = ui::ColorBrush{color};
}

void RecordingPainterBackend::endShadow() {
    add("endShadow");
}

void RecordingPainterBackend::drawText(ui::Rect layout, std::string_view text,
                                       const ui::TextRun& run) {
    ExpectPlatformText(text);
    PaintCall& call = add("text", RectValues(layout));
    call.text = std::string(text);
    call.run = run;
}

void RecordingPainterBackend::clipToText(ui::Rect layout, std::string_view text,
                                         const ui::TextRun& run) {
    ExpectPlatformText(text);
    PaintCall& call = add("textClip", RectValues(layout));
    call.text = std::string(text);
    call.run = run;
}

void RecordingPainterBackend::drawRaster(ui::Rect rect, const ui::ImageRaster&, float opacity,
                                         const ui::ImageTone& tone) {
    std::vector<float> values = RectValues(rect);
    values.push_back(opacity);
    // The image itself is not recorded; opacity follows the four rectangle numbers, as in "raster
    // 0 0 16 16 0.5".
    add("raster", values).tone = tone;
}

void RecordingPainterBackend::drawRasterPortion(ui::Point at, const ui::ImageRaster&,
                                                ui::Rect portion, float opacity, float scale,
                                                const ui::ImageTone& tone) {
    std::vector<float> values{at.x, at.y};
    for (const float v : RectValues(portion))
        values.push_back(v);
    values.push_back(opacity);
    values.push_back(scale);
    add("rasterPortion", values).tone = tone;
}

void RecordingPainterBackend::fillRasterTiled(ui::Rect rect, const ui::ImageRaster&) {
    add("rasterTiled", RectValues(rect));
}

void RecordingPainterBackend::createMemory(int width, int height, bool translucent) {
    // Makes isMemory answer true from here on; nothing resets it. A translucent 40 by 20 surface
    // reads "memory 40 20 1".
    m_memory = true;
    add("memory", {float(width), float(height), translucent ? 1.0f : 0.0f});
}

void RecordingPainterBackend::clearMemory(Color color) {
    add("clearMemory").paint = ui::ColorBrush{color};
}

void RecordingPainterBackend::blit(ui::PainterBackend&, ui::Rect rect) {
    // The source's own calls are not copied in, so the entry tells just where it was placed.
    add("blit", RectValues(rect));
}

// m_calls is declared before m_painter, so the vector exists when the backend takes its reference
// and is destroyed after the painter. Reordering the members would break this.
RecordingPainter::RecordingPainter(float scale)
    : m_scaler(scale), m_painter(std::make_unique<RecordingPainterBackend>(m_calls)) {
    m_painter.bindScaler(&m_scaler);
}

std::vector<std::string> RecordingPainter::described() const {
    std::vector<std::string> out;
    for (const PaintCall& call : m_calls)
        out.push_back(call.describe());
    return out;
}

} // namespace kvtest
