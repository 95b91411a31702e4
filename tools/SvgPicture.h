#pragma once

#include <string>

struct _RsvgHandle;

// One of our SVG pictures, drawn to pixels for the build tools that ship it as PNG pictures or
// as an icon file. Read once, drawn at any size.
class SvgPicture {
public:
    // Reads the file; error() says why when it could not be read.
    explicit SvgPicture(const std::string& path);
    ~SvgPicture();
    SvgPicture(const SvgPicture&) = delete;
    SvgPicture& operator=(const SvgPicture&) = delete;

    bool loaded() const { return m_svg != nullptr; }
    const std::string& error() const { return m_error; }
    // The picture filling a transparent square of the side, aspect kept and centred, as the
    // bytes of a PNG file with an alpha channel; empty when drawing fails.
    std::string pngBytes(int pixels);

private:
    _RsvgHandle* m_svg = nullptr;
    std::string m_error;
};
