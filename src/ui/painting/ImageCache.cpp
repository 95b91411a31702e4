/*
 * Keeps one image per resource name for the whole process and hands out raw pointers to images the
 * map owns. The two icon helpers only build a file name and share that same lookup.
 */
#include "ui/painting/ImageCache.h"

#include "core/text/Format.h"
#include "core/text/StringHash.h"
#include "core/text/StringUtils.h"

#include <memory>
#include <unordered_map>

namespace {

using ImageMap =
    std::unordered_map<std::string, std::unique_ptr<ui::Image>, qv::string_view_hash, qv::equal_to>;

ImageMap& Images() {
    static ImageMap images;
    return images;
}

} // namespace

ui::Image* CacheImage(const std::string& name) {
    ImageMap& images = Images();
    // For a new name this inserts a null pointer, which the branch below must fill before anything
    // is returned.
    auto [it, inserted] = images.try_emplace(name);
    if (inserted) {
        it->second = std::make_unique<ui::Image>();
        it->second->loadResource(name);
    }
    return it->second.get();
}

void ClearImageCache() {
    Images().clear();
}

ui::Image* CountryIcon(const std::string& code) {
    return CacheImage(qv::sprintf("%s.png", code));
}

ui::Image* OSIcon(const std::string& name) {
    // "mac" gives "mac5.png".
    return CacheImage(qv::sprintf("%s5.png", name));
}

std::vector<std::string> ImageFormats() {
    return qv::s_to_strings("jpg;jpeg;png;bmp;webp;gif;tif;tiff;ico;icns", ';');
}
