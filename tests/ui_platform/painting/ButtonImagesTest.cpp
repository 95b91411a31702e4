#include "support/gtk/Canvas.h"
#include "support/ui/RecordingPainter.h"
#include "ui/painting/Image.h"

#include <gtest/gtest.h>

#include <algorithm>

using kvtest::Canvas;
using kvtest::IsClear;

namespace {

struct ShippedImage {
    const char* name;
    int pixels;
};

// The browse button draws its picture in a 15-pixel square at the default UI scale, the profile
// buttons and the librarian's commands, document kinds and patch rows theirs in a 16-pixel one.
constexpr ShippedImage kButtonImages[] = {
    {"open.png", 15},     {"clean.png", 16},       {"save.png", 16},       {"delete.png", 16},
    {"new.png", 16},      {"undo2.png", 16},       {"redo2.png", 16},      {"copy.png", 16},
    {"paste.png", 16},    {"search-nv.png", 16},   {"undo-gn.png", 16},    {"up.png", 16},
    {"down.png", 16},     {"to.png", 16},          {"from.png", 16},       {"VorelEdit_KV.png", 16},
    {"midi2.png", 16},    {"options.png", 16},     {"properties.png", 16}, {"colors.png", 16},
    {"Pantheca.png", 16}, {"PerfLibrary.png", 16}, {"sound.png", 16},      {"empty-patch.png", 16}};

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

// An icon loaded by name from the resource folder keeps its own pixel size (at most 64 pixels
// wide are kept); the scaler and the size asked for do not change it here.
TEST(ButtonImages, AShippedPictureLoadsAsAResourceIcon) {
    kvtest::InstallPainting();
    const kvtest::FixedScaler scale2(2);
    ui::Image icon;
    ASSERT_TRUE(icon.loadResourceIcon(scale2, "open.png", 32));
    EXPECT_EQ(icon.imageSize(), (ui::Size{15, 15}));
    Canvas canvas(15, 15);
    canvas.painter().drawImage({0, 0, 15, 15}, icon, 1);
    EXPECT_GT(canvas.ink(), 0);
    // The same bytes as the plain resource load.
    ui::Image plain;
    ASSERT_TRUE(plain.loadResource("open.png"));
    Canvas plainCanvas(15, 15);
    plainCanvas.painter().drawImage({0, 0, 15, 15}, plain, 1);
    for (int y = 0; y < 15; ++y) {
        for (int x = 0; x < 15; ++x) {
            const kvtest::Pixel p = canvas.at(x, y), q = plainCanvas.at(x, y);
            EXPECT_TRUE(p.a == q.a && p.r == q.r && p.g == q.g && p.b == q.b) << x << "," << y;
        }
    }

    // A wider picture is kept at 64 pixels wide, its aspect kept.
    ui::Image wide;
    ASSERT_TRUE(wide.loadResource("splash_KV.png"));
    const ui::Size whole = wide.imageSize();
    ASSERT_GT(whole.width, 64);
    ASSERT_TRUE(wide.loadResourceIcon(scale2, "splash_KV.png", 32));
    EXPECT_EQ(wide.imageSize().width, 64);
    EXPECT_EQ(wide.imageSize().height, std::max(1, int(whole.height * 64 / whole.width)));

    EXPECT_FALSE(icon.loadResourceIcon(scale2, "no-such-picture.png", 32));
    EXPECT_TRUE(icon.isEmpty());
}
