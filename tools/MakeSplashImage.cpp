// Writes "splash_KV.png", the picture shown while the programs start. It is drawn here rather
// than taken from elsewhere: a dark blue gradient, the letters "KV" drawn as thick strokes, a
// thin accent line and a row of piano keys along the bottom. The output is the same on every
// run.

#include "PngFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

constexpr int kWidth = 600;
constexpr int kHeight = 400;

struct Rgb {
    double r, g, b;
};

class Canvas {
public:
    Canvas() : m_pixels(std::size_t(kWidth) * kHeight) {}

    // Mixes the colour into the pixel by the coverage 0..1.
    void blend(int x, int y, Rgb c, double coverage) {
        if (x < 0 || y < 0 || x >= kWidth || y >= kHeight || coverage <= 0)
            return;
        Rgb& p = m_pixels[std::size_t(y) * kWidth + std::size_t(x)];
        const double a = std::min(coverage, 1.0);
        p = {p.r + (c.r - p.r) * a, p.g + (c.g - p.g) * a, p.b + (c.b - p.b) * a};
    }
    void fillRect(int x0, int y0, int x1, int y1, Rgb c) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                blend(x, y, c, 1);
    }
    std::vector<uint8_t> rgb() const {
        std::vector<uint8_t> out;
        out.reserve(m_pixels.size() * 3);
        for (const Rgb& p : m_pixels)
            for (double v : {p.r, p.g, p.b})
                out.push_back(uint8_t(std::clamp(std::lround(v), 0L, 255L)));
        return out;
    }

private:
    std::vector<Rgb> m_pixels;
};

double SegmentDistance(double px, double py, double ax, double ay, double bx, double by) {
    const double dx = bx - ax, dy = by - ay;
    const double t = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

// A straight stroke with square-ish ends, anti-aliased over one pixel.
void Stroke(Canvas& canvas, double ax, double ay, double bx, double by, double width, Rgb c) {
    const int x0 = int(std::min(ax, bx) - width), x1 = int(std::max(ax, bx) + width) + 1;
    const int y0 = int(std::min(ay, by) - width), y1 = int(std::max(ay, by) + width) + 1;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const double d = SegmentDistance(x + 0.5, y + 0.5, ax, ay, bx, by);
            canvas.blend(x, y, c, width / 2 + 0.5 - d);
        }
}

void Background(Canvas& canvas) {
    const Rgb top{18, 26, 46}, bottom{46, 62, 98};
    for (int y = 0; y < kHeight; ++y) {
        const double t = double(y) / (kHeight - 1);
        for (int x = 0; x < kWidth; ++x) {
            // A soft light from the upper left.
            const double glow = 18 * std::exp(-std::hypot(x - 120.0, y - 60.0) / 260);
            canvas.blend(x, y,
                         {top.r + (bottom.r - top.r) * t + glow,
                          top.g + (bottom.g - top.g) * t + glow,
                          top.b + (bottom.b - top.b) * t + glow},
                         1);
        }
    }
}

void Letters(Canvas& canvas) {
    const Rgb ink{236, 240, 248};
    const double w = 22;
    // K
    Stroke(canvas, 200, 80, 200, 220, w, ink);
    Stroke(canvas, 205, 158, 282, 80, w, ink);
    Stroke(canvas, 228, 138, 286, 220, w, ink);
    // V
    Stroke(canvas, 320, 80, 360, 220, w, ink);
    Stroke(canvas, 400, 80, 360, 220, w, ink);
    // The accent line below them.
    Stroke(canvas, 190, 250, 410, 250, 4, {240, 150, 40});
}

void Keyboard(Canvas& canvas) {
    const int left = 30, right = 570, top = 290, bottom = 370;
    const int keys = 21;
    const double keyWidth = double(right - left) / keys;
    canvas.fillRect(left - 2, top - 2, right + 2, bottom + 2, {10, 12, 18});
    for (int k = 0; k < keys; ++k) {
        const int x0 = left + int(std::lround(k * keyWidth)) + 1;
        const int x1 = left + int(std::lround((k + 1) * keyWidth)) - 1;
        canvas.fillRect(x0, top, x1, bottom, {244, 244, 240});
        // A little shade towards the front edge.
        canvas.fillRect(x0, bottom - 6, x1, bottom, {214, 214, 208});
    }
    // Black keys after C, D, F, G and A of each octave (white keys C D E F G A B).
    for (int k = 0; k < keys - 1; ++k) {
        const int inOctave = k % 7;
        if (inOctave == 2 || inOctave == 6)
            continue;
        const double centre = left + (k + 1) * keyWidth;
        canvas.fillRect(int(centre - keyWidth * 0.3), top, int(centre + keyWidth * 0.3),
                        top + (bottom - top) * 6 / 10, {22, 22, 26});
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: kv-make-splash <output.png>\n");
        return 2;
    }
    Canvas canvas;
    Background(canvas);
    Letters(canvas);
    Keyboard(canvas);
    if (!WriteRgbPng(argv[1], kWidth, kHeight, canvas.rgb())) {
        std::fprintf(stderr, "kv-make-splash: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
