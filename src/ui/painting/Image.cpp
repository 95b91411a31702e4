/*
 * Holds a picture as a decoded raster, an SVG document, a symbol name or a drawing callback, and
 * loads it from files, resources, bytes or stock icons. The loaders clear the old content before
 * storing the new, except that loadSvg leaves the clearing to its callers. For an SVG, prepare has
 * the document render, and the pixels come back through a callback that stores them as the raster.
 * The record behind an image is created on first write; until then the getters answer from a
 * shared empty record or with null.
 */
#include "ui/painting/Image.h"

#include "core/files/FileLimits.h"
#include "core/files/Files.h"
#include "core/files/ResourceFiles.h"
#include "core/graphics/Svg.h"
#include "ui/painting/PaintingPlatform.h"
#include "ui/painting/Scaler.h"
#include "ui/painting/Symbols.h"
#include "ui/themes/ColorSettings.h"
#include "ui/themes/ColorSettingsItem.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace ui {

// What an image holds; kept apart so that an SVG document's rendering callback can point at it
// while the image itself moves.
struct ImagePrivate {
    std::unique_ptr<ImageRaster> raster;
    std::unique_ptr<SVG_Document> svg;
    std::string symbol;
    Image::Drawer drawer;
    // Not part of the content: clear leaves it alone, so a colour set once survives later loads.
    std::function<Color()> drawColor;
    Size drawnSize;

    void clear() {
        raster.reset();
        svg.reset();
        symbol.clear();
        drawer = nullptr;
        drawnSize = {};
    }
    // An SVG rendering becomes the raster.
    void loadRGBA(int width, int height, std::span<const uint8_t> pixels) {
        PaintingPlatform* platform = GetPlatformPainting();
        // Without a platform the previous rendering is dropped as well, and the image has no
        // raster.
        raster = platform != nullptr ? platform->rasterFromRgba(width, height, pixels) : nullptr;
    }
};

namespace {

const ImagePrivate& EmptyImage() {
    // One static record lets the getters return references for an image that has no record of its
    // own.
    static const ImagePrivate empty;
    return empty;
}

std::span<const uint8_t> BytesOf(const Buffer& bytes) {
    return {bytes.data(), size_t(bytes.size())};
}

// The platform's decoding of image bytes; null without a platform or for no image.
std::unique_ptr<ImageRaster> Decode(const Buffer& bytes, int maxWidth) {
    PaintingPlatform* platform = GetPlatformPainting();
    if (bytes.empty() || platform == nullptr)
        return nullptr;
    return platform->decodeImage(bytes, maxWidth);
}

} // namespace

Image::Image() = default;
Image::~Image() = default;
Image::Image(Image&&) noexcept = default;
Image& Image::operator=(Image&&) noexcept = default;

// After this call d is not null, which the loaders rely on when they read d->raster directly.
ImagePrivate& Image::priv() {
    if (!d)
        d = std::make_unique<ImagePrivate>();
    return *d;
}

void Image::unload() {
    if (d)
        d->clear();
}

bool Image::loadSvg(const Buffer& bytes) {
    ImagePrivate& p = priv();
    ImagePrivate* target = &p;
    // The callback captures the record, not the image, whose address changes on a move. The
    // document belongs to that same record, so the pointer does not outlive its target.
    p.svg = std::make_unique<SVG_Document>(
        [target](int w, int h, std::span<const uint8_t> px) { target->loadRGBA(w, h, px); });
    if (!p.svg->loadBuffer(BytesOf(bytes))) {
        // Clearing removes the document that failed to load, so the image counts as empty again.
        p.clear();
        return false;
    }
    return true;
}

bool Image::loadFile(const std::string& path) {
    unload();
    Buffer bytes;
    if (!bytes.fromFile(path, FileLimit::Resource))
        return false;
    // The extension decides here, while loadBuffer and loadResourceIcon look at the bytes. SVG
    // text under another extension goes to the raster decoder.
    if (MatchesExtensions(path, {"svg"}))
        return loadSvg(bytes);
    priv().raster = Decode(bytes, 0);
    return d->raster != nullptr;
}

bool Image::loadResource(const std::string& name) {
    // A symbol is kept by name only, so no resource is read for it.
    if (name.starts_with("symbol:"))
        return loadSymbol(name);
    unload();
    return loadBuffer(LoadResourceBuffer(name));
}

bool Image::loadBuffer(const Buffer& bytes) {
    unload();
    if (SVG_Document::isSVG(BytesOf(bytes)))
        return loadSvg(bytes);
    priv().raster = Decode(bytes, 0);
    return d->raster != nullptr;
}

bool Image::loadSymbol(const std::string& name) {
    if (name.size() < 7 || !name.starts_with("symbol:"))
        return false;
    unload();
    // The whole name is kept, prefix included. Whether such a symbol exists is not checked, so
    // true only means that the prefix matched.
    priv().symbol = name;
    return true;
}

bool Image::loadResourceIcon(const Scaler&, const std::string& name, int) {
    unload();
    Buffer bytes;
    const std::string path = GetAssetPath(name);
    if (path.empty() || !bytes.fromFile(path, FileLimit::Resource))
        return false;
    if (SVG_Document::isSVG(BytesOf(bytes)))
        return loadSvg(bytes);
    // Icon files hold the same picture at several sizes; the ones up to 64 pixels serve.
    priv().raster = Decode(bytes, 64);
    return d->raster != nullptr;
}

bool Image::loadStockIcon(const Scaler& scaler, Stock stock, int size) {
    unload();
    PaintingPlatform* platform = GetPlatformPainting();
    if (platform == nullptr || (stock != StockFolder && stock != StockDocument))
        return false;
    // The size is in UI units: 16 at a scale of 1.5 asks for 24 pixels. At least 1 is requested
    // however small the scale.
    const int pixels = std::max(1, int(std::trunc(float(size) * scaler.scaleUIX())));
    priv().raster = platform->stockIcon(stock, pixels);
    return d->raster != nullptr;
}

void Image::loadDrawer(Size size, Drawer drawer) {
    unload();
    ImagePrivate& p = priv();
    p.drawnSize = size;
    p.drawer = std::move(drawer);
}

Size Image::imageSize() const {
    const ImagePrivate& p = d ? *d : EmptyImage();
    // The raster comes first, so an SVG reports the size of its latest rendering once it has one.
    if (p.raster)
        return p.raster->size();
    // DrawToolImage treats a width of 32767 as no size of its own and gives the symbol the whole
    // target rectangle.
    if (!p.symbol.empty())
        return {32767, 32767};
    return p.drawnSize;
}

bool Image::isEmpty() const {
    // An SVG counts as content even before it has a raster; a draw colour alone does not.
    return !d || (!d->raster && !isSvg() && d->symbol.empty() && !d->drawer);
}

bool Image::isSymbol() const {
    return d && !d->symbol.empty();
}

const std::string& Image::symbolName() const {
    return (d ? *d : EmptyImage()).symbol;
}

bool Image::isSvg() const {
    return d && d->svg && !d->svg->isNull();
}

void Image::setDrawColor(std::function<Color()> color) {
    priv().drawColor = std::move(color);
}

const std::function<Color()>& Image::drawColor() const {
    return (d ? *d : EmptyImage()).drawColor;
}

const ImageRaster* Image::raster() const {
    return d ? d->raster.get() : nullptr;
}

Rect Image::prepare(Rect target) const {
    // Although const, this can replace the raster through the document's callback, so fetch
    // raster() afterwards and do not keep a pointer from before.
    return isSvg() ? d->svg->render(target) : target;
}

const Image::Drawer& Image::drawer() const {
    return (d ? *d : EmptyImage()).drawer;
}

void Image::setDrawer(Drawer drawer) {
    // Unlike loadDrawer, this keeps the other content and the stored size.
    priv().drawer = std::move(drawer);
}

void DrawSymbolImage(Painter& painter, Rect rect, const Image& image, float opacity,
                     std::optional<Color> color) {
    // The caller's colour wins, then the image's own, then the theme's text colour. The image's
    // colour is a function called at each drawing, so it can follow a change of theme.
    Color c;
    if (color)
        c = *color;
    else if (image.drawColor())
        c = image.drawColor()();
    else
        c = SystemColors().textColor();
    // A quarter of the shorter side, rounded down, is left free all round: 30 x 20 gives an inset
    // of 5 and a glyph area of 20 x 10.
    const float inset = std::floor(std::min(rect.width, rect.height) * 0.25f);
    const Rect glyph{rect.x + inset, rect.y + inset, rect.width - 2 * inset,
                     rect.height - 2 * inset};
    DrawSymbol(image.symbolName(), painter, glyph, WithAlphaTimes(c, opacity));
}

} // namespace ui
