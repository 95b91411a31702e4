#include "core/graphics/Svg.h"

#include "core/app/VDebug.h"
#include "core/files/QvFile.h"

#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <span>
#include <vector>

namespace {

// The longest side of a rendering. A document may declare any size; rendering it whole could
// take gigabytes, so a larger rendering is scaled down to this, aspect kept. Icons, splash
// images and tool-bar images stay far below it.
constexpr double MaxPixelExtent = 4096;

struct HandleDeleter {
    void operator()(RsvgHandle* handle) const { g_object_unref(handle); }
};
using HandlePtr = std::unique_ptr<RsvgHandle, HandleDeleter>;

struct SurfaceDeleter {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

// The document's own size in pixels: its width and height, or, when it has none
// in absolute units, the extent of its view box; 0 x 0 when it has neither.
ui::Size IntrinsicSize(RsvgHandle* handle) {
    double width = 0;
    double height = 0;
    if (rsvg_handle_get_intrinsic_size_in_pixels(handle, &width, &height))
        return {float(width), float(height)};
    gboolean hasWidth = false;
    gboolean hasHeight = false;
    gboolean hasViewBox = false;
    RsvgLength w{};
    RsvgLength h{};
    RsvgRectangle viewBox{};
    rsvg_handle_get_intrinsic_dimensions(handle, &hasWidth, &w, &hasHeight, &h, &hasViewBox,
                                         &viewBox);
    if (hasViewBox)
        return {float(viewBox.width), float(viewBox.height)};
    return {};
}

// cairo's native-endian premultiplied ARGB into straight RGBA without row padding.
std::vector<uint8_t> ToStraightRgba(cairo_surface_t* surface, int width, int height) {
    const int stride = cairo_image_surface_get_stride(surface);
    const uint8_t* data = cairo_image_surface_get_data(surface);
    std::vector<uint8_t> rgba(size_t(width) * size_t(height) * 4);
    uint8_t* out = rgba.data();
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = data + size_t(y) * size_t(stride);
        for (int x = 0; x < width; ++x, out += 4) {
            uint32_t argb;
            std::memcpy(&argb, row + size_t(x) * 4, 4);
            const uint32_t a = argb >> 24;
            const uint32_t channels[3] = {(argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF};
            for (int c = 0; c < 3; ++c)
                out[c] = a == 0 ? 0 : uint8_t(std::min(255u, (channels[c] * 255 + a / 2) / a));
            out[3] = uint8_t(a);
        }
    }
    return rgba;
}

// The pixel size of a rendering at width x height, scaled down to MaxPixelExtent on its
// longer side when larger, rounded down.
ui::Size CappedPixelSize(double width, double height) {
    const double scale = std::min(1.0, MaxPixelExtent / std::max(width, height));
    return {float(std::floor(width * scale)), float(std::floor(height * scale))};
}

} // namespace

struct SVG_Document::impl {
    HandlePtr document;
    BitmapCallback callback;
    ui::Size documentSize;
    float lastWidth = 0;
    float lastHeight = 0;

    void renderToSize(int width, int height);
    void rasterise(int width, int height) const;
};

void SVG_Document::impl::renderToSize(int width, int height) {
    const bool same = lastWidth == float(width) && lastHeight == float(height);
    lastWidth = float(width);
    lastHeight = float(height);
    if (same || width <= 0 || height <= 0 || !callback || !document)
        return;
    rasterise(width, height);
}

void SVG_Document::impl::rasterise(int width, int height) const {
    SurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
        return;
    cairo_t* cr = cairo_create(surface.get());
    const RsvgRectangle viewport{0, 0, double(width), double(height)};
    // A failed rendering still leaves a valid, possibly partly drawn bitmap.
    rsvg_handle_render_document(document.get(), cr, &viewport, nullptr);
    cairo_destroy(cr);
    cairo_surface_flush(surface.get());
    const std::vector<uint8_t> pixels = ToStraightRgba(surface.get(), width, height);
    callback(width, height, pixels);
}

bool SVG_Document::isSVG(std::span<const uint8_t> bytes) {
    static constexpr uint8_t tag[] = {'<', 's', 'v', 'g'};
    return std::search(bytes.begin(), bytes.end(), std::begin(tag), std::end(tag)) != bytes.end();
}

SVG_Document::SVG_Document(BitmapCallback callback) : m_impl(std::make_unique<impl>()) {
    m_impl->callback = std::move(callback);
}

SVG_Document::~SVG_Document() = default;

bool SVG_Document::loadFile(const std::string& path) {
    unload();
    // Read the bytes ourselves so that the document has no base location and
    // cannot pull in other files.
    const std::optional<std::string> bytes = qv::read_file(path, FileLimit::Resource);
    if (!bytes)
        return false;
    return loadBuffer(std::span(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()));
}

bool SVG_Document::loadBuffer(std::span<const uint8_t> bytes) {
    unload();
    GError* error = nullptr;
    HandlePtr handle(rsvg_handle_new_from_data(bytes.data(), bytes.size(), &error));
    if (error)
        g_error_free(error);
    if (!handle)
        return false;
    m_impl->document = std::move(handle);
    m_impl->documentSize = IntrinsicSize(m_impl->document.get());
    const ui::Size own = CappedPixelSize(m_impl->documentSize.width, m_impl->documentSize.height);
    m_impl->renderToSize(int(own.width), int(own.height));
    return true;
}

void SVG_Document::unload() {
    m_impl->document.reset();
    m_impl->documentSize = {};
    m_impl->lastWidth = 0;
    m_impl->lastHeight = 0;
}

bool SVG_Document::isNull() const {
    return !m_impl->document;
}

ui::Rect SVG_Document::render(ui::Rect target) {
    const qv::benchmark<VNoDebug> timing("svg");
    const ui::Size own = m_impl->documentSize;
    if (!m_impl->document || own.width <= 0 || own.height <= 0)
        return target;
    const double scale =
        std::max(1.0, std::min(2.0 * target.width / own.width, 2.0 * target.height / own.height));
    const ui::Size pixels = CappedPixelSize(own.width * scale, own.height * scale);
    if (pixels.width < 1 || pixels.height < 1)
        return target;
    m_impl->renderToSize(int(pixels.width), int(pixels.height));
    const ui::Size fitted = pixels.fittedTo({target.width, target.height});
    target.setWidth(fitted.width, ui::HCenterWhole);
    target.setHeight(fitted.height, ui::VCenterWhole);
    return target;
}
