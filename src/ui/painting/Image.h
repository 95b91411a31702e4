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

// Decoded pixels held in the platform's own form; the platform painter draws them.
class ImageRaster {
public:
    virtual ~ImageRaster() = default;
    // The size in points, one point per pixel.
    virtual Size size() const = 0;
};

// A raster image, or an image drawn afresh by a function at every size (a "symbol:" image or an
// image drawn on demand). An image with neither is empty and draws nothing. Every load first
// empties the image.
class Image {
public:
    // Draws the image into a rectangle at an opacity, in the colour when one is given.
    using Drawer = std::function<void(Painter&, Rect, float opacity, std::optional<Color>)>;

    Image() = default;
    ~Image();
    Image(Image&&) noexcept;
    Image& operator=(Image&&) noexcept;
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    void unload();
    // "symbol:..." makes a symbol image; any other name loads the resource file of exactly
    // that name. False (and empty) when it is missing, empty or cannot be decoded.
    bool loadResource(const std::string& name);
    // Decodes image bytes with the platform; false (and empty) when they are not an image.
    bool loadBuffer(const Buffer& bytes);
    // A name of at least 7 characters beginning with "symbol:" makes a symbol image that keeps
    // the whole name; anything else returns false and leaves the image as it was.
    bool loadSymbol(const std::string& name);
    // An image of the size whose content the drawer paints whenever it is drawn.
    void loadDrawer(Size size, Drawer drawer);

    // The raster's size; (32767, 32767) for a symbol image; (0, 0) when empty.
    Size imageSize() const;
    bool isEmpty() const { return !m_raster && !m_drawer && m_symbol.empty(); }
    bool isSymbol() const { return !m_symbol.empty(); }
    const std::string& symbolName() const { return m_symbol; }

    const ImageRaster* raster() const { return m_raster.get(); }
    // The function that draws a symbol or on-demand image; empty for a raster image and for a
    // symbol no drawer is known for yet.
    const Drawer& drawer() const { return m_drawer; }
    void setDrawer(Drawer drawer) { m_drawer = std::move(drawer); }

private:
    std::unique_ptr<ImageRaster> m_raster;
    std::string m_symbol;
    Drawer m_drawer;
    Size m_drawnSize;
};

} // namespace ui
