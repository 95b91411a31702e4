/*
 * Loads an SVG through librsvg and renders it with cairo to PNG bytes at a requested size. A
 * failed load leaves the handle null and the reason in m_error, and rendering then returns an
 * empty string.
 */
#include "SvgPicture.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

namespace {

// Cairo hands over the PNG in successive pieces; closure is the string they collect in.
cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

} // namespace

SvgPicture::SvgPicture(const std::string& path) {
    GError* error = nullptr;
    m_svg = rsvg_handle_new_from_file(path.c_str(), &error);
    if (m_svg == nullptr)
        m_error = path + ": " + (error != nullptr ? error->message : "not an SVG picture");
    if (error != nullptr)
        g_error_free(error);
}

SvgPicture::~SvgPicture() {
    if (m_svg != nullptr)
        g_object_unref(m_svg);
}

std::string SvgPicture::pngBytes(int pixels) {
    if (m_svg == nullptr || pixels < 1)
        return {};
    // A new image surface starts fully transparent, so whatever the drawing leaves uncovered stays
    // so in the PNG.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pixels, pixels);
    cairo_t* cr = cairo_create(surface);
    const RsvgRectangle viewport{0, 0, double(pixels), double(pixels)};
    GError* error = nullptr;
    const bool drawn = rsvg_handle_render_document(m_svg, cr, &viewport, &error) != FALSE;
    if (error != nullptr) {
        m_error = error->message;
        g_error_free(error);
    }
    const bool ok = drawn && cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(cr);
    std::string png;
    if (ok) {
        cairo_surface_flush(surface);
        // A partial PNG is dropped, so callers can take an empty result as failure.
        if (cairo_surface_write_to_png_stream(surface, AppendBytes, &png) != CAIRO_STATUS_SUCCESS)
            png.clear();
    }
    cairo_surface_destroy(surface);
    return png;
}
