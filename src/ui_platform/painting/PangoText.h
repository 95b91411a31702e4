#pragma once

#include "ui/painting/PainterBackend.h"
#include "ui/painting/TextPlatform.h"

#include <cairo.h>
#include <pango/pango.h>

#include <memory>
#include <string>
#include <unordered_map>

namespace ui {

// The text engine on pango: one pango context at 72 dots per inch (1 point = 1 pixel) with
// unhinted metrics, used alike for measuring and drawing so that a text drawn is exactly as
// wide as it measured. Fonts come through fontconfig; a family it does not know falls back to
// its default face. Main thread only.
class PangoTextPlatform final : public TextPlatform {
public:
    PangoTextPlatform();
    ~PangoTextPlatform() override;
    PangoTextPlatform(const PangoTextPlatform&) = delete;
    PangoTextPlatform& operator=(const PangoTextPlatform&) = delete;

    Size lineSize(const Font& font, std::string_view text) override;
    Size wrapSize(const Font& font, std::string_view text, float width) override;
    FontMetrics fontMetrics(const Font& font) override;
    std::string defaultFontFace() override;
    std::optional<std::string> registerFontFile(const Buffer& fontFile) override;

    // Draws the text laid out in the rectangle from its top-left corner (see
    // PainterBackend::drawText); with asPath, adds the glyph outlines to the current path
    // instead of painting them.
    void draw(cairo_t* cr, Rect layout, std::string_view text, const TextRun& run, bool asPath);

private:
    struct LayoutDeleter {
        void operator()(PangoLayout* layout) const;
    };
    using LayoutPtr = std::unique_ptr<PangoLayout, LayoutDeleter>;

    const PangoFontDescription* description(const Font& font);
    LayoutPtr layout(const Font& font, std::string_view text);
    void fontsChanged();

    PangoContext* m_context = nullptr;
    std::unordered_map<Font, PangoFontDescription*, FontHash> m_descriptions;
    std::string m_defaultFace;
    int m_fontFiles = 0;
};

// The pango description of a font: family (the default face for an empty or hidden "." name),
// size in points and weight. Owned by the caller (pango_font_description_free).
PangoFontDescription* to_pango(const Font& font, const std::string& defaultFace);
// The font of a pango description: no description gives the default font.
Font from_pango(const PangoFontDescription* description);

} // namespace ui
