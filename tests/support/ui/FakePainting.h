#pragma once

#include "RecordingPainter.h"
#include "ui/painting/PaintingPlatform.h"
#include "ui/painting/TextPlatform.h"

#include <string>
#include <vector>

namespace kvtest {

// A text engine that measures without fonts, deterministically: every code point is
// size x 0.5 wide (x 0.55 at weight 600 or more), a line is size x 1.25 high, the ascender
// size x 0.9 and the descender -size x 0.25. Wrapping breaks at spaces, and inside a word too
// long for a line. It counts how often it is asked.
class FakeTextPlatform final : public ui::TextPlatform {
public:
    static float CharWidth(const ui::Font& font);
    static float LineHeight(const ui::Font& font) { return float(font.size) * 1.25f; }

    ui::Size lineSize(const ui::Font& font, std::string_view text) override;
    ui::Size wrapSize(const ui::Font& font, std::string_view text, float width) override;
    ui::FontMetrics fontMetrics(const ui::Font& font) override;
    std::string defaultFontFace() override { return "Fake Sans"; }
    // Gives "Fake Font <n>" for the n-th file (from 0); bytes beginning with "bad" fail.
    std::optional<std::string> registerFontFile(const Buffer& fontFile) override;

    // Metrics to give instead of the rule above.
    std::optional<ui::FontMetrics> metrics;
    int lineCalls = 0;
    int wrapCalls = 0;
    int metricsCalls = 0;
    int registerCalls = 0;
};

// Image bytes "image <w>x<h>" decode to a raster of that size; anything else fails. A raster
// made from RGBA pixels keeps them.
class FakeRaster final : public ui::ImageRaster {
public:
    explicit FakeRaster(ui::Size size, std::vector<uint8_t> rgba = {})
        : m_size(size), m_rgba(std::move(rgba)) {}
    ui::Size size() const override { return m_size; }
    const std::vector<uint8_t>& rgba() const { return m_rgba; }

private:
    ui::Size m_size;
    std::vector<uint8_t> m_rgba;
};

// Painting services for tests: recording backends, the fake text engine, fake images. Every
// painter made from it records into calls().
class FakePaintingPlatform final : public ui::PaintingPlatform {
public:
    std::unique_ptr<ui::PainterBackend> createPainterBackend() override;
    ui::TextPlatform& text() override { return m_text; }
    // A decoded image wider than maxWidth (when not 0) is scaled down to it.
    std::unique_ptr<ui::ImageRaster> decodeImage(const Buffer& bytes, int maxWidth) override;
    std::unique_ptr<ui::ImageRaster> rasterFromRgba(int width, int height,
                                                    std::span<const uint8_t> rgba) override;
    // A size x size raster for the folder (0) and the document (1).
    std::unique_ptr<ui::ImageRaster> stockIcon(int stock, int size) override;

    FakeTextPlatform& fakeText() { return m_text; }
    std::vector<PaintCall>& calls() { return m_calls; }
    int decodeCalls = 0;
    int rgbaCalls = 0;

private:
    FakeTextPlatform m_text;
    std::vector<PaintCall> m_calls;
};

// Installs a fresh fake platform while it lives and puts the previous one back after.
class ScopedFakePainting {
public:
    ScopedFakePainting();
    ~ScopedFakePainting();
    ScopedFakePainting(const ScopedFakePainting&) = delete;
    ScopedFakePainting& operator=(const ScopedFakePainting&) = delete;
    FakePaintingPlatform& platform() { return m_platform; }
    FakeTextPlatform& text() { return m_platform.fakeText(); }

private:
    FakePaintingPlatform m_platform;
    ui::PaintingPlatform* m_previous;
};

} // namespace kvtest
