#pragma once

#include "core/graphics/Color.h"
#include "core/graphics/Geometry.h"
#include "core/values/Buffer.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace ui {

class Painter;
class Scaler;
struct ImagePrivate;

// Decoded pixels held in the platform's own form; the platform painter draws them.
class ImageRaster {
public:
    virtual ~ImageRaster() = default;
    // The size in points, one point per pixel.
    virtual Size size() const = 0;
};

// A raster image (decoded by the platform), an SVG image (rendered afresh for every new size it
// is drawn at), a "symbol:" image (a glyph of DrawSymbol drawn at every size) or an image drawn
// on demand by a function. An image with none of them is empty and draws nothing. Every load
// first empties the image; a failed load leaves it empty. The draw colour survives loads.
// Main thread only.
class Image {
public:
    // Draws the image into a rectangle at an opacity, in the colour when one is given.
    using Drawer = std::function<void(Painter&, Rect, float opacity, std::optional<Color>)>;
    // The platform's stock icons.
    enum Stock : int { StockFolder = 0, StockDocument = 1 };

    Image();
    ~Image();
    Image(Image&&) noexcept;
    Image& operator=(Image&&) noexcept;
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    void unload();
    // A file with the extension "svg" (any letter case) as SVG, any other as a platform image.
    // False (and empty) when it is missing, too large or not an image.
    bool loadFile(const std::string& path);
    // "symbol:..." makes a symbol image; any other name loads the resource file of exactly
    // that name. False (and empty) when it is missing, empty or cannot be decoded.
    bool loadResource(const std::string& name);
    // Bytes holding "<svg" as SVG, others decoded by the platform; false (and empty) when they
    // are not an image.
    bool loadBuffer(const Buffer& bytes);
    // A name of at least 7 characters beginning with "symbol:" makes a symbol image that keeps
    // the whole name; anything else returns false and leaves the image as it was.
    bool loadSymbol(const std::string& name);
    // The icon file of the name among the program's resources, scaled down to at most 64 pixels
    // wide when it is wider. The scaler and size are not needed here.
    bool loadResourceIcon(const Scaler& scaler, const std::string& name, int size);
    // The platform's folder or generic document icon, size UI units wide at the scaler's scale;
    // false for any other value or when the platform has none.
    bool loadStockIcon(const Scaler& scaler, Stock stock, int size);
    // Icons keep every size they need here: nothing to do.
    void reloadIcon() {}
    // An image of the size whose content the drawer paints whenever it is drawn.
    void loadDrawer(Size size, Drawer drawer);

    // The raster's size (an SVG image's latest rendering); (32767, 32767) for a symbol image;
    // (0, 0) when empty.
    Size imageSize() const;
    bool isEmpty() const;
    bool isSymbol() const;
    const std::string& symbolName() const;
    bool isSvg() const;

    // The colour a symbol image is drawn in when the painter gives none.
    void setDrawColor(std::function<Color()> color);
    const std::function<Color()>& drawColor() const;

    const ImageRaster* raster() const;
    // For an SVG image: renders it for the rectangle when it has not been rendered at that
    // pixel size yet, and gives the part of the rectangle its raster is drawn into (aspect
    // kept, centred). Any other image gives the rectangle.
    Rect prepare(Rect target) const;
    // The function that draws an on-demand image (or replaces a symbol's glyph); empty for
    // other images.
    const Drawer& drawer() const;
    void setDrawer(Drawer drawer);

private:
    ImagePrivate& priv();
    bool loadSvg(const Buffer& bytes);

    std::unique_ptr<ImagePrivate> d;
};

// Draws a symbol image's glyph: in the colour, else the image's draw colour, else the text
// colour of the system colour set, its alpha times the opacity, inset by a quarter of the
// rectangle's smaller side.
void DrawSymbolImage(Painter& painter, Rect rect, const Image& image, float opacity,
                     std::optional<Color> color);

} // namespace ui
