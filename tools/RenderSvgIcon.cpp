// Renders an SVG picture of our own into a square PNG with an alpha channel, so that button
// images are kept as readable drawings in the source tree and shipped as pixels drawn for the
// size they are shown at:
//   kv-render-svg <picture.svg> <pixels> <output.png>
// The picture fills the square, aspect kept and centred. The PNG is written beside the output
// and renamed into place, so a failed run leaves no half file.

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr long kMaxPixels = 1024;

// The side in pixels given on the command line; 0 when it is not a number from 1 to kMaxPixels.
int ParsePixels(const char* text) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || value < 1 || value > kMaxPixels)
        return 0;
    return int(value);
}

// Draws the document into a transparent square of the side; null when it fails.
cairo_surface_t* Render(RsvgHandle* svg, int pixels) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pixels, pixels);
    cairo_t* cr = cairo_create(surface);
    const RsvgRectangle viewport{0, 0, double(pixels), double(pixels)};
    GError* error = nullptr;
    const bool drawn = rsvg_handle_render_document(svg, cr, &viewport, &error) != FALSE;
    if (error != nullptr) {
        std::fprintf(stderr, "kv-render-svg: %s\n", error->message);
        g_error_free(error);
    }
    const bool ok = drawn && cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(cr);
    if (!ok) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    cairo_surface_flush(surface);
    return surface;
}

bool WritePng(cairo_surface_t* surface, const std::string& path) {
    const std::string temp = path + ".tmp";
    if (cairo_surface_write_to_png(surface, temp.c_str()) != CAIRO_STATUS_SUCCESS ||
        std::rename(temp.c_str(), path.c_str()) != 0) {
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    const int pixels = argc == 4 ? ParsePixels(argv[2]) : 0;
    if (pixels == 0) {
        std::fprintf(stderr, "usage: kv-render-svg <picture.svg> <pixels 1-%ld> <output.png>\n",
                     kMaxPixels);
        return 2;
    }
    GError* error = nullptr;
    RsvgHandle* svg = rsvg_handle_new_from_file(argv[1], &error);
    if (svg == nullptr) {
        std::fprintf(stderr, "kv-render-svg: %s: %s\n", argv[1],
                     error != nullptr ? error->message : "not an SVG picture");
        if (error != nullptr)
            g_error_free(error);
        return 1;
    }
    cairo_surface_t* surface = Render(svg, pixels);
    g_object_unref(svg);
    const bool written = surface != nullptr && WritePng(surface, argv[3]);
    if (surface != nullptr)
        cairo_surface_destroy(surface);
    if (!written) {
        std::fprintf(stderr, "kv-render-svg: cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}
