// Writes a program's short guide, the PDF file its Help menu opens: "VorelEdit.pdf" for KV
// Editor, "VorelLib.pdf" for KV Librarian. It is typeset here with cairo's PDF surface so that
// the build makes it from text kept in the sources (ManualGuides.h):
//   kv-make-manual <editor|librarian> <output.pdf>

#include "ManualGuides.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <cstdio>
#include <cstring>
#include <span>
#include <string>
#include <vector>

namespace {

// With the margins taken off, text is 483 points wide (595 - 2 * 56) and may not go below y = 786
// (842 - 56).
constexpr double kPageWidth = 595; // A4 in points
constexpr double kPageHeight = 842;
constexpr double kMargin = 56;
constexpr double kBodySize = 10.5;
// Line advance as a multiple of the font size: body text moves down 10.5 * 1.45 = 15.225 points a
// line, so 47 body lines fit on a page that holds nothing else.
constexpr double kLineGap = 1.45;

// Sets blocks one under another; m_y, the last baseline plus any spacing added since, is the only
// position carried from call to call.
class Writer {
public:
    explicit Writer(cairo_t* cr) : m_cr(cr) {}

    void block(const GuideBlock& b) {
        const bool heading = b.kind != GuideBlock::Text;
        const double size = b.kind == GuideBlock::Title ? 22 : heading ? 13 : kBodySize;
        cairo_select_font_face(m_cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL,
                               heading ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(m_cr, size);
        if (heading)
            m_y += size * 0.8;
        // The font has to be selected and sized before this, because wrap measures with the
        // context's current font.
        for (const std::string& line : wrap(b.text))
            put(line, size);
        m_y += size * 0.6;
    }

private:
    std::vector<std::string> wrap(const std::string& text) const {
        std::vector<std::string> lines;
        std::string line;
        std::size_t start = 0;
        while (start < text.size()) {
            std::size_t end = text.find(' ', start);
            if (end == std::string::npos)
                end = text.size();
            const std::string word = text.substr(start, end - start);
            const std::string tried = line.empty() ? word : line + " " + word;
            cairo_text_extents_t extents;
            cairo_text_extents(m_cr, tried.c_str(), &extents);
            // The width is tested with the new word included. A word too wide on its own still
            // gets a line, and the empty check keeps a blank line from going out before it.
            if (!line.empty() && extents.x_advance > kPageWidth - 2 * kMargin) {
                lines.push_back(line);
                line = word;
            } else {
                line = tried;
            }
            start = end + 1;
        }
        if (!line.empty())
            lines.push_back(line);
        return lines;
    }
    void put(const std::string& line, double size) {
        // Font and colour survive cairo_show_page, so a block can run on to the next page without
        // setting them again.
        if (m_y + size * kLineGap > kPageHeight - kMargin) {
            cairo_show_page(m_cr);
            m_y = kMargin;
        }
        m_y += size * kLineGap;
        cairo_move_to(m_cr, kMargin, m_y);
        cairo_show_text(m_cr, line.c_str());
    }

    cairo_t* m_cr;
    double m_y = kMargin;
};

} // namespace

int main(int argc, char** argv) {
    // argc is tested first, so argv[1] is compared only when both arguments are there.
    const bool editor = argc == 3 && std::strcmp(argv[1], "editor") == 0;
    const bool librarian = argc == 3 && std::strcmp(argv[1], "librarian") == 0;
    if (!editor && !librarian) {
        std::fprintf(stderr, "usage: %s <editor|librarian> <output.pdf>\n", argv[0]);
        return 2;
    }
    const std::span<const GuideBlock> guide = editor ? EditorGuide() : LibrarianGuide();
    const char* output = argv[2];
    // Written beside the target and renamed, so that a failed run leaves no half file.
    const std::string part = std::string(output) + ".part";
    cairo_surface_t* surface = cairo_pdf_surface_create(part.c_str(), kPageWidth, kPageHeight);
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, guide.front().text);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.12);
    Writer writer(cr);
    for (const GuideBlock& b : guide)
        writer.block(b);
    cairo_destroy(cr);
    // Finishing emits the last page, which no put call has shown, and writes out the rest of the
    // file, so the status is read after it and before the surface is destroyed.
    cairo_surface_finish(surface);
    const bool ok = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    // The rename runs only after a good status, so a failed drawing leaves an existing output as
    // it was.
    if (!ok || std::rename(part.c_str(), output) != 0) {
        std::remove(part.c_str());
        std::fprintf(stderr, "%s: could not write %s\n", argv[0], output);
        return 1;
    }
    return 0;
}
