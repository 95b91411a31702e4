#include "ui/painting/Image.h"

#include "core/files/ResourceFiles.h"
#include "ui/painting/PaintingPlatform.h"

namespace ui {

Image::~Image() = default;
Image::Image(Image&&) noexcept = default;
Image& Image::operator=(Image&&) noexcept = default;

void Image::unload() {
    m_raster.reset();
    m_symbol.clear();
    m_drawer = nullptr;
    m_drawnSize = {};
}

bool Image::loadResource(const std::string& name) {
    if (name.starts_with("symbol:"))
        return loadSymbol(name);
    unload();
    return loadBuffer(LoadResourceBuffer(name));
}

bool Image::loadBuffer(const Buffer& bytes) {
    unload();
    PaintingPlatform* platform = GetPlatformPainting();
    if (bytes.empty() || platform == nullptr)
        return false;
    m_raster = platform->decodeImage(bytes);
    return m_raster != nullptr;
}

bool Image::loadSymbol(const std::string& name) {
    if (name.size() < 7 || !name.starts_with("symbol:"))
        return false;
    unload();
    m_symbol = name;
    return true;
}

void Image::loadDrawer(Size size, Drawer drawer) {
    unload();
    m_drawnSize = size;
    m_drawer = std::move(drawer);
}

Size Image::imageSize() const {
    if (m_raster)
        return m_raster->size();
    if (!m_symbol.empty())
        return {32767, 32767};
    return m_drawnSize;
}

} // namespace ui
