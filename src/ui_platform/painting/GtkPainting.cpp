/*
 * Connects the painting interface to cairo, pango and GTK. Most methods hand straight on to the
 * image and painter code, and painters share the platform's one text engine. InstallGtkPainting
 * makes the single platform object and sets it for the process before it registers the font.
 */
#include "ui_platform/painting/GtkPainting.h"
#include "ui_platform/painting/InstallPainting.h"

#include "core/files/ResourceFiles.h"
#include "ui/painting/TextMetrics.h"
#include "ui_platform/painting/CairoImages.h"
#include "ui_platform/painting/CairoPainter.h"

#include <gtk/gtk.h>

namespace ui {

std::unique_ptr<PainterBackend> GtkPaintingPlatform::createPainterBackend() {
    return std::make_unique<CairoPainterBackend>(m_text);
}

std::unique_ptr<ImageRaster> GtkPaintingPlatform::decodeImage(const Buffer& bytes, int maxWidth) {
    return DecodeImage(bytes, maxWidth);
}

std::unique_ptr<ImageRaster> GtkPaintingPlatform::rasterFromRgba(int width, int height,
                                                                 std::span<const uint8_t> rgba) {
    return RasterFromRgba(width, height, rgba);
}

std::unique_ptr<ImageRaster> GtkPaintingPlatform::stockIcon(int stock, int size) {
    // Only stock numbers 0 and 1 have an icon; others give null.
    const char* name = stock == 0 ? "folder" : stock == 1 ? "text-x-generic" : nullptr;
    // The icon theme belongs to a screen: without a display there is none.
    if (name == nullptr || size <= 0 || gdk_screen_get_default() == nullptr)
        return nullptr;
    // The forced size scales the icon when the theme has none of exactly this size. The pixbuf
    // comes with a reference that is released below once the raster is made.
    GdkPixbuf* pixbuf = gtk_icon_theme_load_icon(gtk_icon_theme_get_default(), name, size,
                                                 GTK_ICON_LOOKUP_FORCE_SIZE, nullptr);
    if (pixbuf == nullptr)
        return nullptr;
    std::unique_ptr<ImageRaster> raster = RasterFromPixbuf(pixbuf);
    g_object_unref(pixbuf);
    return raster;
}

void InstallGtkPainting() {
    static GtkPaintingPlatform platform;
    if (GetPlatformPainting() == &platform)
        return;
    SetPlatformPainting(&platform);
    RegisterFontFile(res::Inter_VariableFont_slnt_wght_ttf);
}

} // namespace ui
