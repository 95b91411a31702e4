/*
 * Measures and draws text through pango layouts. A font is turned into a cached pango description,
 * and layout() combines that with the shared context and the text; the size methods and draw() all
 * start from such a layout, so they agree. Registering a font file tells pango's font map and
 * context of the change, which later layouts depend on.
 */
#include "ui_platform/painting/PangoText.h"

#include "ui_platform/painting/FontRegistration.h"

#include <gtk/gtk.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <algorithm>

namespace ui {
namespace {

// Pango counts in 1024ths of a unit. As a float it keeps fractions in the divisions below: 12800
// pango units become 12.5.
constexpr float kScale = PANGO_SCALE;

// The family of the desktop's interface font: GTK's font setting when a display is open,
// else fontconfig's generic face.
std::string DesktopFontFamily() {
    std::string family = "Sans";
    if (GtkSettings* settings = gtk_settings_get_default()) {
        gchar* name = nullptr;
        g_object_get(settings, "gtk-font-name", &name, nullptr);
        if (name != nullptr) {
            // The setting holds a family and a size in one string, such as "Sans 11"; only the
            // family is wanted. It is copied before the description that owns it is freed.
            PangoFontDescription* d = pango_font_description_from_string(name);
            if (const char* f = pango_font_description_get_family(d); f != nullptr && *f != 0)
                family = f;
            pango_font_description_free(d);
            g_free(name);
        }
    }
    return family;
}

// The value is compared as a whole, not bit by bit, so anything but these two constants means
// left.
PangoAlignment AlignmentOf(uint32_t align) {
    if (align == TextHCenter)
        return PANGO_ALIGN_CENTER;
    if (align == TextRight)
        return PANGO_ALIGN_RIGHT;
    return PANGO_ALIGN_LEFT;
}

} // namespace

PangoFontDescription* to_pango(const Font& font, const std::string& defaultFace) {
    PangoFontDescription* d = pango_font_description_new();
    const bool hidden = font.family.empty() || font.family.starts_with('.');
    pango_font_description_set_family(d, hidden ? defaultFace.c_str() : font.family.c_str());
    // Size 13 is stored as 13312 pango units, and a size below 1 counts as 1. The weight is
    // likewise held to 100 to 1000, the range pango accepts.
    pango_font_description_set_size(d, std::max(font.size, 1) * PANGO_SCALE);
    pango_font_description_set_weight(d, PangoWeight(std::clamp(font.weight, 100, 1000)));
    return d;
}

Font from_pango(const PangoFontDescription* d) {
    if (d == nullptr)
        return Font();
    const char* family = pango_font_description_get_family(d);
    // The integer division drops fractions of a point: 10.5 points are 10752 units and give 10. A
    // missing family becomes an empty name, which to_pango reads as the default face.
    return Font(family != nullptr ? family : "", pango_font_description_get_size(d) / PANGO_SCALE,
                int(pango_font_description_get_weight(d)));
}

void PangoTextPlatform::LayoutDeleter::operator()(PangoLayout* layout) const {
    g_object_unref(layout);
}

PangoTextPlatform::PangoTextPlatform() {
    m_context = pango_font_map_create_context(pango_cairo_font_map_get_default());
    pango_cairo_context_set_resolution(m_context, 72);
    // Unhinted metrics and unrounded glyph positions: widths scale smoothly with the size and
    // do not depend on the surface a text is drawn to.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    pango_cairo_context_set_font_options(m_context, options);
    cairo_font_options_destroy(options);
    pango_context_set_round_glyph_positions(m_context, FALSE);
}

PangoTextPlatform::~PangoTextPlatform() {
    for (auto& [font, d] : m_descriptions)
        pango_font_description_free(d);
    g_object_unref(m_context);
}

std::string PangoTextPlatform::defaultFontFace() {
    // The face is looked up once and kept, so a later change of the desktop font is not followed
    // here.
    if (m_defaultFace.empty())
        m_defaultFace = DesktopFontFamily();
    return m_defaultFace;
}

const PangoFontDescription* PangoTextPlatform::description(const Font& font) {
    // The map owns the descriptions until the destructor frees them; callers must not free what
    // they get.
    auto it = m_descriptions.find(font);
    if (it == m_descriptions.end())
        it = m_descriptions.emplace(font, to_pango(font, defaultFontFace())).first;
    return it->second;
}

PangoTextPlatform::LayoutPtr PangoTextPlatform::layout(const Font& font, std::string_view text) {
    LayoutPtr layout(pango_layout_new(m_context));
    pango_layout_set_font_description(layout.get(), description(font));
    // The length is passed in bytes, so the text needs no terminating zero. Pango copies both the
    // text and the description, and the layout depends on neither afterwards.
    pango_layout_set_text(layout.get(), text.data(), int(text.size()));
    return layout;
}

Size PangoTextPlatform::lineSize(const Font& font, std::string_view text) {
    LayoutPtr l = layout(font, text);
    PangoRectangle logical;
    // Logical extents, unlike ink extents, count spaces and the full line height, so a text's
    // height does not vary with its letters.
    pango_layout_get_extents(l.get(), nullptr, &logical);
    return {logical.width / kScale, logical.height / kScale};
}

Size PangoTextPlatform::wrapSize(const Font& font, std::string_view text, float width) {
    LayoutPtr l = layout(font, text);
    // A negative width would mean no wrapping to pango, hence the lower limit of 0. A word too
    // long for the line is broken between characters.
    pango_layout_set_width(l.get(), int(std::max(width, 0.0f) * kScale));
    pango_layout_set_wrap(l.get(), PANGO_WRAP_WORD_CHAR);
    PangoRectangle logical;
    pango_layout_get_extents(l.get(), nullptr, &logical);
    return {logical.width / kScale, logical.height / kScale};
}

FontMetrics PangoTextPlatform::fontMetrics(const Font& font) {
    PangoFontMetrics* m = pango_context_get_metrics(m_context, description(font), nullptr);
    // The descent is negated: ascent is positive above the baseline, descent negative below it.
    const FontMetrics metrics{pango_font_metrics_get_ascent(m) / kScale,
                              -pango_font_metrics_get_descent(m) / kScale};
    pango_font_metrics_unref(m);
    return metrics;
}

std::optional<std::string> PangoTextPlatform::registerFontFile(const Buffer& fontFile) {
    // The counter moves on even when registering fails, so each attempt by this object writes a
    // file name of its own.
    std::optional<std::string> family = RegisterFontBytes(fontFile, m_fontFiles++);
    if (family)
        fontsChanged();
    return family;
}

void PangoTextPlatform::fontsChanged() {
    // Pango keeps what fontconfig told it; a font added later is seen only after this.
    PangoFontMap* map = pango_context_get_font_map(m_context);
    if (PANGO_IS_FC_FONT_MAP(map))
        pango_fc_font_map_config_changed(PANGO_FC_FONT_MAP(map));
    // The context is told as well, so that layouts made from it are computed afresh with the new
    // fonts.
    pango_context_changed(m_context);
}

void PangoTextPlatform::draw(cairo_t* cr, Rect box, std::string_view text, const TextRun& run,
                             bool asPath) {
    LayoutPtr l = layout(run.font, text);
    if (run.underline) {
        PangoAttrList* attrs = pango_attr_list_new();
        pango_attr_list_insert(attrs, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
        pango_layout_set_attributes(l.get(), attrs);
        pango_attr_list_unref(attrs);
    }
    // Only wrapped text is aligned here; in other modes the alignment is not read and lines start
    // at the left of the box. A mode that is neither wrap nor ellipsis sets no width, so its text
    // may run past the box.
    if (run.mode == TextWrap) {
        pango_layout_set_width(l.get(), int(std::max(box.width, 0.0f) * kScale));
        pango_layout_set_wrap(l.get(), PANGO_WRAP_WORD_CHAR);
        pango_layout_set_alignment(l.get(), AlignmentOf(run.align));
    } else if (run.mode == TextEllipsisEnd || run.mode == TextEllipsisMiddle) {
        pango_layout_set_width(l.get(), int(std::max(box.width, 0.0f) * kScale));
        pango_layout_set_ellipsize(l.get(), run.mode == TextEllipsisEnd ? PANGO_ELLIPSIZE_END
                                                                        : PANGO_ELLIPSIZE_MIDDLE);
    }
    // For a path the colour is left alone, as the caller paints the outlines with its own source.
    if (!asPath)
        cairo_set_source_rgba(cr, run.color.redf(), run.color.greenf(), run.color.bluef(),
                              run.color.alphaf());
    // Line by line, so that wrapped text shows only the lines that fit the box's height.
    PangoLayoutIter* iter = pango_layout_get_iter(l.get());
    do {
        PangoRectangle logical;
        pango_layout_iter_get_line_extents(iter, nullptr, &logical);
        const float bottom = float(logical.y + logical.height) / kScale;
        if (run.mode == TextWrap && bottom > box.height + 0.01f)
            break;
        PangoLayoutLine* line = pango_layout_iter_get_line_readonly(iter);
        // Pango draws a line from the left end of its baseline, so the point uses the baseline and
        // not the top of the line.
        cairo_move_to(cr, box.x + logical.x / kScale,
                      box.y + pango_layout_iter_get_baseline(iter) / kScale);
        if (asPath)
            pango_cairo_layout_line_path(cr, line);
        else
            pango_cairo_show_layout_line(cr, line);
    } while (pango_layout_iter_next_line(iter));
    pango_layout_iter_free(iter);
}

} // namespace ui
