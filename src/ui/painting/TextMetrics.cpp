#include "ui/painting/TextMetrics.h"

#include "core/text/StringHash.h"
#include "core/text/TextConv.h"
#include "ui/painting/PaintingPlatform.h"

#include <cmath>
#include <optional>
#include <string>
#include <unordered_map>

namespace ui {
namespace {

using TextSizes = std::unordered_map<std::string, Size, qv::string_view_hash, qv::equal_to>;

struct FontEntry {
    TextSizes lines;
    std::unordered_map<float, TextSizes> wraps;
    std::optional<FontMetrics> metrics;
};

// Measurements by font and text. Layouts and painters ask for the same few texts at every
// placement and paint, so a hit must cost no more than a hash lookup. Past a bound the whole
// cache is dropped rather than grown without end by long lists of distinct texts.
class MeasureCache {
public:
    static constexpr size_t kMaxEntries = 100000;

    FontEntry& entryFor(const Font& font) {
        if (m_last != nullptr && m_lastFont == font)
            return *m_last;
        m_last = &m_fonts[font];
        m_lastFont = font;
        return *m_last;
    }

    // Counts a new entry; returns false (after dropping everything) when the bound is reached.
    bool admit() {
        if (++m_entries <= kMaxEntries)
            return true;
        clear();
        return false;
    }

    void clear() {
        m_fonts.clear();
        m_last = nullptr;
        m_entries = 0;
    }

private:
    std::unordered_map<Font, FontEntry, FontHash> m_fonts;
    Font m_lastFont{std::string(), 0, 0};
    FontEntry* m_last = nullptr;
    size_t m_entries = 0;
};

MeasureCache& Cache() {
    static MeasureCache cache;
    return cache;
}

TextPlatform* Text() {
    PaintingPlatform* platform = GetPlatformPainting();
    return platform != nullptr ? &platform->text() : nullptr;
}

// Looks the text up in sizes, measuring and keeping it on a miss.
template <typename Measure>
Size Lookup(TextSizes& sizes, std::string_view text, Measure measure) {
    if (auto it = sizes.find(text); it != sizes.end())
        return it->second;
    const Size size = measure();
    if (Cache().admit())
        sizes.emplace(std::string(text), size);
    return size;
}

// Families of the font files registered so far, by their bytes (none when registering
// failed, so that a bad file is tried once). Controls select the shipped font at every paint,
// so the last file is also recognised by its address, size and a sample of its bytes, to spare
// hashing megabytes each time.
struct FontFiles {
    std::unordered_map<std::string, std::optional<std::string>> families;
    const uint8_t* lastData = nullptr;
    int lastSize = 0;
    uint64_t lastSample = 0;
    std::optional<std::string> lastFamily;
};

FontFiles& RegisteredFontFiles() {
    static FontFiles files;
    return files;
}

// 64 bytes spread over the file, folded together.
uint64_t SampleBytes(const Buffer& bytes) {
    uint64_t sample = 0;
    const size_t n = size_t(bytes.size());
    for (size_t i = 0; i < 64 && n > 0; ++i)
        sample = sample * 131 + bytes[i * (n - 1) / 63];
    return sample;
}

} // namespace

std::optional<std::string> RegisterFontFile(const Buffer& fontFile) {
    FontFiles& files = RegisteredFontFiles();
    const uint64_t sample = SampleBytes(fontFile);
    if (files.lastData == fontFile.data() && files.lastSize == fontFile.size() &&
        files.lastSample == sample)
        return files.lastFamily;
    PaintingPlatform* platform = GetPlatformPainting();
    if (platform == nullptr || fontFile.empty())
        return std::nullopt;
    std::string key(reinterpret_cast<const char*>(fontFile.data()), size_t(fontFile.size()));
    auto it = files.families.find(key);
    if (it == files.families.end()) {
        std::optional<std::string> family = platform->text().registerFontFile(fontFile);
        // A new face may change what a family name measures.
        ClearTextMeasurements();
        it = files.families.emplace(std::move(key), std::move(family)).first;
    }
    files.lastData = fontFile.data();
    files.lastSize = fontFile.size();
    files.lastSample = sample;
    files.lastFamily = it->second;
    return it->second;
}

bool IsValidUtf8(std::string_view text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    while (p < end) {
        const unsigned c = *p++;
        if (c < 0x80)
            continue;
        int more = 0;
        unsigned code = 0;
        unsigned least = 0;
        if ((c & 0xE0) == 0xC0) {
            more = 1, code = c & 0x1F, least = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            more = 2, code = c & 0x0F, least = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            more = 3, code = c & 0x07, least = 0x10000;
        } else {
            return false;
        }
        if (end - p < more)
            return false;
        for (int i = 0; i < more; ++i) {
            if ((p[i] & 0xC0) != 0x80)
                return false;
            code = code << 6 | (p[i] & 0x3F);
        }
        p += more;
        if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
    }
    return true;
}

Size MeasureLine(const Font& font, std::string_view text) {
    TextPlatform* platform = Text();
    if (text.empty() || platform == nullptr)
        return {};
    return Lookup(Cache().entryFor(font).lines, text,
                  [&] { return platform->lineSize(font, ShownAsUtf8(text)); });
}

FontMetrics MeasureFontMetrics(const Font& font) {
    TextPlatform* platform = Text();
    if (platform == nullptr)
        return {};
    FontEntry& entry = Cache().entryFor(font);
    if (!entry.metrics)
        entry.metrics = platform->fontMetrics(font);
    return *entry.metrics;
}

void ClearTextMeasurements() {
    Cache().clear();
}

void ForgetFontFiles() {
    RegisteredFontFiles() = FontFiles();
}

} // namespace ui

float GetTextWidthF(float, const ui::Font& font, std::string_view text) {
    return ui::MeasureLine(font, text).width;
}

int GetFontHeight(float, const ui::Font& font) {
    return static_cast<int>(std::ceil(ui::MeasureLine(font, "gilkbAIq").height));
}

ui::Size GetWrapTextSize(float, const ui::Font& font, std::string_view text, float width) {
    ui::TextPlatform* platform = ui::Text();
    if (text.empty() || platform == nullptr)
        return {};
    ui::TextSizes& sizes = ui::Cache().entryFor(font).wraps[width];
    const ui::Size size =
        ui::Lookup(sizes, text, [&] { return platform->wrapSize(font, ShownAsUtf8(text), width); });
    return {std::ceil(size.width), std::ceil(size.height)};
}
