/*
 * Supplies text measuring, images and painters whose results follow from simple arithmetic, so
 * tests can work out expected sizes by hand. Text is checked by ExpectPlatformText() before it is
 * measured, and call counters show how often each service was asked. The scoped object swaps the
 * platform in on construction and restores the earlier one on destruction, so nested scopes must
 * end in reverse order.
 */
#include "FakePainting.h"

#include <algorithm>
#include <cstdio>

namespace kvtest {
namespace {

// Code points of valid UTF-8: every byte that does not continue a sequence.
int CodePoints(std::string_view text) {
    // Continuation bytes have the form 10xxxxxx, so masking with 0xC0 leaves 0x80 for them alone.
    // A two-byte letter thus counts once.
    return int(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

} // namespace

float FakeTextPlatform::CharWidth(const ui::Font& font) {
    return float(font.size) * (font.weight >= 600 ? 0.55f : 0.5f);
}

ui::Size FakeTextPlatform::lineSize(const ui::Font& font, std::string_view text) {
    ++lineCalls;
    ExpectPlatformText(text);
    return {float(CodePoints(text)) * CharWidth(font), LineHeight(font)};
}

ui::Size FakeTextPlatform::wrapSize(const ui::Font& font, std::string_view text, float width) {
    ++wrapCalls;
    ExpectPlatformText(text);
    const float cw = CharWidth(font);
    // At least one character fits per line, which keeps the cutting loop below finite for a tiny
    // width.
    const int perLine = std::max(1, int(width / cw));
    int lines = 0;
    int widest = 0;
    int used = -1; // characters on the current line; -1 before the first word
    size_t pos = 0;
    // Greedy wrapping, one word per pass. At size 10 and normal weight a character is 5 wide, so
    // width 52 holds 10: "hello big world" gives lines of 9 and 5 characters, measured as 45 x 25.
    // Empty text still makes one pass and is one line high.
    while (pos <= text.size()) {
        size_t end = text.find(' ', pos);
        if (end == std::string_view::npos)
            end = text.size();
        int word = CodePoints(text.substr(pos, end - pos));
        if (used >= 0 && used + 1 + word <= perLine) {
            used += 1 + word;
        } else {
            // A new line; a word too long for one is cut into full lines.
            if (used >= 0)
                widest = std::max(widest, used);
            ++lines;
            // With 10 per line, a word of 23 becomes 10, 10 and 3; the next word may join the last
            // 3.
            while (word > perLine) {
                widest = perLine;
                word -= perLine;
                ++lines;
            }
            used = word;
        }
        pos = end + 1;
    }
    widest = std::max(widest, used);
    return {float(widest) * cw, float(lines) * LineHeight(font)};
}

ui::FontMetrics FakeTextPlatform::fontMetrics(const ui::Font& font) {
    ++metricsCalls;
    if (metrics)
        return *metrics;
    return {float(font.size) * 0.9f, -float(font.size) * 0.25f};
}

std::optional<std::string> FakeTextPlatform::registerFontFile(const Buffer& fontFile) {
    // The number is taken before the check, so a refused file uses one up too.
    const int number = registerCalls++;
    if (fontFile.size() >= 3 && fontFile[0] == 'b' && fontFile[1] == 'a' && fontFile[2] == 'd')
        return std::nullopt;
    return "Fake Font " + std::to_string(number);
}

std::unique_ptr<ui::PainterBackend> FakePaintingPlatform::createPainterBackend() {
    return std::make_unique<RecordingPainterBackend>(m_calls);
}

std::unique_ptr<ui::ImageRaster> FakePaintingPlatform::decodeImage(const Buffer& bytes,
                                                                   int maxWidth) {
    ++decodeCalls;
    const std::string text(bytes.begin(), bytes.end());
    int w = 0, h = 0;
    if (std::sscanf(text.c_str(), "image %dx%d", &w, &h) != 2 || w <= 0 || h <= 0)
        return nullptr;
    if (maxWidth > 0 && w > maxWidth) {
        // The height is scaled before the width is overwritten, because it needs the old one:
        // 400x100 limited to 100 becomes 100x25. Very flat images keep a height of 1.
        h = std::max(1, h * maxWidth / w);
        w = maxWidth;
    }
    return std::make_unique<FakeRaster>(ui::Size{float(w), float(h)});
}

std::unique_ptr<ui::ImageRaster>
FakePaintingPlatform::rasterFromRgba(int width, int height, std::span<const uint8_t> rgba) {
    ++rgbaCalls;
    return std::make_unique<FakeRaster>(ui::Size{float(width), float(height)},
                                        std::vector<uint8_t>(rgba.begin(), rgba.end()));
}

std::unique_ptr<ui::ImageRaster> FakePaintingPlatform::stockIcon(int stock, int size) {
    if (stock != 0 && stock != 1)
        return nullptr;
    return std::make_unique<FakeRaster>(ui::Size{float(size), float(size)});
}

ScopedFakePainting::ScopedFakePainting() : m_previous(ui::GetPlatformPainting()) {
    ui::SetPlatformPainting(&m_platform);
}

ScopedFakePainting::~ScopedFakePainting() {
    ui::SetPlatformPainting(m_previous);
}

} // namespace kvtest
