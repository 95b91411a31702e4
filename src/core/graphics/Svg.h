#pragma once

#include "core/graphics/Geometry.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

// One parsed SVG image that hands its renderings to a callback as pixels.
// Pixels are width x height x 4 bytes: red, green, blue, alpha (not premultiplied),
// rows top to bottom without padding, transparent where the image draws nothing;
// the span is valid only during the call. A document is used by one thread at a time.
class SVG_Document {
public:
    using BitmapCallback =
        std::function<void(int width, int height, std::span<const uint8_t> pixels)>;

    // True when the bytes "<svg" occur anywhere in the data.
    static bool isSVG(std::span<const uint8_t> bytes);

    explicit SVG_Document(BitmapCallback callback);
    ~SVG_Document();
    SVG_Document(const SVG_Document&) = delete;
    SVG_Document& operator=(const SVG_Document&) = delete;

    // Replace the document with the file's and render it once at its own size. Renderings are
    // never larger than 4096 pixels on their longer side: a document that declares a larger
    // size is rendered scaled down to that, aspect kept.
    // False, and an empty document, when the file cannot be read or parsed.
    bool loadFile(const std::string& path);
    // As loadFile, for SVG text in memory (not NUL-terminated). External
    // references in the text (images, styles) are never followed.
    bool loadBuffer(std::span<const uint8_t> bytes);
    void unload();
    bool isNull() const;

    // Renders, unless the last rendering already has the needed pixel size, at
    // twice the rectangle's size but never below the document's own, and returns
    // the part of `target` the image fills (aspect kept, centred). A document
    // without an own width and height renders nothing and returns `target`.
    // Callers check isNull first.
    ui::Rect render(ui::Rect target);

    struct impl;

private:
    std::unique_ptr<impl> m_impl;
};
