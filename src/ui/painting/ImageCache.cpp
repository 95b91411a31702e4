#include "ui/painting/ImageCache.h"

void ClearImageCache() {
    // No image is cached by name yet: the cache arrives with the images themselves.
}
