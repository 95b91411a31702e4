// Writes "VorelEdit.pdf", the short guide to KV Editor that its Help menu opens. It is typeset
// here with cairo's PDF surface so that the build makes it from text kept in the sources.

#include <cairo-pdf.h>
#include <cairo.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr double kPageWidth = 595; // A4 in points
constexpr double kPageHeight = 842;
constexpr double kMargin = 56;
constexpr double kBodySize = 10.5;
constexpr double kLineGap = 1.45;

struct Block {
    enum Kind { Title, Heading, Text } kind;
    const char* text;
};

const Block kGuide[] = {
    {Block::Title, "KV Editor"},
    {Block::Text, "KV Editor shows the sound that your KV stage piano plays now and lets you "
                  "change it while you play. Every change is sent to the piano at once."},
    {Block::Heading, "Connecting"},
    {Block::Text, "Connect the piano by USB or MIDI and start KV Editor. It looks for the piano "
                  "on its own; the status bar says when it is connected. If it is not found, "
                  "choose Setup > MIDI Setup... and pick the piano's ports, or Setup > "
                  "Autoconnect to search again."},
    {Block::Heading, "The window"},
    {Block::Text, "The Sound panel shows which memory the sound came from and its name. The "
                  "Common, Master EQ, Piano, E.Piano and Sub panels hold the sound's settings. "
                  "Moving a knob on the piano updates the panels; Receive (F5) reads the whole "
                  "sound again."},
    {Block::Heading, "Sound files"},
    {Block::Text, "Open... sends a .kvsound file to the piano. Save As... reads the sound from the "
                  "piano and writes it to a file. Initialize starts over from a plain sound. A "
                  ".kvsound file dropped on the window is opened."},
    {Block::Heading, "Storing"},
    {Block::Text, "Store (F6) keeps the sound in the memory it came from; Store to... (Ctrl+F6) "
                  "asks for the memory. Sound Names... in the Setup menu reads the names of all "
                  "160 memories."},
    {Block::Heading, "Copy and paste"},
    {Block::Text, "Edit > Copy takes the Common settings, the Zones or one section of the sound; "
                  "select another sound and use Edit > Paste to put it there. A right click on "
                  "a panel's title offers the same for that panel."},
    {Block::Heading, "More"},
    {Block::Text, "View > System Settings... opens the piano's global settings, which are kept "
                  "when the dialog closes. View > Keyboard shows an on-screen keyboard. KV "
                  "Librarian can hand a sound to KV Editor with its Edit command."},
};

class Writer {
public:
    explicit Writer(cairo_t* cr) : m_cr(cr) {}

    void block(const Block& b) {
        const bool heading = b.kind != Block::Text;
        const double size = b.kind == Block::Title ? 22 : heading ? 13 : kBodySize;
        cairo_select_font_face(m_cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL,
                               heading ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(m_cr, size);
        if (heading)
            m_y += size * 0.8;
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
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output.pdf>\n", argv[0]);
        return 2;
    }
    // Written beside the target and renamed, so that a failed run leaves no half file.
    const std::string part = std::string(argv[1]) + ".part";
    cairo_surface_t* surface = cairo_pdf_surface_create(part.c_str(), kPageWidth, kPageHeight);
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, "KV Editor");
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.12);
    Writer writer(cr);
    for (const Block& b : kGuide)
        writer.block(b);
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    const bool ok = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    if (!ok || std::rename(part.c_str(), argv[1]) != 0) {
        std::remove(part.c_str());
        std::fprintf(stderr, "%s: could not write %s\n", argv[0], argv[1]);
        return 1;
    }
    return 0;
}
