#include "support/gtk/Canvas.h"
#include "ui/painting/Image.h"

#include <gtest/gtest.h>

using kvtest::Canvas;
using kvtest::IsClear;

namespace {

struct ShippedImage {
    const char* name;
    int pixels;
};

// The browse button draws its picture in a 15-pixel square at the default UI scale, the profile
// buttons theirs in a 16-pixel one.
constexpr ShippedImage kButtonImages[] = {
    {"open.png", 15}, {"clean.png", 16}, {"save.png", 16}, {"delete.png", 16}};

} // namespace

// The pictures of the file chooser's browse button and of the profile buttons ship among the
// resources at the pixel size the buttons draw them at, with a transparent background.
TEST(ButtonImages, EachButtonPictureLoadsAsAResourceAtItsSizeAndDrawsOnAClearBackground) {
    kvtest::InstallPainting();
    for (const ShippedImage& shipped : kButtonImages) {
        SCOPED_TRACE(shipped.name);
        ui::Image image;
        ASSERT_TRUE(image.loadResource(shipped.name));
        const float side = float(shipped.pixels);
        EXPECT_EQ(image.imageSize(), (ui::Size{side, side}));
        Canvas canvas(shipped.pixels, shipped.pixels);
        canvas.painter().drawImage({0, 0, side, side}, image, 1);
        EXPECT_GT(canvas.ink(), 0);
        EXPECT_TRUE(IsClear(canvas.at(0, 0)));
        EXPECT_TRUE(IsClear(canvas.at(shipped.pixels - 1, shipped.pixels - 1)));
    }
}
