#pragma once

#include "ui/painting/Image.h"

#include <string>
#include <vector>

// Images named by resource, decoded once per process. The pointers stay valid until
// ClearImageCache. Main thread only.

// The image of the resource name, loaded on the first request and kept whatever the outcome,
// so that a missing resource is looked for once.
ui::Image* CacheImage(const std::string& name);
// Destroys every cached image; RunApplication calls it once the Application has gone.
void ClearImageCache();
// CacheImage of "<code>.png".
ui::Image* CountryIcon(const std::string& code);
// CacheImage of "<name>5.png".
ui::Image* OSIcon(const std::string& name);
// The image file extensions the programs offer: jpg, jpeg, png, bmp, webp, gif, tif, tiff, ico,
// icns.
std::vector<std::string> ImageFormats();
